/*
 * Shows the update notice as a child of its target: showOn creates, centres and makes it modal,
 * the modal manager deletes it once download or dismiss ends that state, and deleteAllIn removes
 * any left before their owner goes. Both resized and paint recompute layOutUpdatePopup for the
 * current size, so buttons and texts agree.
 */
#include "update/UpdatePopup.h"
#include "platform/DesktopOpener.h"
#include "platform/Palette.h"
#include "platform/TypefaceSource.h"
#include "update/UpdatePopupLayout.h"
#include "update/WebAddress.h"

namespace
{
// The popup's ground.
const juce::Colour& background = Palette::charcoal;

// Sets the look and feel's face when it has one; otherwise the context keeps
// its current font.
void useFont (juce::Graphics& g, const juce::Component& component, TypefaceStyle style, float height)
{
    if (const auto font = findLookAndFeelFont (component, style, height))
        g.setFont (*font);
}
} // namespace

UpdatePopup::UpdatePopup (const juce::String& newVersionText, const juce::String& address,
                          const juce::String& notesText)
    : openInBrowser ([] (const juce::URL& url) { DesktopOpener::open (url); })
    , newVersion (newVersionText)
    , notes (notesText)
    , downloadAddress (address)
{
    Palette::setButtonColours (
        downloadButton, {Palette::cream, Palette::cream, background, background, Palette::transparent});
    Palette::setButtonColours (laterButton, {Palette::transparent, Palette::transparent, Palette::sand,
                                             Palette::sand, Palette::transparent});
    downloadButton.onClick = [this] { download(); };
    laterButton.onClick = [this] { dismiss(); };
    addAndMakeVisible (downloadButton);
    addAndMakeVisible (laterButton);
}

void UpdatePopup::resized()
{
    const auto layout = layOutUpdatePopup (getWidth(), getHeight());
    downloadButton.setBounds (layout.download);
    laterButton.setBounds (layout.later);
}

void UpdatePopup::paint (juce::Graphics& g)
{
    const auto layout = layOutUpdatePopup (getWidth(), getHeight());
    // Inset by half a pixel so the 1-pixel stroke stays inside the bounds, clamped at zero so a
    // tiny popup gets no negative size.
    const auto outline =
        juce::Rectangle<float> (0.5f, 0.5f, std::max (0.0f, static_cast<float> (getWidth()) - 1.0f),
                                std::max (0.0f, static_cast<float> (getHeight()) - 1.0f));
    g.setColour (background);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (Palette::sand.withAlpha (0.3f));
    g.drawRoundedRectangle (outline, 4.0f, 1.0f);

    useFont (g, *this, TypefaceStyle::bold, 16.0f);
    g.setColour (Palette::cream);
    g.drawText ("UPDATE AVAILABLE", layout.title, juce::Justification::centredLeft, true);

    // At 48 pixels wide or less the 24-pixel inset leaves no content width, and no rule is drawn.
    if (layout.content.getWidth() > 0)
    {
        g.setColour (Palette::sand.withAlpha (0.25f));
        g.fillRect (layout.content.getX(), layout.ruleY, layout.content.getWidth(), 1);
    }

    useFont (g, *this, TypefaceStyle::medium, 11.0f);
    g.setColour (Palette::sand);
    g.drawText ("VERSION " + newVersion, layout.version, juce::Justification::centredLeft, true);

    if (notes.isNotEmpty())
    {
        useFont (g, *this, TypefaceStyle::regular, 12.0f);
        g.setColour (Palette::cream);
        // Fitted into the notes box in at most 20 lines.
        g.drawFittedText (notes, layout.notes, juce::Justification::topLeft, 20);
    }
}

void UpdatePopup::download()
{
    // The address is checked again at click time; the popup closes whether or not anything opened.
    if (WebAddress::isOpenableDownloadAddress (downloadAddress) && openInBrowser != nullptr)
        openInBrowser (juce::URL (downloadAddress));
    dismiss();
}

void UpdatePopup::dismiss()
{
    // Ending the modal state is what lets the modal manager delete the popup.
    exitModalState (0);
}

UpdatePopup& UpdatePopup::showOn (juce::Component& target, const UpdateInfo& release)
{
    auto popup = std::make_unique<UpdatePopup> (release.version, release.downloadAddress, release.notes);
    popup->setLookAndFeel (&target.getLookAndFeel());
    // Integer halves: a 500 by 300 target places it at 50, 30; a target under 400 by 240 gives
    // negative offsets and the popup overhangs it.
    popup->setBounds ((target.getWidth() - width) / 2, (target.getHeight() - height) / 2, width, height);
    target.addAndMakeVisible (*popup);
    // From here the modal manager owns it and deletes it when it is dismissed.
    auto& shown = *popup.release();
    // Takes keyboard focus, has no callback, and is deleted when its modal state ends.
    shown.enterModalState (true, nullptr, true);
    return shown;
}

void UpdatePopup::deleteAllIn (juce::Component& owner)
{
    // Counts down, as deleting a child removes it from the owner and shifts the indexes above it.
    for (int i = owner.getNumChildComponents(); --i >= 0;)
        if (auto* popup = dynamic_cast<UpdatePopup*> (owner.getChildComponent (i)))
            std::unique_ptr<UpdatePopup> deleted (popup);
}
