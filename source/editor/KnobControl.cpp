/*
 * Builds a rotary knob with its value box below it and links the knob to a parameter through a
 * slider attachment.
 */
#include "editor/KnobControl.h"

#include "editor/FiniteSliderRange.h"

namespace ui
{
KnobControl::KnobControl()
    : slider (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow)
{
}

KnobControl::~KnobControl()
{
    attachment.reset();
}

void KnobControl::attach (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    // Drops any earlier link first, so re-attaching never leaves two attachments on the slider,
    // and an unknown id leaves none.
    attachment.reset();
    auto* parameter = parameters.getParameter (id);
    if (parameter == nullptr)
        return;
    attachment =
        std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, id, slider);
    keepSliderValuesFinite (slider, *parameter);
}
} // namespace ui
