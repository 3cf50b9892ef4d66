#pragma once

#include <juce_core/juce_core.h>

// What the preset browser shows of a file besides its name: the reverb mode
// it selects and whether it turns the noise layer's self-oscillation on.
struct PresetSummary
{
    juce::String reverb; // "Deep Space" .. "Void", or empty when unreadable
    bool selfOsc = false;
};

// Reads the file's "PARAM" children (tag in any case; the root's tag is not
// examined). A file that is not XML gives an empty reverb and no self-
// oscillation; a "reverbmode" child without a value reads as "Deep Space".
PresetSummary readPresetSummary (const juce::File& file);

// The same from an already parsed tree.
PresetSummary summaryOf (const juce::XmlElement& root);
