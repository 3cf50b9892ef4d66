#pragma once

#include "state/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <emmintrin.h>
#include <limits>

// The rule by which a raw parameter value is read everywhere (audio thread
// and editor alike): a non-finite value counts as the parameter's default,
// any other value is clamped to the parameter's range.
inline float finiteClamped (float value, float lowest, float highest, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, lowest, highest) : fallback;
}

// Every parameter's value as one block works with it, read by the rule
// above in one pass at the start of the block.
class ParameterValues
{
public:
    float get (Param p) const noexcept { return values[static_cast<size_t> (p)]; }
    bool isOn (Param p) const noexcept { return get (p) > 0.5f; }

    // Room for whole groups of four, for the pass that fills them.
    static constexpr size_t capacity = (static_cast<size_t> (numParams) + 3) & ~size_t{3};

private:
    friend class ParameterReader;
    alignas (16) std::array<float, capacity> values{};
};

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
        for (size_t i = 0; i < static_cast<size_t> (numParams); ++i)
        {
            sources[i] = tree.getRawParameterValue (parameterTable[i].id);
            auto* parameter = tree.getParameter (parameterTable[i].id);
            jassert (sources[i] != nullptr && parameter != nullptr);
            const auto& range = parameter->getNormalisableRange();
            lowest[i] = range.start;
            highest[i] = range.end;
            fallback[i] = parameter->convertFrom0to1 (parameter->getDefaultValue());
        }
    }

    float get (Param p) const noexcept
    {
        const auto i = static_cast<size_t> (p);
        return finiteClamped (sources[i]->load (std::memory_order_relaxed), lowest[i], highest[i],
                              fallback[i]);
    }

    // All values at once, each exactly as get() gives it: the raw values are
    // gathered, then checked and clamped four at a time.
    ParameterValues readAll() const noexcept
    {
        ParameterValues read;
        for (size_t i = 0; i < static_cast<size_t> (numParams); ++i)
            read.values[i] = sources[i]->load (std::memory_order_relaxed);
        const __m128 signBit = _mm_set1_ps (-0.0f);
        const __m128 largestFinite = _mm_set1_ps (std::numeric_limits<float>::max());
        for (size_t i = 0; i < ParameterValues::capacity; i += 4)
        {
            const __m128 raw = _mm_load_ps (read.values.data() + i);
            // max (lowest, raw) is raw < lowest ? lowest : raw, and min (highest, v)
            // is highest < v ? highest : v: std::clamp's choices, signed zeros included.
            const __m128 clamped = _mm_min_ps (_mm_load_ps (highest.data() + i),
                                               _mm_max_ps (_mm_load_ps (lowest.data() + i), raw));
            // False for infinities and NaN.
            const __m128 finite = _mm_cmple_ps (_mm_andnot_ps (signBit, raw), largestFinite);
            const __m128 chosen = _mm_or_ps (_mm_and_ps (finite, clamped),
                                             _mm_andnot_ps (finite, _mm_load_ps (fallback.data() + i)));
            _mm_store_ps (read.values.data() + i, chosen);
        }
        return read;
    }

private:
    std::array<std::atomic<float>*, static_cast<size_t> (numParams)> sources{};
    // Past the last parameter, zeros: the spare places of the last group read as 0.
    alignas (16) std::array<float, ParameterValues::capacity> lowest{}, highest{}, fallback{};
};
