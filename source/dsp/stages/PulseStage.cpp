/*
 * Mixes the pulse engine's output back into the wet signal. process first lets
 * passOverWhileResting feed the amount ramp and skip the block while the amount rests near zero.
 * Otherwise it cuts the block into pieces no longer than the scratch buffers. processChunk copies
 * each piece to float scratch, runs the engine on the copy and crossfades the two with sine and
 * cosine gains: per sample during the ramp, and with gains cached for the target after it.
 */
#include "dsp/stages/PulseStage.h"

#include "dsp/stages/ChoiceIndex.h"

#include <algorithm>
#include <cmath>

namespace
{
template <typename Sample>
Sample blended (Sample dry, float wet, float wetGain, float dryGain) noexcept
{
    // The dry side is scaled in the buffer's precision, the wet side in float before widening.
    return static_cast<Sample> (dry * static_cast<Sample> (dryGain) + static_cast<Sample> (wet * wetGain));
}

// The blend at resting gains, one channel at a time. The channel and the
// modulated copy are distinct buffers; saying so lets the loop take several
// samples at once without checking for overlap first.
template <typename Sample, typename Gains>
void blendAtRest (Sample* __restrict channel, const float* __restrict modulated, int numSamples,
                  const Gains& gains) noexcept
{
    const float wetGain = gains.wet;
    const float dryGain = gains.dry;
    for (int k = 0; k < numSamples; ++k)
        channel[k] = blended (channel[k], modulated[k], wetGain, dryGain);
}
} // namespace

void PulseStage::prepare (double sampleRate, int maxBlockSize, float currentAmount)
{
    engine.prepare (sampleRate);
    const auto capacity = static_cast<size_t> (std::max (maxBlockSize, 1));
    scratchLeft.resize (capacity);
    scratchRight.resize (capacity);
    // At 48 kHz the ramp is floor(2400) = 2400 samples; reset also ends any running ramp before
    // the amount is set.
    amount.reset (static_cast<int> (std::floor (0.05 * sampleRate)));
    amount.setCurrentAndTargetValue (currentAmount);
}

float PulseStage::rateHz (const PulseParams& params) noexcept
{
    if (!params.sync)
        return params.speedHz;
    const int division = choiceIndex (params.syncRate, static_cast<int> (divisions.size()) - 1);
    // Cycles per whole note x whole notes per second (four beats each).
    return static_cast<float> (static_cast<double> (divisions[static_cast<size_t> (division)]) * params.bpm /
                               240.0);
}

tussock::Params PulseStage::engineParams (const PulseParams& params) noexcept
{
    tussock::Params p;
    // The stage leaves drive, offset and output gain neutral; wave and mode are truncated to ints.
    p.driveDb = 0.0f;
    p.rateHz = rateHz (params);
    p.depth = params.depth;
    p.shape = params.shape;
    p.offset = 0.0f;
    p.bias = params.bias;
    p.wave = static_cast<int> (params.wave);
    p.mode = static_cast<int> (params.mode);
    p.spread = params.spread;
    p.outputGain = 1.0f;
    return p;
}

bool PulseStage::passOverWhileResting (float newAmount, int numSamples) noexcept
{
    // The target is set even when the block is skipped, so a later rise ramps from where the value
    // stands.
    amount.setTargetValue (newAmount);
    if (amount.getTargetValue() < offThreshold && amount.getCurrentValue() < offThreshold)
    {
        amount.skip (numSamples);
        return true;
    }
    return false;
}

template <typename Sample>
void PulseStage::process (Sample* left, Sample* right, int numSamples, const PulseParams& params) noexcept
{
    if (passOverWhileResting (params.amount, numSamples))
        return;

    const int capacity = static_cast<int> (scratchLeft.size());
    if (capacity == 0)
        return;

    // Blocks never exceed the prepared size; should one do so anyway it is
    // worked through in prepared-size pieces, which gives the same result.
    const tussock::Params engineSettings = engineParams (params);
    // With capacity 512 and 1200 samples, the pieces are 512, 512 and 176.
    for (int start = 0; start < numSamples; start += capacity)
        processChunk (left + start, right + start, std::min (capacity, numSamples - start), engineSettings);
}

template <typename Sample>
void PulseStage::processChunk (Sample* left, Sample* right, int numSamples,
                               const tussock::Params& params) noexcept
{
    float* const modLeft = scratchLeft.data();
    float* const modRight = scratchRight.data();
    const auto count = static_cast<size_t> (numSamples);
    std::copy_n (left, count, modLeft);
    std::copy_n (right, count, modRight);

    engine.process (modLeft, modRight, numSamples, params);

    // Equal-power law in single precision; the gains stay put once the ramp is done.
    constexpr float halfPi = 1.5707963267948966f;
    const auto blend = [&] (int k, float wetGain, float dryGain)
    {
        left[k] = blended (left[k], modLeft[k], wetGain, dryGain);
        right[k] = blended (right[k], modRight[k], wetGain, dryGain);
    };

    int k = 0;
    for (; k < numSamples && amount.isSmoothing(); ++k)
    {
        // Clamped at zero, so a value below zero still maps to a dry-only blend.
        const float a = std::max (amount.getNextValue(), 0.0f);
        blend (k, std::sin (a * halfPi), std::cos (a * halfPi));
    }

    // a = 0.5 gives both gains ≈ 0.707, whose squares sum to 1. The ramp's last step landed on
    // this target, so switching to the resting gains adds no jump.
    const float a = std::max (amount.getTargetValue(), 0.0f);
    const auto& gains = restingGains.get ({a},
                                          [a] {
                                              return Gains{std::sin (a * halfPi), std::cos (a * halfPi)};
                                          });
    // Starts at k, where the ramp ended; if the ramp ran past the end of the chunk, this covers
    // zero samples.
    blendAtRest (left + k, modLeft + k, numSamples - k, gains);
    blendAtRest (right + k, modRight + k, numSamples - k, gains);
}

template void PulseStage::process<float> (float*, float*, int, const PulseParams&) noexcept;
template void PulseStage::process<double> (double*, double*, int, const PulseParams&) noexcept;
