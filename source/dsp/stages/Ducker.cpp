#include "dsp/stages/Ducker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr int ringMask = Ducker::ringLength - 1;
static_assert ((Ducker::ringLength & ringMask) == 0, "ring indices wrap with a mask");

// a where the condition holds, b otherwise, through a bit mask rather than a
// branch: the same value either way, without a guess to go wrong.
float select (bool condition, float a, float b) noexcept
{
    uint32_t bitsA = 0, bitsB = 0;
    std::memcpy (&bitsA, &a, sizeof a);
    std::memcpy (&bitsB, &b, sizeof b);
    const uint32_t mask = 0u - static_cast<uint32_t> (condition);
    const uint32_t bits = (bitsA & mask) | (bitsB & ~mask);
    float result = 0.0f;
    std::memcpy (&result, &bits, sizeof result);
    return result;
}

// One-pole coefficient for a time constant in milliseconds. The product is
// formed in double and the rest runs in single precision.
float coefficientFor (float milliseconds, double sampleRate) noexcept
{
    const auto samples = static_cast<float> (static_cast<double> (milliseconds) * sampleRate * 0.001);
    return 1.0f - std::exp (-1.0f / samples);
}

// One envelope step on a key of zero: the live step's (0 - env) * cr added,
// written as env * cr taken off (the same float, as the envelope is never
// below zero).
inline float releasedWithoutKey (float env, float releaseCoeff) noexcept
{
    return env - env * releaseCoeff;
}

// The clamp is made of selects: the envelope wanders across a third on loud
// input, so a branch would be a guess that often goes wrong. Here rather than
// only in the member, so that the per-sample loop has it inline.
inline float reducedGain (float envelope, float depth) noexcept
{
    const float scaled = 3.0f * envelope;
    const float atLeastZero = select (scaled < 0.0f, 0.0f, scaled);
    const float reduction = select (1.0f < atLeastZero, 1.0f, atLeastZero);
    return 1.0f - reduction * depth;
}
} // namespace

float Ducker::gainForEnvelope (float envelope, float depth) noexcept
{
    return reducedGain (envelope, depth);
}

Ducker::Settings Ducker::settingsFor (const DuckerParams& params, double sampleRate) noexcept
{
    const float attackMs = 1.0f + 49.0f * params.attack;
    const float releaseMs = 50.0f + 750.0f * params.release;
    const float lookaheadShare = std::clamp (params.lookahead, 0.0f, 1.0f);
    const int lookahead =
        std::clamp (static_cast<int> (std::round (static_cast<float> (ringLength - 1) * lookaheadShare)), 0,
                    ringLength - 1);
    return {std::clamp (params.amount, 0.0f, 1.0f), coefficientFor (attackMs, sampleRate),
            coefficientFor (releaseMs, sampleRate), lookahead};
}

void Ducker::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    for (auto* rings : {&dryRing, &wetRing})
        for (auto& channel : *rings)
        {
            if (channel.size() != static_cast<size_t> (ringLength))
                channel.resize (static_cast<size_t> (ringLength));
            std::fill (channel.begin(), channel.end(), 0.0);
        }
    writeIndex = 0;
    envelope = 0.0f;
    silentDryRun = ringLength;
}

namespace
{
// Whether every sample is zero (either sign). A chunk at a time, without a
// branch per sample inside it: audio is ruled out by its first chunk, and
// silence is read through at several samples per instruction.
template <typename Sample>
bool allZero (const Sample* data, int numSamples) noexcept
{
    constexpr int chunk = 16;
    const auto chunkIsZero = [data] (int start, int end)
    {
        int zero = 1;
        for (int i = start; i < end; ++i)
            zero &= static_cast<int> (data[i] == Sample (0));
        return zero != 0;
    };
    int start = 0;
    for (; start + chunk <= numSamples; start += chunk)
        if (!chunkIsZero (start, start + chunk))
            return false;
    return chunkIsZero (start, numSamples);
}
} // namespace

