#include "dsp/aux/TextureCore.h"

#include "dsp/common/FastSine.h"
#include "dsp/common/LaneSelect.h"
#include "dsp/common/Lanes.h"
#include "dsp/common/NearSilence.h"
#include "dsp/common/Xorshift.h"

#include <algorithm>
#include <cmath>

namespace
{
using lanes::Pair;
using Mask = lanes::Mask;

using LaneSettings = TextureCore::LaneSettings;

// Mid and side run side by side in the two lanes of a vector. Every choice the
// formulas make per sample (walk direction, slew limits) is a lane select
// rather than a branch: the signal decides them at random, which would
// mispredict half the branches. Per lane the arithmetic is that of the
// formulas, operation for operation.
//
// The block is worked through in short chunks, one formula step at a time
// over the whole chunk: the shaping and texture sines of different samples
// do not depend on each other, so run back to back they overlap in the
// processor instead of each waiting for the last. Only the walk and the two
// smoothing states carry from sample to sample.
constexpr int kChunk = 64;

// Shaping: x limited to -1..1, then blended towards sin(x) or asin(x).
Pair shape (Pair v, const LaneSettings& set)
{
    constexpr Pair one = {1.0, 1.0};
    Pair x = lanes::select (v < -one, -one, v);
    x = lanes::select (x > one, one, x);
    if (set.anySineShaped)
    {
        const Pair sineShape = set.twoP * x + set.sineBlend * fastsine::sinSmallLanes (x);
        x = lanes::select (set.sineShaped, sineShape, x);
    }
    if (set.anyArcsineShaped)
    {
        const Pair arcsine{std::asin (x[0]), std::asin (x[1])};
        const Pair arcShape = arcsine * set.arcBlend + set.arcKeep * x;
        x = lanes::select (set.arcsineShaped, arcShape, x);
    }
    return x;
}

Pair sineOf (Pair arc)
{
    if (fastsine::withinLaneRange (arc))
        return fastsine::sinLanes (arc);
    return Pair{fastsine::sin (arc[0]), fastsine::sin (arc[1])};
}

struct Lanes
{
    Pair walk, last, smooth, out;
    Mask flip, wasPositive;

    explicit Lanes (const TextureCore::Running& state)
        : walk (state.walk)
        , last (state.last)
        , smooth (state.smooth)
        , out (state.out)
        , flip (state.flip)
        , wasPositive (state.wasPositive)
    {
    }

    void storeTo (TextureCore::Running& state) const
    {
        state.walk = walk;
        state.last = last;
        state.smooth = smooth;
        state.out = out;
        state.flip = flip;
        state.wasPositive = wasPositive;
    }

    // The walk alternates direction every sample, except on a falling zero
    // crossing of the signal, where it turns back towards zero.
    Pair stepWalk (Pair v, Pair step)
    {
        constexpr Pair zero = {0.0, 0.0};
        const Mask negative = v < zero;
        const Mask turn = negative & wasPositive;
        const Mask up = (turn & (walk < zero)) | (~turn & flip);
        wasPositive = ~negative;
        walk += lanes::negateWhere (~up, step);
        flip = ~up;
        return walk;
    }

    // Mid and side of n samples (v) in place, with each walk's step sizes.
    void process (Pair* v, const Pair* step, int n, const LaneSettings& set)
    {
        Pair x[kChunk], w[kChunk];
        for (int i = 0; i < n; ++i)
            x[i] = shape (v[i], set);
        for (int i = 0; i < n; ++i)
            w[i] = set.textureArc * stepWalk (v[i], step[i]) * lanes::abs (x[i]);
        for (int i = 0; i < n; ++i)
            w[i] = sineOf (w[i]);
        for (int i = 0; i < n; ++i)
        {
            Pair s = set.bright * lanes::abs (x[i] - last);
            last = set.lastScale * x[i];

            // Slow slews smooth the texture heavily; a slew above 1 passes it straight through.
            constexpr Pair zero = {0.0, 0.0}, one = {1.0, 1.0}, k = {2.472, 2.472};
            const Mask fast = s > one;
            const Pair e = k * s * s * k;
            const Mask scaled = ~fast & (e <= one);
            const Pair keep = lanes::select (fast, zero, one - s);
            const Pair texture = lanes::select (scaled, w[i] * e, w[i]);
            const Pair hold = lanes::select (scaled, one - e, zero);
            s = lanes::select (fast, one, s);
            smooth = hold * smooth + texture;
            out = smooth * s + keep * out;

            v[i] = out * set.wet + set.dry * v[i];
        }
    }
};
} // namespace

