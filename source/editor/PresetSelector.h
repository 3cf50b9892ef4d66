#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// The preset name in the title bar. It looks like a combo box but holds no
// items: a press (any button but the right one) calls `onClick`, which opens
// or closes the preset browser, and its own pop-up never opens.
class PresetSelector : public juce::ComboBox
{
public:
    PresetSelector();

    std::function<void()> onClick;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void showPopup() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSelector)
};
} // namespace ui
