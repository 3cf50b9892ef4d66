#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ui
{
// A rotary knob with its caption underneath and, once attached, the link to
// its parameter. The attachment is released first so that it never outlives
// the slider it drives.
class KnobControl
{
public:
    KnobControl();
    ~KnobControl();

    // Links the slider to the parameter `id`; an unknown id leaves the knob
    // working visually but controlling nothing.
    void attach (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

    juce::Slider slider;
    juce::Label label;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobControl)
};
} // namespace ui
