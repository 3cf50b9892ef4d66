/*
 * Links a button or combo box to a parameter through the framework's ParameterAttachment, in both
 * directions. Host values arrive in show, which clamps them and sets the control while
 * ignoreCallbacks is raised, so the synchronous callback that follows is not sent back. User
 * changes reach controlChanged, which turns the control's state into a plain value and sends it as
 * one complete gesture.
 */
#include "editor/FiniteAttachments.h"

#include "editor/FiniteParameterView.h"

namespace ui
{
namespace
{
// On above 0.5, as the audio thread reads a switch.
void showValue (juce::Button& button, float value)
{
    button.setToggleState (value > 0.5f, juce::sendNotificationSync);
}

// Truncated toward zero, as the audio thread reads a choice.
void showValue (juce::ComboBox& box, float value)
{
    // The value is already clamped to the range, so for example 2.9 selects item 2 and the index
    // stays within the range.
    const auto index = static_cast<int> (value);
    // Reselecting the same item is skipped, so an unchanged value sends no change notification.
    if (index != box.getSelectedItemIndex())
        box.setSelectedItemIndex (index, juce::sendNotificationSync);
}

float chosenValue (const juce::Button& button, const juce::RangedAudioParameter&)
{
    return button.getToggleState() ? 1.0f : 0.0f;
}

float chosenValue (const juce::ComboBox& box, const juce::RangedAudioParameter& parameter)
{
    const auto numItems = box.getNumItems();
    const auto selected = static_cast<float> (box.getSelectedItemIndex());
    // Item k of n maps to k / (n - 1) before conversion: with 4 items and a 0..3 range, item 2
    // gives 2/3 and then 2. One item or none gives 0.
    const auto normalised = numItems > 1 ? selected / static_cast<float> (numItems - 1) : 0.0f;
    return parameter.convertFrom0to1 (normalised);
}
} // namespace

template <typename Control>
FiniteAttachment<Control>::FiniteAttachment (juce::RangedAudioParameter& parameterToUse,
                                             Control& controlToUse)
    : parameter (parameterToUse)
    , control (controlToUse)
    , attachment (
          parameterToUse, [this] (float plainValue) { show (plainValue); }, nullptr)
{
    // The control shows the current value before the listener is added, so this first update
    // cannot come back as a gesture.
    attachment.sendInitialUpdate();
    control.addListener (this);
}

template <typename Control>
FiniteAttachment<Control>::~FiniteAttachment()
{
    control.removeListener (this);
}

template <typename Control>
std::unique_ptr<FiniteAttachment<Control>>
FiniteAttachment<Control>::to (juce::AudioProcessorValueTreeState& parameters, const juce::String& id,
                               Control& control)
{
    auto* parameter = parameters.getParameter (id);
    return parameter != nullptr ? std::make_unique<FiniteAttachment> (*parameter, control) : nullptr;
}

template <typename Control>
void FiniteAttachment<Control>::show (float plainValue)
{
    // The flag is restored on every exit, including the notification that showValue triggers.
    const juce::ScopedValueSetter<bool> showing (ignoreCallbacks, true);
    showValue (control, finiteClampedValue (parameter, plainValue));
}

template <typename Control>
void FiniteAttachment<Control>::controlChanged()
{
    if (!ignoreCallbacks)
        attachment.setValueAsCompleteGesture (chosenValue (control, parameter));
}

template class FiniteAttachment<juce::Button>;
template class FiniteAttachment<juce::ComboBox>;
} // namespace ui
