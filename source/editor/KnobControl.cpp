#include "editor/KnobControl.h"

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
    attachment.reset();
    if (parameters.getParameter (id) != nullptr)
        attachment =
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, id, slider);
}
} // namespace ui
