#pragma once

#include "plugin/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cmath>

// Lock-free access to the raw (denormalised) parameter values for the audio
// thread. The look-ups by identifier happen once, at construction; a block then
// reads plain atomics. A non-finite raw value, which no host should send but
// some do, reads as the parameter's default.
class ParameterReader
{
public:
    explicit ParameterReader (juce::AudioProcessorValueTreeState& tree)
    {
        for (int i = 0; i < numParams; ++i)
        {
            const auto index = static_cast<size_t> (i);
            values[index] = tree.getRawParameterValue (paramIdInOrder[i]);
            auto* parameter = tree.getParameter (paramIdInOrder[i]);
            jassert (values[index] != nullptr && parameter != nullptr);
            defaults[index] = parameter->convertFrom0to1 (parameter->getDefaultValue());
        }
    }

    float get (Param p) const noexcept
    {
        const auto index = static_cast<size_t> (p);
        const auto v = values[index]->load (std::memory_order_relaxed);
        return std::isfinite (v) ? v : defaults[index];
    }

    bool isOn (Param p) const noexcept { return get (p) > 0.5f; }

    // Choices and wave/mode selectors are truncated toward zero.
    int truncated (Param p) const noexcept { return static_cast<int> (get (p)); }

    float defaultOf (Param p) const noexcept { return defaults[static_cast<size_t> (p)]; }

private:
    std::array<std::atomic<float>*, numParams> values{};
    std::array<float, numParams> defaults{};
};
