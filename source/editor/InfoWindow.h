#pragma once

#include "editor/InfoPanelComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The small always-on-top window that shows an InfoPanelComponent.
class InfoWindow : public juce::DocumentWindow
{
public:
    static constexpr int width = 460;
    static constexpr int height = 420;

    InfoWindow();

    void closeButtonPressed() override;

    std::function<void()> onClose;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoWindow)
};

// Owns the one info window of an editor. Declare it after the editor's look
// and feel, so that the window, which borrows it, is destroyed first.
class InfoWindowHolder : private juce::AsyncUpdater
{
public:
    InfoWindowHolder() = default;
    ~InfoWindowHolder() override;

    // Opens the window centred on `owner` with the owner's look and feel; when
    // it is open already, only brings it to the front with keyboard focus.
    // Its "Check for updates" checks the feed from the environment and shows
    // the result over the panel.
    void show (juce::Component& owner);

    // Hides the window at once and destroys it on the next turn of the message
    // loop: closing is requested from inside the window's own callbacks.
    void close();

    // The open window, or null.
    InfoWindow* getWindow() const noexcept;

private:
    void handleAsyncUpdate() override;

    std::unique_ptr<InfoWindow> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoWindowHolder)
};
