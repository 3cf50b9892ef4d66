#include "dsp/aux/NoiseCore.h"

#include "dsp/common/LaneSelect.h"
#include "dsp/common/Lanes.h"
#include "dsp/common/NearSilence.h"
#include "dsp/common/Xorshift.h"

#include <algorithm>
#include <cmath>

namespace
{
// The per-channel states that run in lanes, in the order processBlockRaw names them.
constexpr std::array<double NoiseCore::Channel::*, 6> kLaneFields{
    &NoiseCore::Channel::env, &NoiseCore::Channel::walk,  &NoiseCore::Channel::smA,
    &NoiseCore::Channel::smB, &NoiseCore::Channel::slowA, &NoiseCore::Channel::slowB};

// Modulus of the walk-event arithmetic for floor(lShape × 38) = 2 … 37 (mostly primes, ever sparser).
constexpr std::array<int, 36> kDirections{5,   7,   11,  13,  17,  19,  23,  27,  31,   53,   71,   113,
                                          131, 173, 191, 233, 293, 311, 373, 419, 431,  479,  541,  593,
                                          613, 673, 719, 733, 797, 839, 907, 971, 1013, 1031, 1087, 1091};
} // namespace

NoiseCore::NoiseCore()
{
    reset();
}

void NoiseCore::seedNoise (uint32_t left, uint32_t right)
{
    state.left.noise = left;
    state.right.noise = right;
}

void NoiseCore::reset()
{
    const uint32_t noiseL = state.left.noise;
    const uint32_t noiseR = state.right.noise;
    state = State{};
    seedNoise (noiseL, noiseR);
}

int NoiseCore::directionFor (double lShape)
{
    const double index = std::floor (lShape * 38.0);
    if (!(index >= 2.0)) // NaN counts as the bottom of the table
        return 3;
    if (index >= 38.0)
        return 1151;
    return kDirections[static_cast<size_t> (index) - 2];
}

double NoiseCore::releaseFor (double decay)
{
    const double d = 1.0 - decay;
    const double release = 0.001 - (1.0 - d * d * d) * 0.001;
    return release == 0.001 ? 0.1 : release;
}

NoiseCore::Average NoiseCore::averageFor (double distance)
{
    // Average over the last c samples, the oldest weighted by the fractional part of c.
    const double c = distance * 9.0 + 1.0;
    Average average;
    for (size_t j = 0; j < average.taps.size(); ++j)
    {
        average.taps[j] = std::min (std::max (c - static_cast<double> (j), 0.0), 1.0) / c;
        if (average.taps[j] != 0.0)
            average.tapCount = j + 1;
    }
    return average;
}

int NoiseCore::countdownForEvent (uint32_t seq, int k, int lcDiv)
{
    const uint32_t n = (seq * seq) % 170003u;
    const uint32_t n2 = (n * n) % 17011u;
    // n2 < 17011, so n2² stays below 2^31: this product cannot wrap in any width.
    const uint32_t m = (n2 * n2) % static_cast<uint32_t> (k);
    return static_cast<int> ((m * m) % static_cast<uint32_t> (lcDiv));
}

