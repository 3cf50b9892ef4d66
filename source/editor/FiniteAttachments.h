#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ui
{
namespace detail
{
// The framework's listener of each control kind, its callback forwarded to
// one name the attachment implements.
template <typename Control>
struct ControlListener;

template <>
struct ControlListener<juce::Button> : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { controlChanged(); }
    virtual void controlChanged() = 0;
};

template <>
struct ControlListener<juce::ComboBox> : juce::ComboBox::Listener
{
    void comboBoxChanged (juce::ComboBox*) override { controlChanged(); }
    virtual void controlChanged() = 0;
};
} // namespace detail

// The link of a switch or a choice box to its parameter. It works like the
// framework's button and combo-box attachments, with one difference: a value
// from the host reaches the control through finiteClampedValue, so a
// non-finite or out-of-range value shows as the default or the nearest bound
// (the framework's would show a NaN choice as an arbitrary item). Updating
// the control notifies synchronously, as the framework's do, so its click or
// change callback runs.
template <typename Control>
class FiniteAttachment : private detail::ControlListener<Control>
{
public:
    FiniteAttachment (juce::RangedAudioParameter& parameter, Control& control);
    ~FiniteAttachment() override;

    // Null when the tree has no parameter `id`: the control then controls nothing.
    static std::unique_ptr<FiniteAttachment> to (juce::AudioProcessorValueTreeState& parameters,
                                                 const juce::String& id, Control& control);

private:
    void show (float plainValue);
    void controlChanged() override;

    juce::RangedAudioParameter& parameter;
    Control& control;
    juce::ParameterAttachment attachment;
    bool ignoreCallbacks = false;
};

// A switch: on above 0.5.
using ToggleAttachment = FiniteAttachment<juce::Button>;
// Item k of the box (index, not id) stands for the parameter's value k.
using ChoiceAttachment = FiniteAttachment<juce::ComboBox>;

extern template class FiniteAttachment<juce::Button>;
extern template class FiniteAttachment<juce::ComboBox>;
} // namespace ui