template <typename Sample>
void Ducker::process (Sample* wetLeft, Sample* wetRight, double* dryLeft, double* dryRight,
                      const typename NonDeduced<Sample>::type* sideLeft,
                      const typename NonDeduced<Sample>::type* sideRight, int numSamples,
                      const DuckerParams& params) noexcept
{
    if (dryRing[0].empty())
        return;

    const Settings s = settings.get (
        {static_cast<double> (params.amount), static_cast<double> (params.attack),
         static_cast<double> (params.release), static_cast<double> (params.lookahead), sampleRate},
        [&] { return settingsFor (params, sampleRate); });
    const bool keyFromSidechain = params.sidechain && sideLeft != nullptr && sideRight != nullptr;

    // The detector reads the dry input up to ringLength - 1 samples back.
    // Read before the block delays the dry copy in place.
    const bool dryBlockSilent = allZero (dryLeft, numSamples) && allZero (dryRight, numSamples);
    const bool keySilent = keyFromSidechain
                               ? allZero (sideLeft, numSamples) && allZero (sideRight, numSamples)
                               : dryBlockSilent && silentDryRun >= ringLength - 1;
    silentDryRun = dryBlockSilent ? std::min (silentDryRun + numSamples, ringLength) : 0;

    // On a silent key the envelope only releases (it is never below zero), and
    // once a release step leaves it unchanged it stays there: the same values
    // the full detector gives, without its work or its chain of dependent steps.
    if (!keySilent)
        run<EnvelopePath::live> (wetLeft, wetRight, dryLeft, dryRight, sideLeft, sideRight, keyFromSidechain,
                                 numSamples, s);
    else if (releasedWithoutKey (envelope, s.releaseCoeff) != envelope)
        run<EnvelopePath::keySilent> (wetLeft, wetRight, dryLeft, dryRight, sideLeft, sideRight,
                                      keyFromSidechain, numSamples, s);
    else
        run<EnvelopePath::settled> (wetLeft, wetRight, dryLeft, dryRight, sideLeft, sideRight,
                                    keyFromSidechain, numSamples, s);
}

template <Ducker::EnvelopePath path, typename Sample>
void Ducker::run (Sample* wetLeft, Sample* wetRight, double* dryLeft, double* dryRight,
                  const Sample* sideLeft, const Sample* sideRight, bool keyFromSidechain, int numSamples,
                  const Settings& s) noexcept
{
    double* const dryL = dryRing[0].data();
    double* const dryR = dryRing[1].data();
    double* const wetL = wetRing[0].data();
    double* const wetR = wetRing[1].data();

    // Held locally: the sample pointers could otherwise alias it.
    float env = envelope;
    const double settledGain = static_cast<double> (reducedGain (env, s.depth));
    int w = writeIndex;
    for (int k = 0; k < numSamples; ++k)
    {
        dryL[w] = dryLeft[k];
        dryR[w] = dryRight[k];
        wetL[w] = static_cast<double> (wetLeft[k]);
        wetR[w] = static_cast<double> (wetRight[k]);

        // The slot after w was written 255 samples ago: it leaves now.
        const int next = (w + 1) & ringMask;

        if constexpr (path == EnvelopePath::live)
        {
            float level = 0.0f;
            if (keyFromSidechain)
            {
                level = static_cast<float> (std::max (std::abs (static_cast<double> (sideLeft[k])),
                                                      std::abs (static_cast<double> (sideRight[k]))));
            }
            else
            {
                // Dry input 255 - lookahead samples ago: lookahead samples before it is heard.
                const int detect = (next + s.lookahead) & ringMask;
                level = static_cast<float> (std::max (std::abs (dryL[detect]), std::abs (dryR[detect])));
            }

            // Both products, then a select rather than a branch: whether the level
            // rises above the envelope is a coin toss on noise-like input.
            const float distance = level - env;
            env += select (level > env, distance * s.attackCoeff, distance * s.releaseCoeff);
        }
        else if constexpr (path == EnvelopePath::keySilent)
        {
            env = releasedWithoutKey (env, s.releaseCoeff);
        }
        const double gain =
            path == EnvelopePath::settled ? settledGain : static_cast<double> (reducedGain (env, s.depth));

        dryLeft[k] = dryL[next];
        dryRight[k] = dryR[next];
        wetLeft[k] = static_cast<Sample> (wetL[next] * gain);
        wetRight[k] = static_cast<Sample> (wetR[next] * gain);
        w = next;
    }
    envelope = env;
    writeIndex = w;
}

template void Ducker::process<float> (float*, float*, double*, double*, const float*, const float*, int,
                                      const DuckerParams&) noexcept;
template void Ducker::process<double> (double*, double*, double*, double*, const double*, const double*, int,
                                       const DuckerParams&) noexcept;

void Ducker::loadDryHistory (const double* oldestFirstLeft, const double* oldestFirstRight) noexcept
{
    if (dryRing[0].empty())
        return;
    // Each step writes slot w and reads slot w + 1, so the k-th next output
    // comes from slot w + 1 + k.
    for (int k = 0; k < ringLength - 1; ++k)
    {
        const auto slot = static_cast<size_t> ((writeIndex + 1 + k) % ringLength);
        dryRing[0][slot] = oldestFirstLeft[k];
        dryRing[1][slot] = oldestFirstRight[k];
    }
    silentDryRun = 0;
}
