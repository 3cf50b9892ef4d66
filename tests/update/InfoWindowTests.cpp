/*
 * Tests the info panel's layout, buttons and painting, the window that shows it from an editor,
 * and the update check started from its button. The local Editor is a desktop component with its
 * own look and feel and an InfoWindowHolder. The tests check that the window and panel borrow that
 * look and feel and that only one window exists at a time. They also check that the window and any
 * popup over the panel are gone when the editor is destroyed. The update feed is pointed at a
 * local server through an environment variable.
 */
#include "LocalHttpServer.h"
#include "TestTypefaces.h"
#include "UpdateTestSupport.h"
#include "editor/InfoWindow.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

// Scans every top-level desktop component, so the count covers info windows from any source, not
// only the editor under test.
std::vector<InfoWindow*> infoWindowsOnDesktop()
{
    std::vector<InfoWindow*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<InfoWindow*> (desktop.getComponent (i)))
            windows.push_back (window);
    return windows;
}

// Precondition: the window's content component is an InfoPanelComponent.
InfoPanelComponent& panelOf (InfoWindow& window)
{
    return *dynamic_cast<InfoPanelComponent*> (window.getContentComponent());
}

// The editor stand-in, with its own look and feel as the real editor has.
struct Editor : DesktopComponent
{
    Editor() { setLookAndFeel (&lookAndFeel); }
    // Popups are deleted before the look and feel is detached, because they borrow it.
    ~Editor() override
    {
        UpdatePopup::deleteAllIn (*this);
        setLookAndFeel (nullptr);
    }

    TestTypefaceLookAndFeel lookAndFeel;
    InfoWindowHolder infoWindow; // after the look and feel: destroyed first
};
} // namespace

TEST (InfoPanel, ButtonsFollowThePanelSize)
{
    // layOut depends only on the size, so its rectangles can be checked without a component. At
    // 460 by 420 everything keeps a 22-pixel margin: right-aligned buttons end at 438 (460 - 22),
    // and Close ends at 398 (420 - 22).
    const auto layout = InfoPanelComponent::layOut (460, 420);
    EXPECT_EQ (layout.webSite, Rect (22, 22, 74, 30));
    EXPECT_EQ (layout.checkForUpdates, Rect (288, 143, 150, 32));
    EXPECT_EQ (layout.reportBug, Rect (234, 258, 204, 32));
    EXPECT_EQ (layout.close, Rect (22, 346, 416, 52));

    // At 300 by 500 the right-aligned buttons shift so they still end at 278 (300 - 22). The bug
    // button narrows from 204 to 124, and Close stays 22 above the bottom (426 + 52 = 478).
    InfoPanelComponent panel;
    panel.setSize (300, 500);
    EXPECT_EQ (findButton (panel, "TRNW")->getBounds(), Rect (22, 22, 74, 30));
    EXPECT_EQ (findButton (panel, "Check for updates")->getBounds(), Rect (128, 143, 150, 32));
    EXPECT_EQ (findButton (panel, "Report a bug")->getBounds(), Rect (154, 258, 124, 32));
    EXPECT_EQ (findButton (panel, "Close")->getBounds(), Rect (22, 426, 256, 52));
}

TEST (InfoPanel, ButtonsOpenTheLinksAndCallTheOwner)
{
    InfoPanelComponent panel;
    std::vector<juce::String> opened;
    int checks = 0, closes = 0;
    // Replacing openLink makes each click record the URL it would open.
    panel.openLink = [&] (const juce::URL& url) { opened.push_back (url.toString (true)); };
    panel.onCheckForUpdates = [&] { ++checks; };
    panel.onClose = [&] { ++closes; };

    findButton (panel, "TRNW")->onClick();
    findButton (panel, "Report a bug")->onClick();
    findButton (panel, "Check for updates")->onClick();
    findButton (panel, "Close")->onClick();
    ASSERT_EQ (opened.size(), 2u);
    EXPECT_EQ (opened[0], "https://trnw.example");
    EXPECT_EQ (opened[1], "mailto:support@trnw.example?subject=Halvenor%20bug%20report");
    EXPECT_EQ (checks, 1);
    EXPECT_EQ (closes, 1);

    // Empty callbacks do nothing.
    panel.onCheckForUpdates = nullptr;
    panel.onClose = nullptr;
    findButton (panel, "Check for updates")->onClick();
    findButton (panel, "Close")->onClick();
}

