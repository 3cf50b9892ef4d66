/*
 * Tests pin the rectangles that layOutUpdatePopup returns at standard, small, narrow and empty
 * sizes, then check that UpdatePopup follows them. They also check that it paints a rule under its
 * title, opens only web addresses from Download, dismisses on either button, centres itself in its
 * owner and is deleted with its owner. OpenedLinks replaces the popup's openInBrowser hook so that
 * no browser starts and the opened addresses can be counted. Tests that dismiss pump messages
 * until a SafePointer to the popup reads null, which proves the popup was deleted. The last test
 * checks where fonts come from.
 */
#include "TestTypefaces.h"
#include "UpdateTestSupport.h"
#include "update/UpdatePopupLayout.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

// The constructor takes version, download address and notes in that order, as the later tests read
// them back by these field names.
const UpdateInfo release{"1.0.1", "https://trnw.example/get", "Denser clouds."};

struct OpenedLinks
{
    std::vector<juce::String> addresses;

    void attachTo (UpdatePopup& popup)
    {
        // toString (true) keeps the query parameters, so "?os=linux" survives and the recorded
        // address compares equal to the case's address.
        popup.openInBrowser = [this] (const juce::URL& url) { addresses.push_back (url.toString (true)); };
    }
};
} // namespace

TEST (UpdatePopupLayout, StandardSize)
{
    const auto layout = layOutUpdatePopup (400, 240);
    // Worked numbers: a 24 margin on each side leaves 352 x 192. The title is 28 high from y 24,
    // the rule is 8 below it at 60, and the version starts 12 below the rule at 72. The notes
    // start at 96 and end at 168.
    EXPECT_EQ (layout.content, Rect (24, 24, 352, 192));
    EXPECT_EQ (layout.title, Rect (24, 24, 352, 28));
    EXPECT_EQ (layout.ruleY, 60);
    EXPECT_EQ (layout.version, Rect (24, 72, 352, 14));
    EXPECT_EQ (layout.notes, Rect (24, 96, 352, 72));
    // The button row is bottom-aligned in the content: 24 + 192 - 32 = 184. Download is
    // right-aligned at 376 - 104 = 272, and Later sits 10 to its left at 272 - 10 - 104 = 158.
    EXPECT_EQ (layout.buttonRow, Rect (24, 184, 352, 32));
    EXPECT_EQ (layout.download, Rect (272, 184, 104, 32));
    EXPECT_EQ (layout.later, Rect (158, 184, 104, 32));
}

TEST (UpdatePopupLayout, GapsAndButtonsShrinkInASmallPopup)
{
    // Content 52 x 52: title 28, gap 8, gap 12, then 4 of the version's 14.
    const auto small = layOutUpdatePopup (100, 100);
    EXPECT_EQ (small.title, Rect (24, 24, 52, 28));
    EXPECT_EQ (small.ruleY, 60);
    EXPECT_EQ (small.version, Rect (24, 72, 52, 4));
    EXPECT_EQ (small.notes, Rect (24, 76, 52, 0));
    // The row keeps its 32 height and sits at 24 + 52 - 32 = 44, overlapping the text above.
    // Download takes all 52 of the width, so Later gets none.
    EXPECT_EQ (small.buttonRow, Rect (24, 44, 52, 32));
    EXPECT_EQ (small.download, Rect (24, 44, 52, 32));
    EXPECT_EQ (small.later.getWidth(), 0);

    // Narrow row: "Later" gets what is left after 104 and the 10 gap.
    const auto narrow = layOutUpdatePopup (48 + 150, 240);
    // Content 150 wide: Download sits at 24 + 46 = 70, and Later keeps 150 - 104 - 10 = 36.
    EXPECT_EQ (narrow.download, Rect (24 + 150 - 104, 184, 104, 32));
    EXPECT_EQ (narrow.later, Rect (24, 184, 36, 32));

    const auto empty = layOutUpdatePopup (40, 30);
    // At 40 x 30 the margins exceed the size, so the content clamps to an empty rectangle at the
    // margin corner rather than a negative one.
    EXPECT_EQ (empty.content, Rect (24, 24, 0, 0));
    EXPECT_EQ (empty.title.getHeight(), 0);
    EXPECT_EQ (empty.notes.getHeight(), 0);
    EXPECT_EQ (empty.download.getWidth(), 0);
}

