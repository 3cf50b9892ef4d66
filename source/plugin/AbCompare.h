#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// A/B compare on the processor's two snapshot slots. Each slot keeps the
// edits made while it was active; copying overwrites only the other slot with
// what is heard now. The slots live in the processor, so they outlive the
// window. Message thread only.
class AbCompare
{
public:
    AbCompare (juce::AudioProcessorValueTreeState& tree, std::array<juce::ValueTree, 2>& snapshots,
               int& activeSnapshot)
        : parameters (tree)
        , slots (snapshots)
        , activeSlot (activeSnapshot)
    {
    }

    // Makes `slot` (0 = A, 1 = B) the live state, keeping the live edits in
    // the slot being left. Choosing the active slot does nothing.
    void select (int slot);

    // Overwrites the slot that is not active with the live state.
    void copyToOther();

    int active() const { return activeSlot; }

private:
    void fillSlots();

    juce::AudioProcessorValueTreeState& parameters;
    std::array<juce::ValueTree, 2>& slots;
    int& activeSlot;
};
