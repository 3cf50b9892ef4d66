/*
 * Applies the audio thread's reading rule on the editor side: the default for a non-finite value,
 * otherwise clamping to the parameter's range.
 */
#include "editor/FiniteParameterView.h"

#include "state/ParameterReader.h"

namespace ui
{
float finiteClampedValue (const juce::RangedAudioParameter& parameter, float plainValue) noexcept
{
    const auto& range = parameter.getNormalisableRange();
    // The stored default is normalised, so it is converted to a plain value before it is used as
    // the fallback.
    return finiteClamped (plainValue, range.start, range.end,
                          parameter.convertFrom0to1 (parameter.getDefaultValue()));
}

float finiteClampedValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    const auto* parameter = parameters.getParameter (id);
    const auto* raw = parameters.getRawParameterValue (id);
    if (parameter == nullptr || raw == nullptr)
        return 0.0f;
    // A relaxed load suffices because only this one value is read.
    return finiteClampedValue (*parameter, raw->load (std::memory_order_relaxed));
}

float finiteClampedClouds (float clouds) noexcept
{
    return finiteClamped (clouds, 0.0f, 100.0f, 0.0f);
}
} // namespace ui
