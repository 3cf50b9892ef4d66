#pragma once

#include "state/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

// The rule by which a raw parameter value is read everywhere (audio thread
// and editor alike): a non-finite value counts as the parameter's default,
// any other value is clamped to the parameter's range.
inline float finiteClamped (float value, float lowest, float highest, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, lowest, highest) : fallback;
}

// Lock-free access to the raw (denormalised) parameter values for the audio
// thread. The look-ups by identifier happen once, at construction; a block then
// reads plain atomics. The parameters keep their raw values in range, but the
// atomics are open to anyone holding the tree: a non-finite raw value reads as
// the parameter's default and any other value is clamped to the parameter's
// range, so no stage ever sees a value its parameter could not take.
class ParameterReader
{
public:
    explicit ParameterReader (juce::AudioProcessorValueTreeState& tree)
    {
        for (int i = 0; i < numParams; ++i)
        {
            auto& slot = slots[static_cast<size_t> (i)];
            slot.value = tree.getRawParameterValue (parameterTable[i].id);
            auto* parameter = tree.getParameter (parameterTable[i].id);
            jassert (slot.value != nullptr && parameter != nullptr);
            const auto& range = parameter->getNormalisableRange();
            slot.lowest = range.start;
            slot.highest = range.end;
            slot.fallback = parameter->convertFrom0to1 (parameter->getDefaultValue());
        }
    }

    float get (Param p) const noexcept
    {
        const auto& slot = slots[static_cast<size_t> (p)];
        return finiteClamped (slot.value->load (std::memory_order_relaxed), slot.lowest, slot.highest,
                              slot.fallback);
    }

    bool isOn (Param p) const noexcept { return get (p) > 0.5f; }

    // Choices and wave/mode selectors are truncated toward zero.
    int truncated (Param p) const noexcept { return static_cast<int> (get (p)); }

private:
    struct Slot
    {
        std::atomic<float>* value = nullptr;
        float lowest = 0.0f;
        float highest = 1.0f;
        float fallback = 0.0f;
    };
    std::array<Slot, numParams> slots{};
};