TextureCore::TextureCore()
{
    reset();
}

void TextureCore::seedNoise (uint32_t left, uint32_t right)
{
    noiseL = left;
    noiseR = right;
}

void TextureCore::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    reset();
}

void TextureCore::reset()
{
    running = Running{};
}

TextureCore::Channel TextureCore::channel (int lane) const
{
    Channel ch;
    ch.walk = running.walk[lane];
    ch.last = running.last[lane];
    ch.smooth = running.smooth[lane];
    ch.out = running.out[lane];
    ch.flip = running.flip[lane] != 0;
    ch.wasPositive = running.wasPositive[lane] != 0;
    return ch;
}

double TextureCore::shape (double x, double p)
{
    x = std::clamp (x, -1.0, 1.0);
    if (p < 0.4999)
        x = 2.0 * p * x + (1.0 - 2.0 * p) * std::sin (x);
    else if (p > 0.5001)
        x = std::asin (x) * (2.0 * p - 1.0) + (1.0 - (2.0 * p - 1.0)) * x;
    return x;
}

TextureCore::LaneSettings TextureCore::settingsFor (const TextureParams& params, double sampleRate)
{
    const double os = sampleRate / 44100.0;
    LaneSettings set;
    set.p = Pair{params.punchyM * params.punchyM, params.punchyS * params.punchyS};
    set.bright = Pair{(params.brightM * params.brightM * 4.0 + 0.71) / os,
                      (params.brightS * params.brightS * 4.0 + 0.71) / os};
    set.wet = Pair{std::pow (params.dryWetM, 5.0), std::pow (params.dryWetS, 5.0)};
    set.dry = 1.0 - set.wet;
    set.textureArc = 0.2 - 0.125 * set.p;
    set.lastScale = 0.86 - 0.125 * set.p;
    set.twoP = 2.0 * set.p;
    set.sineBlend = 1.0 - 2.0 * set.p;
    set.arcBlend = 2.0 * set.p - 1.0;
    set.arcKeep = 1.0 - (2.0 * set.p - 1.0);
    set.sineShaped = set.p < 0.4999;
    set.arcsineShaped = set.p > 0.5001;
    set.anySineShaped = (set.sineShaped[0] | set.sineShaped[1]) != 0;
    set.anyArcsineShaped = (set.arcsineShaped[0] | set.arcsineShaped[1]) != 0;
    return set;
}

void TextureCore::processBlockRaw (double* left, double* right, int numSamples, const TextureParams& params)
{
    const LaneSettings& set = settings.get ({params.brightM, params.punchyM, params.dryWetM, params.brightS,
                                             params.punchyS, params.dryWetS, sampleRate},
                                            [&] { return settingsFor (params, sampleRate); });

    Lanes lanes (running);
    Pair v[kChunk], step[kChunk];
    for (int start = 0; start < numSamples; start += kChunk)
    {
        const int n = std::min (kChunk, numSamples - start);
        double* const l = left + start;
        double* const r = right + start;
        for (int i = 0; i < n; ++i)
        {
            const Pair states = lanes::exactStates (noiseL, noiseR);
            const Pair in = lanes::substituteNearSilence (Pair{l[i], r[i]}, states);
            v[i] = Pair{in[0] + in[1], in[0] - in[1]};
            // The mid walk steps by the left noise state, the side walk by the right one.
            step[i] = lanes::unitsFromExactStates (states);
            noiseL = xorshift32 (noiseL);
            noiseR = xorshift32 (noiseR);
        }
        lanes.process (v, step, n, set);
        for (int i = 0; i < n; ++i)
        {
            l[i] = (v[i][0] + v[i][1]) * 0.5;
            r[i] = (v[i][0] - v[i][1]) * 0.5;
        }
    }
    lanes.storeTo (running);
}
