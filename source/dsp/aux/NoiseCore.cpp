#include "dsp/aux/NoiseCore.h"

#include "dsp/common/LaneSelect.h"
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
    running.noiseL = left;
    running.noiseR = right;
}

void NoiseCore::reset()
{
    const uint32_t noiseL = running.noiseL;
    const uint32_t noiseR = running.noiseR;
    running = Running{};
    seedNoise (noiseL, noiseR);
}

NoiseCore::State NoiseCore::getState() const
{
    State state;
    Channel* const channels[2] = {&state.left, &state.right};
    for (std::size_t lane = 0; lane < 2; ++lane)
    {
        Channel& ch = *channels[lane];
        ch.env = running.env[lane];
        ch.walk = running.walk[lane];
        ch.smA = running.smA[lane];
        ch.smB = running.smB[lane];
        ch.slowA = running.slowA[lane];
        ch.slowB = running.slowB[lane];
        ch.dir = running.up[lane] != 0;
        for (std::size_t j = 0; j < kHistory; ++j)
            ch.hist[j] = running.history[(running.newest + j) & ringMask][lane];
    }
    state.left.noise = running.noiseL;
    state.right.noise = running.noiseR;
    state.seq = running.seq;
    state.countdown = running.countdown;
    state.flip = running.flip;
    return state;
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

NoiseCore::BlockConstants NoiseCore::constantsFor (const NoiseCoreParams& params)
{
    BlockConstants c;
    c.u = params.highCut * 3.5;
    c.u2 = c.u * 0.005;
    c.direction = directionFor (params.lShape);
    // 1 … 23 samples between walk events; the clamp only guards values outside the parameter range.
    c.lcDiv = static_cast<int> (std::floor (std::clamp (params.lowCut, 0.0, 1.0) * 22.0)) + 1;
    c.release = releaseFor (params.decay);

    // Average over the last n samples, the oldest weighted by the fractional part of n.
    const double n = params.distance * 9.0 + 1.0;
    for (size_t j = 0; j < c.taps.size(); ++j)
    {
        c.taps[j] = std::min (std::max (n - static_cast<double> (j), 0.0), 1.0) / n;
        if (c.taps[j] != 0.0)
            c.tapCount = j + 1;
    }
    return c;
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

    const auto& c =
        constants.get ({params.highCut, params.lowCut, params.lShape, params.decay, params.distance},
                       [&] { return constantsFor (params); });
    const double al = params.dryWet * 0.01; // the noise share is at most 1 %
    const int k = c.direction;
    const int lcDiv = c.lcDiv;
    const size_t tapCount = c.tapCount;

    constexpr Pair zero = {0.0, 0.0}, one = {1.0, 1.0};
    const Pair releaseLanes = lanes::both (c.release);
    const Pair uLanes = lanes::both (c.u);
    const Pair slowKeep = lanes::both (1.0 - c.u2);
    const Pair slowTake = lanes::both (c.u2);
    const Pair texScale = lanes::both (1.0 - c.u2);
    const Pair noiseShare = lanes::both (al);
    const Pair inputShare = lanes::both (1.0 - al);

    // The recursive states, counters and noise in locals: the output is
    // written through plain double pointers, which could otherwise alias
    // them. The history ring is read from memory anyway and stays in place.
    Pair env = running.env, walk = running.walk, smA = running.smA, smB = running.smB;
    Pair slowA = running.slowA, slowB = running.slowB;
    Mask up = running.up;
    uint32_t noiseL = running.noiseL, noiseR = running.noiseR;
    bool flip = running.flip;
    int countdown = running.countdown;
    uint32_t seq = running.seq;
    size_t newest = running.newest;
    Pair* const history = running.history.data();
    const double* const taps = c.taps.data();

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
        Pair average = taps[0] * mixed;
        for (size_t j = 1; j < tapCount; ++j)
            average += taps[j] * history[(newest + j) & ringMask];
        left[i] = average[0];
        right[i] = average[1];
    }

    running.env = env;
    running.walk = walk;
    running.smA = smA;
    running.smB = smB;
    running.slowA = slowA;
    running.slowB = slowB;
    running.up = up;
    running.noiseL = noiseL;
    running.noiseR = noiseR;
    running.flip = flip;
    running.countdown = countdown;
    running.seq = seq;
    running.newest = newest;
}
