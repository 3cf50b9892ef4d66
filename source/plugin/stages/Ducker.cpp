/*
 * Delays a stereo wet and a stereo dry signal through two rings of ringLength double slots per
 * channel, and scales the wet by the gain of an envelope follower keyed on the sidechain or on dry
 * input read ahead of its output. settingsFor turns the parameters into coefficients and a
 * lookahead once per block. prepare must run first: until the rings are sized, process and
 * loadDryHistory return at once. Write index and envelope carry over between blocks.
 */
#include "plugin/stages/Ducker.h"

#include <algorithm>
#include <cmath>

namespace
{
// With 256 slots the mask is 255, so (255 + 1) & 255 wraps to 0; this only works when ringLength
// is a power of two.
constexpr int ringMask = Ducker::ringLength - 1;
static_assert ((Ducker::ringLength & ringMask) == 0, "ring indices wrap with a mask");

// One-pole coefficient for a time constant in milliseconds. The product is
// formed in double and the rest runs in single precision.
float coefficientFor (float milliseconds, double sampleRate) noexcept
{
    // 1 ms at 48000 Hz is 48 samples, giving 1 - exp(-1/48), about 0.0206 of the gap closed per
    // sample.
    const auto samples = static_cast<float> (static_cast<double> (milliseconds) * sampleRate * 0.001);
    return 1.0f - std::exp (-1.0f / samples);
}
} // namespace

Ducker::Settings Ducker::settingsFor (const DuckerParams& params, double sampleRate) noexcept
{
    // Attack spans 1 to 50 ms and release 50 to 800 ms as their parameters go from 0 to 1; these
    // two are not clamped.
    const float attackMs = 1.0f + 49.0f * params.attack;
    const float releaseMs = 50.0f + 750.0f * params.release;
    const float lookaheadShare = std::clamp (params.lookahead, 0.0f, 1.0f);
    // A share of 0.0556563 with 255 usable slots gives round(14.19) = 14 samples.
    const int lookahead =
        std::clamp (static_cast<int> (std::round (static_cast<float> (ringLength - 1) * lookaheadShare)), 0,
                    ringLength - 1);
    return {std::clamp (params.amount, 0.0f, 1.0f), coefficientFor (attackMs, sampleRate),
            coefficientFor (releaseMs, sampleRate), lookahead};
}

void Ducker::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    // Zeroed slots make the first ringLength - 1 outputs silent for both signals.
    for (auto* rings : {&dryRing, &wetRing})
        for (auto& channel : *rings)
        {
            if (channel.size() != static_cast<size_t> (ringLength))
                channel.resize (static_cast<size_t> (ringLength));
            std::fill (channel.begin(), channel.end(), 0.0);
        }
    writeIndex = 0;
    envelope = 0.0f;
}

template <typename Sample>
void Ducker::process (Sample* wetLeft, Sample* wetRight, double* dryLeft, double* dryRight,
                      const typename NonDeduced<Sample>::type* sideLeft,
                      const typename NonDeduced<Sample>::type* sideRight, int numSamples,
                      const DuckerParams& params) noexcept
{
    if (dryRing[0].empty())
        return;

    const Settings s = settingsFor (params, sampleRate);
    // The sidechain keys only when switched on and both channel pointers are given.
    const bool keyFromSidechain = params.sidechain && sideLeft != nullptr && sideRight != nullptr;

    // Index 1 (attack) applies while the level is above the envelope, index 0 (release) otherwise.
    const float coefficients[2] = {s.releaseCoeff, s.attackCoeff};
    double* const dryL = dryRing[0].data();
    double* const dryR = dryRing[1].data();
    double* const wetL = wetRing[0].data();
    double* const wetR = wetRing[1].data();

    for (int k = 0; k < numSamples; ++k)
    {
        // Writing slot w before reading slot next means each sample leaves after exactly
        // ringLength - 1 steps.
        const int w = writeIndex;
        dryL[w] = dryLeft[k];
        dryR[w] = dryRight[k];
        wetL[w] = static_cast<double> (wetLeft[k]);
        wetR[w] = static_cast<double> (wetRight[k]);

        // The slot after w was written 255 samples ago: it leaves now.
        const int next = (w + 1) & ringMask;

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
            // With lookahead 0, detect is next, the sample leaving now; with ringLength - 1 it
            // wraps to w, the sample just written.
            level = static_cast<float> (std::max (std::abs (dryL[detect]), std::abs (dryR[detect])));
        }

        // Indexed rather than branched: whether the level rises above the
        // envelope is a coin toss on noise-like input.
        envelope += (level - envelope) * coefficients[level > envelope ? 1 : 0];
        const double gain = static_cast<double> (gainForEnvelope (envelope, s.depth));

        // The dry signal leaves delayed but unscaled, written back into the caller's buffers; only
        // the wet takes the gain.
        dryLeft[k] = dryL[next];
        dryRight[k] = dryR[next];
        wetLeft[k] = static_cast<Sample> (wetL[next] * gain);
        wetRight[k] = static_cast<Sample> (wetR[next] * gain);
        writeIndex = next;
    }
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
        // Slot w is left out because the next step overwrites it. With writeIndex 10 and 256
        // slots, k = 0 lands in slot 11, the first one read. The wet ring is not touched.
        const auto slot = static_cast<size_t> ((writeIndex + 1 + k) % ringLength);
        dryRing[0][slot] = oldestFirstLeft[k];
        dryRing[1][slot] = oldestFirstRight[k];
    }
}
