/*
 * Keeps at most one asynchronous alert window per owner and passes its button result to a handler
 * only while that same window is still the one held. `show` destroys any previous window, takes
 * ownership of the new one and enters the modal state without blocking. When a button is pressed,
 * the callback checks a weak reference to the slot and a safe pointer to the window before
 * answering. `makeAlertWindow` builds such windows with Return and Escape keys assigned.
 */
#include "editor/presets/DialogSlot.h"

DialogSlot::~DialogSlot()
{
    close();
}

void DialogSlot::show (std::unique_ptr<juce::AlertWindow> newWindow, ResultHandler onResult)
{
    // Destroying the earlier window here means its pending callback later finds a different window
    // or none, and returns without answering.
    close();
    window = std::move (newWindow);
    const juce::WeakReference<DialogSlot> slot (this);
    const juce::Component::SafePointer<juce::AlertWindow> shown (window.get());
    auto finished = [slot, shown, onResult = std::move (onResult)] (int result)
    {
        // The answer of a window that was closed by its owner, or replaced,
        // is no answer.
        if (slot == nullptr || shown == nullptr || slot->window.get() != shown.getComponent())
            return;
        // Closed first, so that the handler may open the next dialog.
        const auto done = std::move (slot->window);
        // `done` keeps the window alive for the handler's read even though the slot is already
        // empty.
        if (onResult)
            onResult (result, *done);
    };
    // The final `false` stops the window from deleting itself when dismissed, because the slot
    // owns it.
    window->enterModalState (true, juce::ModalCallbackFunction::create (std::move (finished)), false);
}

void DialogSlot::close()
{
    window.reset();
}

std::unique_ptr<juce::AlertWindow>
makeAlertWindow (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon,
                 std::initializer_list<std::pair<juce::String, int>> buttons, juce::Component* associated)
{
    auto window = std::make_unique<juce::AlertWindow> (title, message, icon, associated);
    const auto count = static_cast<int> (buttons.size());
    int index = 0;
    for (const auto& [text, result] : buttons)
    {
        // With a single button, that button takes both Return and Escape.
        const auto returnKey = index == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress();
        const auto escapeKey =
            index == count - 1 ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress();
        window->addButton (text, result, returnKey, escapeKey);
        ++index;
    }
    return window;
}