// Left and right run side by side in the two lanes of a vector, and the choices
// the signal makes at random per sample (the envelope rising or falling, the
// amplitude passing 1) are lane selects rather than branches. Per lane the
// arithmetic is that of the formulas, operation for operation; the fifth
// powers are multiplied out, and taps of weight 0 are left out of the average.
void NoiseCore::processBlockRaw (double* left, double* right, int numSamples, const NoiseCoreParams& params)
{
    using lanes::Mask;
    using lanes::Pair;

    const double u = params.highCut * 3.5;
    const double u2 = u * 0.005; // slow (low-cut reference) filter coefficient
    const int k = directionFor (params.lShape);
    // 1 … 23 samples between walk events; the clamp only guards values outside the parameter range.
    const int lcDiv = static_cast<int> (std::floor (std::clamp (params.lowCut, 0.0, 1.0) * 22.0)) + 1;
    const double release = releaseFor (params.decay);
    const auto& weights = averages.get ({params.distance}, [&] { return averageFor (params.distance); });
    state.taps = weights.taps;
    const size_t tapCount = weights.tapCount;
    const double al = params.dryWet * 0.01; // the noise share is at most 1 %

    constexpr Pair zero = {0.0, 0.0}, one = {1.0, 1.0};
    const Pair releaseLanes = {release, release};
    const Pair uLanes = {u, u};
    const Pair slowKeep = {1.0 - u2, 1.0 - u2};
    const Pair slowTake = {u2, u2};
    const Pair texScale = {1.0 - u2, 1.0 - u2};
    const Pair noiseShare = {al, al};
    const Pair inputShare = {1.0 - al, 1.0 - al};

    Channel& chL = state.left;
    Channel& chR = state.right;
    // The recursive states in lanes, left and right side by side.
    std::array<Pair, kLaneFields.size()> lanesOf;
    for (size_t f = 0; f < kLaneFields.size(); ++f)
        lanesOf[f] = Pair{chL.*kLaneFields[f], chR.*kLaneFields[f]};
    auto& [env, walk, smA, smB, slowA, slowB] = lanesOf;
    // The averaging history as a ring, newest at `newest`.
    constexpr size_t ringMask = 15;
    Pair history[ringMask + 1] = {};
    for (size_t j = 0; j < kHistory; ++j)
        history[j] = Pair{chL.hist[j], chR.hist[j]};
    size_t newest = 0;

    // Counters and noise in locals: the output is written through plain
    // double pointers, which could otherwise alias them.
    uint32_t noiseL = chL.noise, noiseR = chR.noise;
    lanes::Mask up = lanes::maskOf (chL.dir, chR.dir); // walk directions
    bool flip = state.flip;
    int countdown = state.countdown;
    uint32_t seq = state.seq;

    for (int i = 0; i < numSamples; ++i)
    {
        const Pair states = lanes::exactStates (noiseL, noiseR);
        const Pair in = lanes::substituteNearSilence (Pair{left[i], right[i]}, states);

        // Fast envelope of |input|: rises and falls by a random share of the distance each sample.
        const Pair magnitude = lanes::abs (in);
        const Pair r = lanes::unitsFromExactStates (states);
        const Pair rise = env + (magnitude - env) * r;
        const Pair fall = env - releaseLanes * r * (env - magnitude);
        env = lanes::select (magnitude > env, lanes::select (one < rise, one, rise),
                             lanes::select (fall < zero, zero, fall));

        const Pair x = uLanes * env;
        const Pair x2 = x * x;
        const Pair v = x2 * x2 * x;
        const Mask saturated = v > one;
        const Pair gain = lanes::select (saturated, one, v);
        const Pair keep = lanes::select (saturated, zero, one - v);

        // Two noise steps per sample; the walks move by the first.
        const uint32_t s1L = xorshift32 (noiseL);
        const uint32_t s1R = xorshift32 (noiseR);
        noiseL = xorshift32 (s1L);
        noiseR = xorshift32 (s1R);

        up = ~up;
        flip = !flip;
        if (--countdown < 0)
        {
            ++seq;
            countdown = countdownForEvent (seq, k, lcDiv);
            // At an event each walk turns back towards zero.
            up = walk < zero;
        }
        walk += lanes::negateWhere (~up, lanes::unitsFromStates (s1L, s1R));

        // Filters the walks and mixes them in; flip picks which smoother pair moves.
        const Pair jolt = walk * gain;
        Pair sum;
        if (flip)
        {
            smA = smA * keep + jolt;
            sum = smA + smB;
            slowA = slowA * slowKeep + slowTake * sum;
        }
        else
        {
            smB = smB * keep + jolt;
            sum = smB + smA;
            slowB = slowB * slowKeep + slowTake * sum;
        }
        const Pair texture = sum - (slowA + slowB);
        const Pair mixed = texture * texScale * noiseShare + in * inputShare;

        newest = (newest - 1) & ringMask;
        history[newest] = mixed;
        Pair average = state.taps[0] * mixed;
        for (size_t j = 1; j < tapCount; ++j)
            average += state.taps[j] * history[(newest + j) & ringMask];
        left[i] = average[0];
        right[i] = average[1];
    }

    for (size_t f = 0; f < kLaneFields.size(); ++f)
    {
        chL.*kLaneFields[f] = lanesOf[f][0];
        chR.*kLaneFields[f] = lanesOf[f][1];
    }
    for (size_t j = 0; j < kHistory; ++j)
    {
        chL.hist[j] = history[(newest + j) & ringMask][0];
        chR.hist[j] = history[(newest + j) & ringMask][1];
    }
    chL.noise = noiseL;
    chR.noise = noiseR;
    chL.dir = up[0] != 0;
    chR.dir = up[1] != 0;
    state.flip = flip;
    state.countdown = countdown;
    state.seq = seq;
}
