#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ui
{
// The links of switches and choice boxes to their parameters. They work like
// the framework's button and combo-box attachments, with one difference: a
// value from the host reaches the control through finiteClampedValue, so a
// non-finite or out-of-range value shows as the default or the nearest bound
// (the framework's would show a NaN choice as an arbitrary item). Updating
// the control notifies synchronously, as the framework's do, so its click or
// change callback runs.
class ToggleAttachment : private juce::Button::Listener
{
public:
    ToggleAttachment (juce::RangedAudioParameter& parameter, juce::Button& button);
    ~ToggleAttachment() override;

    // Null when the tree has no parameter `id`: the button then controls nothing.
    static std::unique_ptr<ToggleAttachment> to (juce::AudioProcessorValueTreeState& parameters,
                                                 const juce::String& id, juce::Button& button);

private:
    void show (float plainValue);
    void buttonClicked (juce::Button*) override;

    juce::RangedAudioParameter& parameter;
    juce::Button& button;
    juce::ParameterAttachment attachment;
    bool ignoreCallbacks = false;
};

// Item k of the box (index, not id) stands for the parameter's value k.
class ChoiceAttachment : private juce::ComboBox::Listener
{
public:
    ChoiceAttachment (juce::RangedAudioParameter& parameter, juce::ComboBox& box);
    ~ChoiceAttachment() override;

    static std::unique_ptr<ChoiceAttachment> to (juce::AudioProcessorValueTreeState& parameters,
                                                 const juce::String& id, juce::ComboBox& box);

private:
    void show (float plainValue);
    void comboBoxChanged (juce::ComboBox*) override;

    juce::RangedAudioParameter& parameter;
    juce::ComboBox& box;
    juce::ParameterAttachment attachment;
    bool ignoreCallbacks = false;
};
} // namespace ui
