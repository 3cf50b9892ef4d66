#include "update/UpdatePopupLayout.h"

UpdatePopupLayout layOutUpdatePopup (int width, int height)
{
    UpdatePopupLayout layout;
    layout.content = juce::Rectangle<int> (width, height).reduced (24);

    // Every removeFrom... takes at most what is left, which is how the gaps
    // and boxes shrink in a small popup.
    auto text = layout.content;
    layout.title = text.removeFromTop (28);
    text.removeFromTop (8);
    layout.ruleY = text.getY();
    text.removeFromTop (12);
    layout.version = text.removeFromTop (14);
    text.removeFromTop (10);
    // The notes stop 48 above the content's bottom: the 32-pixel button row
    // and 16 of space above it.
    layout.notes = text.withHeight (std::max (0, text.getHeight() - 48));

    layout.buttonRow =
        layout.content.withTop (layout.content.getBottom() - std::min (32, layout.content.getHeight()));
    auto row = layout.buttonRow;
    layout.download = row.removeFromRight (104);
    row.removeFromRight (10);
    layout.later = row.removeFromRight (104);
    return layout;
}
