#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The info window's content: product name, version, the manual update check,
// the maker's web site and a bug-report mail link.
class InfoPanelComponent : public juce::Component
{
public:
    static constexpr const char* webSiteAddress = "https://trnw.example";
    static constexpr const char* bugReportAddress =
        "mailto:support@trnw.example?subject=Halvenor%20bug%20report";

    struct Layout
    {
        juce::Rectangle<int> webSite;
        juce::Rectangle<int> checkForUpdates;
        juce::Rectangle<int> reportBug;
        juce::Rectangle<int> close;
    };
    static Layout layOut (int width, int height);

    InfoPanelComponent();
    ~InfoPanelComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::String versionText;
    std::function<void()> onCheckForUpdates;
    std::function<void()> onClose;

    // Opens the web-site and mail links; the desktop's browser or mail program
    // by default.
    std::function<void (const juce::URL&)> openLink;

private:
    juce::TextButton webSiteButton{"TRNW"};
    juce::TextButton checkForUpdatesButton{"Check for updates"};
    juce::TextButton reportBugButton{"Report a bug"};
    juce::TextButton closeButton{"Close"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanelComponent)
};