TEST (UpdatePopup, ButtonsSitWhereTheLayoutPutsThemWithTheirColours)
{
    UpdatePopup popup (release.version, release.downloadAddress, release.notes);
    // setSize lays out the children, so the bounds below must match the StandardSize numbers.
    popup.setSize (400, 240);
    auto* download = findButton (popup, "Download");
    auto* later = findButton (popup, "Later");
    ASSERT_NE (download, nullptr);
    ASSERT_NE (later, nullptr);
    EXPECT_EQ (download->getBounds(), Rect (272, 184, 104, 32));
    EXPECT_EQ (later->getBounds(), Rect (158, 184, 104, 32));

    EXPECT_EQ (download->findColour (juce::TextButton::buttonColourId), juce::Colour (0xffe8d9b8));
    EXPECT_EQ (download->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffe8d9b8));
    EXPECT_EQ (download->findColour (juce::TextButton::textColourOffId), juce::Colour (0xff3a3b40));
    EXPECT_EQ (download->findColour (juce::TextButton::textColourOnId), juce::Colour (0xff3a3b40));
    EXPECT_EQ (download->findColour (juce::ComboBox::outlineColourId).getAlpha(), 0);
    EXPECT_EQ (later->findColour (juce::TextButton::buttonColourId).getAlpha(), 0);
    EXPECT_EQ (later->findColour (juce::TextButton::textColourOffId), juce::Colour (0xffc4bfa8));
    EXPECT_EQ (later->findColour (juce::ComboBox::outlineColourId).getAlpha(), 0);
}

TEST (UpdatePopup, PaintsTheRuleUnderTheTitleAtY60)
{
    UpdatePopup popup (release.version, release.downloadAddress, release.notes);
    popup.setSize (400, 240);
    juce::Image image (juce::Image::ARGB, 400, 240, true);
    {
        juce::Graphics g (image);
        popup.paintEntireComponent (g, true);
    }
    // 0xffc4bfa8 at alpha 0.25 over 0xff3a3b40: 58 + 0.25 * 138, 59 + 0.25 * 132, 64 + 0.25 * 104.
    const auto rule = image.getPixelAt (200, 60);
    EXPECT_NEAR (rule.getRed(), 92.5, 1.0);
    EXPECT_NEAR (rule.getGreen(), 92.0, 1.0);
    EXPECT_NEAR (rule.getBlue(), 90.0, 1.0);
    // The rows above and below, and x 23 just left of the content, show the background. This
    // proves the rule is one pixel high and starts at the content edge.
    EXPECT_EQ (image.getPixelAt (200, 59), juce::Colour (0xff3a3b40));
    EXPECT_EQ (image.getPixelAt (200, 61), juce::Colour (0xff3a3b40));
    EXPECT_EQ (image.getPixelAt (23, 60), juce::Colour (0xff3a3b40));
    // Rounded corners leave the very corner pixel not fully covered.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255);
}

TEST (UpdatePopup, DownloadOpensOnlyWebAddressesAndAlwaysDismisses)
{
    const struct
    {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://trnw.example/get", true}, {"http://trnw.example/get?os=linux", true},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},          {"https://trnw.example/$(xterm)", false},
    };
    for (const auto& c : cases)
    {
        // Each case gets a fresh owner and popup. The trace names the address in any failure.
        SCOPED_TRACE (c.address);
        DesktopComponent editor;
        auto& popup = UpdatePopup::showOn (editor, {"1.0.1", c.address, ""});
        const juce::Component::SafePointer<UpdatePopup> watch (&popup);
        OpenedLinks opened;
        opened.attachTo (popup);

        findButton (popup, "Download")->triggerClick();
        // ASSERT ends the test if the popup is never deleted, because later lines would read a
        // dead popup.
        ASSERT_TRUE (dispatchMessagesUntil ([&] { return watch == nullptr; }));
        ASSERT_EQ (opened.addresses.size(), c.opened ? 1u : 0u);
        if (c.opened)
        {
            EXPECT_EQ (opened.addresses.front(), c.address);
        }
        // Every case, opened or refused, must leave no modal component behind.
        EXPECT_EQ (numModalComponents(), 0);
    }
}

