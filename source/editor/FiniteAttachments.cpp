#include "editor/FiniteAttachments.h"

#include "editor/FiniteParameterView.h"

namespace ui
{
ToggleAttachment::ToggleAttachment (juce::RangedAudioParameter& parameterToUse, juce::Button& buttonToUse)
    : parameter (parameterToUse)
    , button (buttonToUse)
    , attachment (
          parameterToUse, [this] (float plainValue) { show (plainValue); }, nullptr)
{
    attachment.sendInitialUpdate();
    button.addListener (this);
}

ToggleAttachment::~ToggleAttachment()
{
    button.removeListener (this);
}

std::unique_ptr<ToggleAttachment> ToggleAttachment::to (juce::AudioProcessorValueTreeState& parameters,
                                                        const juce::String& id, juce::Button& button)
{
    auto* parameter = parameters.getParameter (id);
    return parameter != nullptr ? std::make_unique<ToggleAttachment> (*parameter, button) : nullptr;
}

// On above 0.5, as the audio thread reads a switch.
void ToggleAttachment::show (float plainValue)
{
    const juce::ScopedValueSetter<bool> showing (ignoreCallbacks, true);
    button.setToggleState (finiteClampedValue (parameter, plainValue) > 0.5f, juce::sendNotificationSync);
}

void ToggleAttachment::buttonClicked (juce::Button*)
{
    if (!ignoreCallbacks)
        attachment.setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
}

ChoiceAttachment::ChoiceAttachment (juce::RangedAudioParameter& parameterToUse, juce::ComboBox& boxToUse)
    : parameter (parameterToUse)
    , box (boxToUse)
    , attachment (
          parameterToUse, [this] (float plainValue) { show (plainValue); }, nullptr)
{
    attachment.sendInitialUpdate();
    box.addListener (this);
}

ChoiceAttachment::~ChoiceAttachment()
{
    box.removeListener (this);
}

std::unique_ptr<ChoiceAttachment> ChoiceAttachment::to (juce::AudioProcessorValueTreeState& parameters,
                                                        const juce::String& id, juce::ComboBox& box)
{
    auto* parameter = parameters.getParameter (id);
    return parameter != nullptr ? std::make_unique<ChoiceAttachment> (*parameter, box) : nullptr;
}

// Truncated toward zero, as the audio thread reads a choice.
void ChoiceAttachment::show (float plainValue)
{
    const auto index = static_cast<int> (finiteClampedValue (parameter, plainValue));
    if (index == box.getSelectedItemIndex())
        return;
    const juce::ScopedValueSetter<bool> showing (ignoreCallbacks, true);
    box.setSelectedItemIndex (index, juce::sendNotificationSync);
}

void ChoiceAttachment::comboBoxChanged (juce::ComboBox*)
{
    if (ignoreCallbacks)
        return;
    const auto numItems = box.getNumItems();
    const auto selected = static_cast<float> (box.getSelectedItemIndex());
    const auto normalised = numItems > 1 ? selected / static_cast<float> (numItems - 1) : 0.0f;
    attachment.setValueAsCompleteGesture (parameter.convertFrom0to1 (normalised));
}
} // namespace ui
