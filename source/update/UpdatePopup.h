#pragma once

#include "update/UpdateFeed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The notice of a newer release: a small modal panel inside the editor or the
// info window with the version, the release notes and "Download" / "Later".
class UpdatePopup : public juce::Component
{
public:
    static constexpr int width = 400;
    static constexpr int height = 240;

    UpdatePopup (const juce::String& newVersion, const juce::String& downloadAddress,
                 const juce::String& notes);

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Centres a new popup on `target` with the target's look and feel, makes it
    // modal with keyboard focus, and leaves it to delete itself when dismissed.
    static UpdatePopup& showOn (juce::Component& target, const UpdateInfo& release);

    // Deletes the popups `owner` hosts. Owners call it in their destructors: a
    // popup borrows its owner's look and feel and must not outlive it.
    static void deleteAllIn (juce::Component& owner);

    // Opens a download address that passed the safety check; the desktop's
    // browser by default.
    std::function<void (const juce::URL&)> openInBrowser;

    const juce::String& getNewVersion() const noexcept { return newVersion; }
    const juce::String& getNotes() const noexcept { return notes; }
    const juce::String& getDownloadAddress() const noexcept { return downloadAddress; }

private:
    void download();
    void dismiss();

    const juce::String newVersion;
    const juce::String notes;
    const juce::String downloadAddress;
    juce::TextButton downloadButton{"Download"};
    juce::TextButton laterButton{"Later"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdatePopup)
};
