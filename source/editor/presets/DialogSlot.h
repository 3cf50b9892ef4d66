#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The one alert window a component has open at a time, owned by it: the
// window closes when the component goes (a host may close the plug-in window
// while a question is still open), and its answer reaches the handler only if
// the slot still exists and still holds that window. No modal loop: the
// answer arrives later, from the message loop.
class DialogSlot
{
public:
    DialogSlot() = default;
    ~DialogSlot();

    // The result of the button that closed the window, and the window itself
    // (still there, for reading its text fields; it goes right after).
    using ResultHandler = std::function<void (int result, const juce::AlertWindow&)>;

    // Shows `window` (it is on the desktop already) and hands its result to
    // `onResult`. A window shown before is closed first, and its answer is
    // dropped.
    void show (std::unique_ptr<juce::AlertWindow> window, ResultHandler onResult);

    // Closes the open window without an answer.
    void close();

    juce::AlertWindow* current() const { return window.get(); }

private:
    std::unique_ptr<juce::AlertWindow> window;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DialogSlot)
    JUCE_DECLARE_NON_COPYABLE (DialogSlot)
};

// An alert window with the given buttons, in order: the first answers to the
// Return key, the last to Escape. Centred on `associated`.
std::unique_ptr<juce::AlertWindow>
makeAlertWindow (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon,
                 std::initializer_list<std::pair<juce::String, int>> buttons, juce::Component* associated);
