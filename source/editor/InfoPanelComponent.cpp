/*
 * Paints the info panel: a cream background, the product name in bold ink over a rule, then two
 * label and value rows, each followed by a thin rule. The four buttons take their bounds from the
 * static layOut. The site and bug-report buttons go through openLink, and the other two go through
 * the owner's onCheckForUpdates and onClose; each is tested for null only at click time. Fonts
 * come from the look and feel when it supplies one. Destruction removes any update popups placed
 * in the panel.
 */
#include "editor/InfoPanelComponent.h"
#include "platform/DesktopOpener.h"
#include "platform/Palette.h"
#include "platform/TypefaceSource.h"
#include "update/ProductVersion.h"
#include "update/UpdatePopup.h"

namespace
{
constexpr int margin = 22;
constexpr int firstRowY = 75;
constexpr int rowHeight = 56;

// Solid ink, or text only. The borders are the look and feel's.
const Palette::ButtonColours solidButton{Palette::ink, Palette::ink, Palette::cream, Palette::cream, {}};
const Palette::ButtonColours textOnlyButton{
    Palette::transparent, Palette::transparent, Palette::ink, Palette::ink, {}};

juce::Font panelFont (const juce::Component& panel, TypefaceStyle style, float height)
{
    // Falls back to a default font of the same height when the look and feel offers none.
    if (const auto font = findLookAndFeelFont (panel, style, height))
        return *font;
    return {height, style == TypefaceStyle::bold ? juce::Font::bold : juce::Font::plain};
}

void fillRule (juce::Graphics& g, int y, int width)
{
    g.setColour (Palette::lightPanelRule);
    g.fillRect (margin, y, width - 2 * margin, 1);
}
} // namespace

InfoPanelComponent::Layout InfoPanelComponent::layOut (int width, int height)
{
    // Two equal columns. For the 460-wide window, (460 - 52) / 2 = 204, so "Report a bug" runs
    // from x 234 to 438, which is the width minus the margin.
    const auto half = (width - 52) / 2;
    // Close fills the bottom: with height 420 it spans y 346 to 398, leaving 22 below. "Check for
    // updates" starts at 460 - 172 = 288 and also ends at 438.
    return {{margin, margin, 74, 30},
            {width - 172, 143, 150, 32},
            {half + 30, 258, half, 32},
            {margin, height - 74, width - 2 * margin, 52}};
}

InfoPanelComponent::InfoPanelComponent()
    : openLink ([] (const juce::URL& url) { DesktopOpener::open (url); })
{
    Palette::setButtonColours (webSiteButton, solidButton);
    Palette::setButtonColours (checkForUpdatesButton, textOnlyButton);
    Palette::setButtonColours (reportBugButton, textOnlyButton);
    Palette::setButtonColours (closeButton, solidButton);

    // The callbacks are read at the click: the owner may fill them in later.
    const auto open = [this] (const char* address)
    {
        // An owner that clears openLink turns the two link buttons into no-ops.
        if (openLink != nullptr)
            openLink (juce::URL (address));
    };
    const auto call = [] (const std::function<void()>& action)
    {
        if (action != nullptr)
            action();
    };
    webSiteButton.onClick = [open] { open (webSiteAddress); };
    checkForUpdatesButton.onClick = [this, call] { call (onCheckForUpdates); };
    reportBugButton.onClick = [open] { open (bugReportAddress); };
    closeButton.onClick = [this, call] { call (onClose); };

    for (auto* button : {&webSiteButton, &checkForUpdatesButton, &reportBugButton, &closeButton})
        addAndMakeVisible (button);
}

InfoPanelComponent::~InfoPanelComponent()
{
    // Runs before the buttons, which are members, are destroyed, so no popup is left in a panel
    // that is going away.
    UpdatePopup::deleteAllIn (*this);
}

void InfoPanelComponent::resized()
{
    const auto layout = layOut (getWidth(), getHeight());
    webSiteButton.setBounds (layout.webSite);
    checkForUpdatesButton.setBounds (layout.checkForUpdates);
    reportBugButton.setBounds (layout.reportBug);
    closeButton.setBounds (layout.close);
}

void InfoPanelComponent::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto textWidth = width - 2 * margin;
    g.fillAll (Palette::cream);

    g.setColour (Palette::ink);
    g.setFont (panelFont (*this, TypefaceStyle::bold, 48.0f));
    g.drawText ("halvenor", margin, 16, textWidth, 44, juce::Justification::centredRight);
    fillRule (g, 74, width);

    const std::pair<juce::String, juce::String> rows[] = {
        {"Version", versionText.isNotEmpty() ? versionText : juce::String (productVersion)},
        {"Update", "Current version installed"},
    };
    // Rows are 56 apart. The first row puts its label at 85, its value at 103 and its rule at 130;
    // the second row's rule is at 186, and the closing rule is at 201.
    auto y = firstRowY;
    for (const auto& [label, value] : rows)
    {
        g.setColour (Palette::ink);
        g.setFont (panelFont (*this, TypefaceStyle::bold, 11.0f));
        g.drawText (label, margin, y + 10, textWidth, 14, juce::Justification::topLeft);
        g.setColour (Palette::lightPanelGrey);
        g.setFont (panelFont (*this, TypefaceStyle::regular, 14.0f));
        g.drawText (value, margin, y + 28, textWidth, 20, juce::Justification::topLeft);
        fillRule (g, y + 55, width);
        y += rowHeight;
    }
    fillRule (g, y + 14, width);
}