TEST (UpdatePopup, LaterDismissesWithoutOpening)
{
    DesktopComponent editor;
    auto& popup = UpdatePopup::showOn (editor, release);
    const juce::Component::SafePointer<UpdatePopup> watch (&popup);
    OpenedLinks opened;
    opened.attachTo (popup);
    // showOn enters the popup as a modal component.
    EXPECT_EQ (numModalComponents(), 1);

    findButton (popup, "Later")->triggerClick();
    ASSERT_TRUE (dispatchMessagesUntil ([&] { return watch == nullptr; }));
    EXPECT_TRUE (opened.addresses.empty());
    EXPECT_EQ (numModalComponents(), 0);
}

TEST (UpdatePopup, IsCentredWithIntegerHalvesEvenInASmallOwner)
{
    DesktopComponent editor (401, 239);
    const auto& popup = UpdatePopup::showOn (editor, release);
    // Integer halves: (401 - 400) / 2 = 0 and (239 - 240) / 2 = 0, since division truncates toward
    // zero. The popup keeps its full size even though the owner is shorter.
    EXPECT_EQ (popup.getBounds(), Rect (0, 0, 400, 240));
}

// An owner deletes the popups it hosts when it goes, also one that was
// dismissed and is waiting to be deleted, and the modal manager copes.
TEST (UpdatePopup, OwnerDeletesItsPopups)
{
    for (const bool dismissedFirst : {false, true})
    {
        auto lookAndFeel = std::make_unique<TestTypefaceLookAndFeel>();
        auto editor = std::make_unique<DesktopComponent>();
        editor->setLookAndFeel (lookAndFeel.get());
        auto& popup = UpdatePopup::showOn (*editor, release);
        const juce::Component::SafePointer<UpdatePopup> watch (&popup);
        // The popup has no look and feel of its own, so it finds the owner's through its parent.
        EXPECT_EQ (&popup.getLookAndFeel(), lookAndFeel.get());
        if (dismissedFirst)
            findButton (popup, "Later")->onClick();

        UpdatePopup::deleteAllIn (*editor);
        EXPECT_EQ (watch, nullptr);
        // The owner lets go of the look and feel before it is destroyed, and the look and feel is
        // destroyed last, so nothing refers to it.
        editor->setLookAndFeel (nullptr);
        editor.reset();
        lookAndFeel.reset(); // asserts in debug builds if anything still used it
        // Delivers messages queued by the dismissal after the popup is gone, which checks that the
        // modal manager copes with a deleted popup.
        dispatchPendingMessages();
        EXPECT_EQ (numModalComponents(), 0);
    }
}

TEST (TypefaceSource, FontsComeFromALookAndFeelThatOffersThem)
{
    TestTypefaceLookAndFeel offering;
    juce::LookAndFeel_V4 plain;
    juce::Component component;

    component.setLookAndFeel (&offering);
    // The returned font uses the look and feel's typeface at the requested height.
    const auto bold = findLookAndFeelFont (component, TypefaceStyle::bold, 16.0f);
    ASSERT_TRUE (bold.has_value());
    EXPECT_EQ (bold->getTypefacePtr(), offering.getBoldTypeface());
    EXPECT_FLOAT_EQ (bold->getHeight(), 16.0f);
    const auto regular = findLookAndFeelFont (component, TypefaceStyle::regular, 12.0f);
    ASSERT_TRUE (regular.has_value());
    EXPECT_EQ (regular->getTypefacePtr(), offering.getRegularTypeface());
    // A face that failed to load leaves the choice to the caller.
    EXPECT_FALSE (findLookAndFeelFont (component, TypefaceStyle::medium, 11.0f).has_value());

    component.setLookAndFeel (&plain);
    // A stock LookAndFeel_V4 offers no typefaces, so every style comes back empty.
    EXPECT_FALSE (findLookAndFeelFont (component, TypefaceStyle::bold, 16.0f).has_value());
    component.setLookAndFeel (nullptr);
}