TEST (InfoPanel, PaintsTheRulesBetweenTheRows)
{
    InfoPanelComponent panel;
    panel.setSize (460, 420);
    // A transparent image the panel's size, painted directly, so pixels can be read back without a
    // window.
    juce::Image image (juce::Image::ARGB, 460, 420, true);
    {
        // The Graphics lives in its own block, so its drawing is done before any pixel is read.
        juce::Graphics g (image);
        panel.paint (g);
    }
    const juce::Colour rule (0xffd8c8a0), cream (0xffe8d9b8);
    // Under the title, under each 56-high row from y 75, and 14 below the last row.
    for (const int y : {74, 130, 186, 201})
    {
        // Each rule stops at the 22-pixel margins: x 21 and x 438 stay cream.
        EXPECT_EQ (image.getPixelAt (230, y), rule) << y;
        EXPECT_EQ (image.getPixelAt (21, y), cream) << y;
        EXPECT_EQ (image.getPixelAt (438, y), cream) << y;
    }
    // The pixels just above and below each rule are cream, so every rule is exactly one pixel
    // high.
    for (const int y : {73, 75, 131, 187, 200, 202})
        EXPECT_EQ (image.getPixelAt (230, y), cream) << y;
}

TEST (InfoWindow, OpensOnceCentredAndComesToTheFrontWhenAskedAgain)
{
    Editor editor;
    // The first show creates the window and keeps it in the holder.
    editor.infoWindow.show (editor);
    auto* window = editor.infoWindow.getWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (infoWindowsOnDesktop().size(), 1u);

    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (window->getName(), "Halvenor");
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_FALSE (window->isResizable());
    // Its ground is the panel's cream, so that nothing else shows while it opens.
    EXPECT_EQ (window->getBackgroundColour(), juce::Colour (0xffe8d9b8));
    // The title bar carries only a close button, with no minimise or maximise.
    const auto flags = window->getDesktopWindowStyleFlags();
    EXPECT_NE (flags & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_EQ (window->getWidth(), 460);
    EXPECT_EQ (window->getHeight(), 420);
    auto& panel = panelOf (*window);
    EXPECT_EQ (panel.getBounds(), Rect (0, 0, 460, 420));
    EXPECT_EQ (panel.versionText, "1.0.0");
    EXPECT_EQ (&window->getLookAndFeel(), &editor.lookAndFeel);
    EXPECT_EQ (&panel.getLookAndFeel(), &editor.lookAndFeel);
    // Centred on the editor, with one pixel of slack for rounding when halving odd sizes.
    const auto offset = window->getScreenBounds().getCentre() - editor.getScreenBounds().getCentre();
    EXPECT_LE (std::abs (offset.x), 1);
    EXPECT_LE (std::abs (offset.y), 1);

    // Another always-on-top window moves in front; asking again brings the
    // same info window back to the front.
    juce::Component other;
    // The other always-on-top component becomes the last desktop component, which is the
    // frontmost. The second show must then reorder the existing window rather than create a new
    // one.
    other.setBounds (10, 10, 50, 50);
    other.setAlwaysOnTop (true);
    other.addToDesktop (0);
    other.setVisible (true);
    other.toFront (false);
    auto& desktop = juce::Desktop::getInstance();
    ASSERT_EQ (desktop.getComponent (desktop.getNumComponents() - 1), &other);

    editor.infoWindow.show (editor);
    EXPECT_EQ (editor.infoWindow.getWindow(), window);
    EXPECT_EQ (infoWindowsOnDesktop().size(), 1u);
    EXPECT_EQ (desktop.getComponent (desktop.getNumComponents() - 1), window);
}

TEST (InfoWindow, TitleBarButtonAndCloseButtonBothDestroyIt)
{
    Editor editor;
    for (const bool useTitleBar : {true, false})
    {
        SCOPED_TRACE (useTitleBar ? "title bar" : "Close button");
        editor.infoWindow.show (editor);
        auto* window = editor.infoWindow.getWindow();
        ASSERT_NE (window, nullptr);
        // The SafePointer clears itself when the window is deleted, which lets the wait below
        // detect the deletion.
        const juce::Component::SafePointer<InfoWindow> watch (window);

        if (useTitleBar)
            window->closeButtonPressed();
        else
            findButton (panelOf (*window), "Close")->triggerClick();

        // The holder's pointer is checked only after messages have been pumped until the window is
        // really gone.
        ASSERT_TRUE (dispatchMessagesUntil ([&] { return watch == nullptr; }));
        EXPECT_EQ (editor.infoWindow.getWindow(), nullptr);
        EXPECT_TRUE (infoWindowsOnDesktop().empty());
    }

    // The next request opens a fresh window, even right after a close.
    editor.infoWindow.show (editor);
    // The holder reports no window straight after a close, so an immediate show builds a fresh
    // one. After messages run, the count confirms only that one remains on the desktop.
    editor.infoWindow.getWindow()->closeButtonPressed();
    EXPECT_EQ (editor.infoWindow.getWindow(), nullptr);
    editor.infoWindow.show (editor);
    ASSERT_NE (editor.infoWindow.getWindow(), nullptr);
    EXPECT_TRUE (editor.infoWindow.getWindow()->isVisible());
    dispatchPendingMessages();
    EXPECT_EQ (infoWindowsOnDesktop().size(), 1u);
}

TEST (InfoWindow, GoesWithTheEditor)
{
    {
        Editor editor;
        editor.infoWindow.show (editor);
        EXPECT_EQ (infoWindowsOnDesktop().size(), 1u);
    }
    // Checked before any message pumping, so destroying the editor must remove the window at once.
    // The pump afterwards lets queued work run before the next test.
    EXPECT_TRUE (infoWindowsOnDesktop().empty());
    dispatchPendingMessages();
}

TEST (InfoWindow, CheckForUpdatesShowsANewerVersionOverThePanel)
{
    LocalHttpServer server;
    server.respondWith (200, R"({"version":"1.0.1","url":"https://trnw.example/get","notes":"Fixes."})");
    // The guard points the update feed at the local server for the whole test.
    const ScopedEnvironmentVariable feed ("HALVENOR_UPDATE_FEED", server.url().toString (true).toStdString());

    Editor editor;
    editor.infoWindow.show (editor);
    auto& panel = panelOf (*editor.infoWindow.getWindow());
    // onClick is called directly, and finishChecks must report the check finished before anything
    // is inspected.
    findButton (panel, "Check for updates")->onClick();
    ASSERT_TRUE (finishChecks());
    EXPECT_EQ (server.getNumRequests(), 1);

    const auto popups = popupsIn (panel);
    ASSERT_EQ (popups.size(), 1u);
    // The popup sits in the panel, not the editor, and is centred in it: 30 + 400 + 30 = 460 and
    // 90 + 240 + 90 = 420.
    EXPECT_EQ (popups.front()->getBounds(), Rect (30, 90, 400, 240));
    EXPECT_EQ (&popups.front()->getLookAndFeel(), &editor.lookAndFeel);
    EXPECT_TRUE (popupsIn (editor).empty());

    // Closing the window takes the popup with it.
    const juce::Component::SafePointer<UpdatePopup> watch (popups.front());
    editor.infoWindow.getWindow()->closeButtonPressed();
    // Pumping messages until the popup is gone also leaves nothing modal to block later tests.
    ASSERT_TRUE (dispatchMessagesUntil ([&] { return watch == nullptr; }));
    EXPECT_EQ (numModalComponents(), 0);
}

// The popup over the panel borrows the editor's look and feel; it must be gone
// with the window, before the look and feel is destroyed.
TEST (InfoWindow, APopupOverThePanelGoesWithTheEditor)
{
    LocalHttpServer server;
    server.respondWith (200, R"({"version":"1.0.1","url":"https://trnw.example/get"})");
    const ScopedEnvironmentVariable feed ("HALVENOR_UPDATE_FEED", server.url().toString (true).toStdString());

    // Declared outside the block so it can be checked after the editor and its window have been
    // destroyed.
    juce::Component::SafePointer<UpdatePopup> watch;
    {
        Editor editor;
        editor.infoWindow.show (editor);
        auto& panel = panelOf (*editor.infoWindow.getWindow());
        findButton (panel, "Check for updates")->onClick();
        ASSERT_TRUE (finishChecks());
        ASSERT_EQ (popupsIn (panel).size(), 1u);
        watch = popupsIn (panel).front();
    }
    // No messages are pumped before this check, so the popup must be gone once the editor's
    // destructor has returned.
    EXPECT_EQ (watch, nullptr);
    dispatchPendingMessages();
    EXPECT_EQ (numModalComponents(), 0);
}

TEST (InfoWindow, CheckForUpdatesWithACurrentVersionShowsNothing)
{
    LocalHttpServer server;
    // A feed version equal to the panel's 1.0.0 still costs one request but shows no popup.
    server.respondWith (200, R"({"version":"1.0.0","url":"https://trnw.example/get"})");
    const ScopedEnvironmentVariable feed ("HALVENOR_UPDATE_FEED", server.url().toString (true).toStdString());

    Editor editor;
    editor.infoWindow.show (editor);
    auto& panel = panelOf (*editor.infoWindow.getWindow());
    findButton (panel, "Check for updates")->onClick();
    ASSERT_TRUE (finishChecks());
    EXPECT_EQ (server.getNumRequests(), 1);
    EXPECT_TRUE (popupsIn (panel).empty());
}
