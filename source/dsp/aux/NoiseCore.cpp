#include "dsp/aux/NoiseCore.h"

#include "dsp/common/Lanes.h"
#include "dsp/common/NearSilence.h"
#include "dsp/common/Xorshift.h"

#include <algorithm>
#include <cmath>

namespace
{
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
    Pair env{chL.env, chR.env}, walk{chL.walk, chR.walk};
    Pair smA{chL.smA, chR.smA}, smB{chL.smB, chR.smB}, slowA{chL.slowA, chR.slowA},
        slowB{chL.slowB, chR.slowB};
    // The averaging history as a ring, newest at `newest`.
    constexpr size_t ringMask = 15;
    Pair history[ringMask + 1] = {};
    for (size_t j = 0; j < kHistory; ++j)
        history[j] = Pair{chL.hist[j], chR.hist[j]};
    size_t newest = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        const Pair in{substituteNearSilence (left[i], chL.noise),
                      substituteNearSilence (right[i], chR.noise)};

        // Fast envelope of |input|: rises and falls by a random share of the distance each sample.
        const Pair magnitude = lanes::abs (in);
        const Pair r = Pair{unitFromState (chL.noise), unitFromState (chR.noise)};
        Pair rise = env + (magnitude - env) * r;
        rise = one < rise ? one : rise;
        Pair fall = env - releaseLanes * r * (env - magnitude);
        fall = fall < zero ? zero : fall;
        env = magnitude > env ? rise : fall;

        const Pair x = uLanes * env;
        const Pair x2 = x * x;
        const Pair v = x2 * x2 * x;
        const Pair gain = one < v ? one : v;
        const Pair keep = v > one ? zero : one - v;

        // Two noise steps per sample; the walks move by the first.
        const uint32_t s1L = xorshift32 (chL.noise);
        const uint32_t s1R = xorshift32 (chR.noise);
        chL.noise = xorshift32 (s1L);
        chR.noise = xorshift32 (s1R);

        chL.dir = !chL.dir;
        chR.dir = !chR.dir;
        state.flip = !state.flip;
        if (--state.countdown < 0)
        {
            ++state.seq;
            state.countdown = countdownForEvent (state.seq, k, lcDiv);
            // At an event each walk turns back towards zero.
            chL.dir = walk[0] < 0.0;
            chR.dir = walk[1] < 0.0;
        }

        const Pair step = Pair{unitFromState (s1L), unitFromState (s1R)};
        const lanes::Mask up = lanes::maskOf (chL.dir, chR.dir);
        walk += up != 0 ? step : -step;

        // Filters the walks and mixes them in; flip picks which smoother pair moves.
        const Pair jolt = walk * gain;
        Pair sum;
        if (state.flip)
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

    chL.env = env[0];
    chR.env = env[1];
    chL.walk = walk[0];
    chR.walk = walk[1];
    chL.smA = smA[0];
    chR.smA = smA[1];
    chL.smB = smB[0];
    chR.smB = smB[1];
    chL.slowA = slowA[0];
    chR.slowA = slowA[1];
    chL.slowB = slowB[0];
    chR.slowB = slowB[1];
    for (size_t j = 0; j < kHistory; ++j)
    {
        chL.hist[j] = history[(newest + j) & ringMask][0];
        chR.hist[j] = history[(newest + j) & ringMask][1];
    }
}
