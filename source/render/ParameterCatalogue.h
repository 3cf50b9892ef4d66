#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

// What the renderer knows about each parameter: the processor's own parameter
// objects (ids, names, ranges) with what the parameter table says of them
// (kind, default, choice items, the unit and scale of their texts), so that
// the command line accepts exactly what the plug-in has.
struct ParameterInfo
{
    enum class Kind
    {
        toggle,
        choice,
        number
    };

    juce::RangedAudioParameter* parameter = nullptr; // owned by the processor
    juce::String id;
    juce::String name;
    Kind kind = Kind::number;
    juce::NormalisableRange<float> range;
    float defaultValue = 0.0f;  // plain value
    juce::StringArray choices;  // items of a choice
    bool percent = false;       // shown as value x 100, typed with "%"
    juce::String unit;          // unit of the shown value: "ms", "dB", "Hz" or empty
    double shownPerValue = 1.0; // shown number per unit of value (2000 for a 0..1 of 2000 ms)
};

std::vector<ParameterInfo> describeParameters (juce::AudioProcessor& processor);

const ParameterInfo* findParameter (const std::vector<ParameterInfo>& parameters, const juce::String& id);

struct ResolvedValue
{
    std::optional<float> plain; // the value to set, as a preset file stores it
    juce::String error;         // why not, and what is allowed
};

// Reads VALUE of `--set ID=VALUE`: a plain number in range; a choice's text or
// index; 0/1, off/on for a switch; a percentage with its sign for percentage
// controls; or a number followed by the unit the parameter's text shows.
ResolvedValue resolveValue (const ParameterInfo& parameter, const juce::String& text);

// The allowed values in words, for listings and error messages.
juce::String describeRange (const ParameterInfo& parameter);
juce::String describeDefault (const ParameterInfo& parameter);
juce::String describeUnit (const ParameterInfo& parameter);

// One line per parameter: id, name, range, default, unit.
juce::String parameterListing (const std::vector<ParameterInfo>& parameters);
