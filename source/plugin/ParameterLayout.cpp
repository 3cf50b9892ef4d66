#include "plugin/ParameterTexts.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SafeFloatParameter.h"
#include "state/ParameterIDs.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using FloatAttributes = juce::AudioParameterFloatAttributes;

juce::ParameterID pid (const char* id)
{
    return juce::ParameterID{id, 1};
}

FloatAttributes withText (juce::String (*toText) (float))
{
    return FloatAttributes().withStringFromValueFunction ([toText] (float v, int) { return toText (v); });
}

// Every continuous 0..1 control with a percentage text is made the same way.
std::unique_ptr<SafeFloatParameter> percentParameter (const char* id, const char* name, float defaultValue)
{
    return std::make_unique<SafeFloatParameter> (pid (id), name,
                                                 juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, 1.0f),
                                                 defaultValue, withText (ParameterTexts::percent));
}

std::unique_ptr<SafeFloatParameter> floatParameter (const char* id, const char* name,
                                                    juce::NormalisableRange<float> range, float defaultValue,
                                                    FloatAttributes attributes = {})
{
    return std::make_unique<SafeFloatParameter> (pid (id), name, range, defaultValue, attributes);
}

std::unique_ptr<juce::AudioParameterBool> switchParameter (const char* id, const char* name)
{
    return std::make_unique<juce::AudioParameterBool> (pid (id), name, false);
}

std::unique_ptr<juce::AudioParameterChoice> choiceParameter (const char* id, const char* name,
                                                             const juce::StringArray& items, int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (pid (id), name, items, defaultIndex);
}

// Note values of the synced pre-delay, longest first: dotted, straight, triplet.
juce::StringArray preDelaySyncRates()
{
    return {"2/1.", "2/1",  "2/1T", "1/1.", "1/1",   "1/1T", "1/2.",  "1/2",   "1/2T", "1/4.", "1/4",
            "1/4T", "1/8.", "1/8",  "1/8T", "1/16.", "1/16", "1/16T", "1/32.", "1/32", "1/32T"};
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout VelmoraAudioProcessor::createParameterLayout()
{
    // Skew 0.25 makes the filter knobs follow p^4; the Pulse Speed skew puts 2 Hz at the knob's centre.
    const juce::NormalisableRange<float> highCutRange (1000.0f, 20000.0f, 1.0f, 0.25f);
    const juce::NormalisableRange<float> lowCutRange (20.0f, 2000.0f, 1.0f, 0.25f);
    const juce::NormalisableRange<float> outputGainRange (-36.0f, 12.0f, 0.1f, 1.0f);
    const juce::NormalisableRange<float> pulseSpeedRange (0.05f, 30.0f, 0.0f, 0.2537420690059662f);
    const juce::NormalisableRange<float> biasRange (-1.0f, 1.0f, 0.0f, 1.0f);

    const auto preDelayAttributes = withText (ParameterTexts::milliseconds)
                                        .withValueFromStringFunction (ParameterTexts::millisecondsToValue);

    Layout layout;
    layout.add (
        switchParameter (ParamID::Bypass, "Bypass"), percentParameter (ParamID::Replace, "Decay", 0.7f),
        percentParameter (ParamID::Brightns, "Brightness", 0.8f),
        percentParameter (ParamID::Detune, "Modulation", 0.0f),
        floatParameter (ParamID::Derez, "Pre-delay", {0.0f, 1.0f, 0.0f, 1.0f}, 0.0f, preDelayAttributes),
        percentParameter (ParamID::Bigness, "Size", 0.8f),
        percentParameter (ParamID::DryWet, "Dry/Wet", 1.0f),
        floatParameter (ParamID::HighCut, "High Cut", highCutRange, 20000.0f,
                        withText (ParameterTexts::plainNumber)),
        floatParameter (ParamID::LowCut, "Low Cut", lowCutRange, 20.0f,
                        withText (ParameterTexts::plainNumber)),
        choiceParameter (ParamID::ReverbMode, "Reverb Mode", {"Deep Space", "Nebula", "Aurora", "Void"}, 0),
        percentParameter (ParamID::Grit, "Crush", 0.0f), percentParameter (ParamID::Noise, "Noise", 0.0f),
        percentParameter (ParamID::NoiseHC, "Noise Colour", 0.6f),
        percentParameter (ParamID::NoiseLC, "Noise Body", 0.3f),
        percentParameter (ParamID::NoiseDec, "Noise Rate", 0.2f),
        percentParameter (ParamID::NoiseDist, "Noise Depth", 0.35f),
        switchParameter (ParamID::NoiseSelfOsc, "Noise Self Osc"),
        floatParameter (ParamID::OutputGain, "Output Gain", outputGainRange, 0.0f,
                        withText (ParameterTexts::decibels)),
        percentParameter (ParamID::Wobble, "Pulse", 0.0f),
        percentParameter (ParamID::WobbleDepth, "Pulse Depth", 1.0f),
        floatParameter (ParamID::WobbleSpeed, "Pulse Speed", pulseSpeedRange, 2.0f,
                        withText (ParameterTexts::hertz)),
        switchParameter (ParamID::WobbleSync, "Pulse Sync"),
        choiceParameter (ParamID::WobbleSyncRate, "Pulse Sync Rate",
                         {"1/1", "1/2", "1/4", "1/8", "1/16", "1/32"}, 2),
        percentParameter (ParamID::WobbleShape, "Pulse Shape", 0.5f),
        choiceParameter (ParamID::WobbleWave, "Pulse Wave", {"Triangle", "Square", "Saw Up", "Saw Down"}, 0),
        choiceParameter (ParamID::WobbleMode, "Pulse Mode", {"VCA", "VCF"}, 0),
        floatParameter (ParamID::WobbleBias, "Pulse Bias", biasRange, 0.0f,
                        withText (ParameterTexts::twoDecimals)),
        percentParameter (ParamID::WobbleSpread, "Pulse Spread", 0.0f),
        percentParameter (ParamID::Duck, "Duck", 0.0f),
        percentParameter (ParamID::DuckAttack, "Duck Attack", 0.15f),
        percentParameter (ParamID::DuckRelease, "Duck Release", 0.35f),
        percentParameter (ParamID::DuckLookahead, "Duck Lookahead", 0.0f),
        switchParameter (ParamID::DuckSidechain, "Duck Sidechain"),
        switchParameter (ParamID::PreDelaySync, "Pre-delay Sync"),
        choiceParameter (ParamID::PreDelaySyncRate, "Pre-delay Sync Rate", preDelaySyncRates(), 10));
    return layout;
}
