/*
 * Drives the editor with hand-built mouse events, clicks and host parameter writes to check its
 * commands other than knob turns: panic, bypass, the clickable title and its single info window,
 * the knob refresh on a mode change, the pre-delay sync swap, and the preset selector's browser
 * toggle. mouseAt lets the tests call mouse handlers directly without a real pointer.
 * numInfoWindowsOnDesktop counts top-level info windows, which catches both duplicate windows and
 * windows left behind after closing.
 */
#include "gui/EditorProbe.h"

#include <gtest/gtest.h>

// What the user does in the window apart from turning knobs.
namespace
{
// The target is both the event component and the originator, and the press position and time equal
// the current ones. Handlers therefore see a fresh single click at position in target's
// coordinates, not marked as dragged.
juce::MouseEvent mouseAt (juce::Component& target, juce::Point<int> position,
                          juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    const auto p = position.toFloat();
    return {juce::Desktop::getInstance().getMainMouseSource(),
            p,
            mods,
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &target,
            &target,
            now,
            p,
            now,
            1,
            false};
}

// PANIC only raises the processor's flag; the audio thread clears its state
// at its next block and lowers the flag again.
TEST (Commands, PanicRequestsAReset)
{
    EditorSession s;
    auto& panic = EditorProbe::panicButton (s.ed());
    EXPECT_FALSE (panic.getClickingTogglesState());
    click (panic);
    EXPECT_TRUE (s.processor().resetRequested.load());
    // One processed 64-sample block gives the audio side its chance to see the flag and clear it.
    s.harness.run (impulse (64), 64);
    EXPECT_FALSE (s.processor().resetRequested.load());
}

TEST (Commands, BypassIsTheHostBypassParameter)
{
    EditorSession s;
    auto* hostBypass = s.processor().getBypassParameter();
    ASSERT_NE (hostBypass, nullptr);
    auto& bypass = EditorProbe::bypassButton (s.ed());
    click (bypass);
    EXPECT_EQ (hostBypass->getValue(), 1.0f);
    hostBypass->setValueNotifyingHost (0.0f);
    EXPECT_FALSE (bypass.getToggleState());
}

TEST (Commands, TitleShowsAPointingHand)
{
    EditorSession s;
    const auto title = s.ed().getTitleArea();
    ASSERT_FALSE (title.isEmpty());
    EXPECT_EQ (title.getPosition(), juce::Point<int> (19, 19));
    s.ed().mouseMove (mouseAt (s.ed(), title.getCentre()));
    EXPECT_EQ (s.ed().getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    // A Rectangle's right and bottom edges are exclusive, so getBottomRight lies just outside the
    // title area. This checks that the hand stops at the edge.
    s.ed().mouseMove (mouseAt (s.ed(), title.getBottomRight()));
    EXPECT_EQ (s.ed().getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

int numInfoWindowsOnDesktop()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    // This scans every top-level desktop component rather than asking the holder, so a second
    // window or one left open after close is still counted.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (dynamic_cast<InfoWindow*> (desktop.getComponent (i)) != nullptr)
            ++count;
    return count;
}

// A click beside the title does nothing; the first click on it opens the info
// window, a second one brings back that same window instead of another.
TEST (Commands, TitleClicksOpenOneInfoWindow)
{
    EditorSession s;
    auto& holder = EditorProbe::infoWindow (s.ed());
    const auto title = s.ed().getTitleArea();
    ASSERT_FALSE (title.isEmpty());

    s.ed().mouseDown (mouseAt (s.ed(), title.getBottomRight()));
    EXPECT_EQ (holder.getWindow(), nullptr);
    EXPECT_EQ (numInfoWindowsOnDesktop(), 0);

    s.ed().mouseDown (mouseAt (s.ed(), title.getCentre()));
    auto* const first = holder.getWindow();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->isVisible());
    EXPECT_EQ (numInfoWindowsOnDesktop(), 1);

    // getPosition is the top-left corner, which lies inside the area, so this is a second click on
    // the title itself.
    s.ed().mouseDown (mouseAt (s.ed(), title.getPosition()));
    // Whatever the click left to the message loop happens before the count.
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
    EXPECT_EQ (holder.getWindow(), first);
    EXPECT_TRUE (first->isVisible());
    EXPECT_EQ (numInfoWindowsOnDesktop(), 1);

    // Closing the editor must also take the info window off the desktop.
    s.close();
    EXPECT_EQ (numInfoWindowsOnDesktop(), 0);
}

// Every engine uses all six main knobs: a mode change leaves them all
// enabled and opaque, whatever state they were in.
TEST (Commands, ReverbModeChangeRefreshesTheKnobs)
{
    EditorSession s;
    auto& knobs = EditorProbe::mainKnobs (s.ed());
    for (auto& knob : knobs)
    {
        // The knobs are disabled and dimmed first, so the checks below prove the mode change
        // restores them rather than finding them that way already.
        knob.slider.setEnabled (false);
        knob.slider.setAlpha (0.35f);
    }
    // Host value 3 is the fourth mode; the box shows id 4 because item ids start at 1.
    s.setParameter ("reverbmode", 3.0f);
    EXPECT_EQ (EditorProbe::reverbModeBox (s.ed()).getSelectedId(), 4);
    for (auto& knob : knobs)
    {
        EXPECT_TRUE (knob.slider.isEnabled());
        EXPECT_EQ (knob.slider.getAlpha(), 1.0f);
        EXPECT_EQ (knob.label.getAlpha(), 1.0f);
    }
}

TEST (Commands, PreDelaySyncSwapsTheKnobWhoeverSwitchesIt)
{
    EditorSession s;
    auto& preDelay = EditorProbe::mainKnobs (s.ed())[3].slider;
    auto& rate = EditorProbe::preDelaySyncRateKnob (s.ed());
    EXPECT_TRUE (preDelay.isVisible());
    EXPECT_FALSE (rate.isVisible());
    s.setParameter ("predelay_sync", 1.0f);
    EXPECT_FALSE (preDelay.isVisible());
    EXPECT_TRUE (rate.isVisible());
    // The rate knob takes the exact place of the hidden pre-delay knob.
    EXPECT_EQ (rate.getBounds(), preDelay.getBounds());
    EXPECT_EQ (rate.getTextFromValue (10.0), "1/4");
    // Switching back through the window's own button must swap the knobs too, so the swap follows
    // both host writes and clicks.
    click (EditorProbe::preDelaySyncButton (s.ed()));
    EXPECT_TRUE (preDelay.isVisible());
    EXPECT_FALSE (rate.isVisible());
}

TEST (PresetSelector, FollowsThePresetNameAndTogglesTheBrowser)
{
    EditorSession s;
    auto& selector = EditorProbe::presetSelector (s.ed());
    auto& browser = EditorProbe::presetBrowser (s.ed());
    EXPECT_EQ (selector.getText(), "Init");
    s.processor().setPresetName ("Deep Cavern");
    s.tick();
    EXPECT_EQ (selector.getText(), "Deep Cavern");

    // A right-button press must not open the browser; only the left-button presses below toggle
    // it.
    selector.mouseDown (mouseAt (selector, {5, 5}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (browser.isVisible());

    selector.mouseDown (mouseAt (selector, {5, 5}));
    EXPECT_TRUE (browser.isVisible());
    // The browser spans the full 1120-pixel width from y 58 down to 490, a height of 432.
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (0, 58, 1120, 490 - 58));
    EXPECT_TRUE (EditorProbe::presetsCaption (s.ed()).isVisible());
    EXPECT_FALSE (EditorProbe::reverbModeBox (s.ed()).isVisible());
    EXPECT_EQ (selector.getNumItems(), 0);

    selector.mouseDown (mouseAt (selector, {5, 5}));
    EXPECT_FALSE (browser.isVisible());
    EXPECT_FALSE (EditorProbe::presetsCaption (s.ed()).isVisible());
    EXPECT_TRUE (EditorProbe::reverbModeBox (s.ed()).isVisible());
}
} // namespace
