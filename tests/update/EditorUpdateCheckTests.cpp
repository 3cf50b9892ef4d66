#include "LocalHttpServer.h"
#include "UpdateTestSupport.h"
#include "editor/PluginEditor.h"
#include "support/ProcessorHarness.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

// The update check as the plug-in's own window runs it: started when the
// editor opens, its popup gone with the editor.
namespace
{
const std::string newerRelease = R"({"version":"2.0.0","url":"https://trnw.example/get"})";

std::string feedAddress (const LocalHttpServer& server)
{
    return server.url().toString (true).toStdString();
}

// A prepared processor and the editor a host would open for it, shown in a
// window of its own (a popup takes the keyboard focus, which needs a window).
struct OpenEditor
{
    explicit OpenEditor (const std::string& feed)
        : variable ("HALVENOR_UPDATE_FEED", feed)
        , editor (std::make_unique<VelmoraAudioProcessorEditor> (harness.processor()))
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    ScopedEnvironmentVariable variable;
    ProcessorHarness harness;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor;
};

class EditorUpdateCheck : public ::testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_TRUE (finishChecks());
        EXPECT_EQ (numModalComponents(), 0);
    }

    LocalHttpServer server;
};
} // namespace

TEST_F (EditorUpdateCheck, OpeningTheEditorAsksTheFeedOnceAndShowsTheAnswerInIt)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> feed; // nothing: the local server
        int requests;
    };
    const Case cases[] = {
        {"feed at the local server", std::nullopt, 1},
        {"check switched off", "off", 0},
    };

    server.respondWith (200, newerRelease);
    int requestsSoFar = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OpenEditor open (c.feed.value_or (feedAddress (server)));
        ASSERT_TRUE (finishChecks());
        requestsSoFar += c.requests;
        EXPECT_EQ (server.getNumRequests(), requestsSoFar);

        const auto popups = popupsIn (*open.editor);
        ASSERT_EQ (popups.size(), static_cast<size_t> (c.requests));
        if (!popups.empty())
        {
            EXPECT_EQ (popups.front()->getNewVersion(), "2.0.0");
            EXPECT_TRUE (popups.front()->isCurrentlyModal());
            EXPECT_EQ (&popups.front()->getLookAndFeel(), &open.editor->getLookAndFeel());
        }
        UpdatePopup::deleteAllIn (*open.editor);
        dispatchPendingMessages();
    }
}

// Closing the window while the feed has not answered yet: a late newer
// version, or no answer at all, shows nothing anywhere and touches nothing
// of the closed window.
TEST_F (EditorUpdateCheck, AnEditorClosedWhileTheRequestIsPendingGetsNoPopup)
{
    for (const bool answersLate : {true, false})
    {
        SCOPED_TRACE (answersLate ? "server answers late" : "server never answers");
        LocalHttpServer feed;
        feed.respondWith (200, newerRelease);
        if (answersLate)
            feed.holdAnswers();
        else
            feed.neverAnswer();
        {
            OpenEditor open (feedAddress (feed));
            ASSERT_TRUE (feed.waitForRequests (1, checkEndTimeoutMs));
        }

        if (answersLate)
        {
            feed.release();
            ASSERT_TRUE (finishChecks());
        }
        else
        {
            // As when the plug-in is unloaded; the bound only guards against a hang.
            EXPECT_EQ (UpdateCheckRegistry::getInstance()->abortAll (checkEndTimeoutMs), 0);
            dispatchPendingMessages();
        }
        EXPECT_EQ (feed.getNumRequests(), 1);
        // A popup shown anywhere would be modal.
        EXPECT_EQ (numModalComponents(), 0);
    }
}

// The popup borrows the editor's look and feel and sits in the editor; it
// must not outlive the window it was shown in.
TEST_F (EditorUpdateCheck, ClosingTheEditorDeletesThePopupShownInIt)
{
    server.respondWith (200, newerRelease);
    juce::Component::SafePointer<UpdatePopup> shown;
    {
        OpenEditor open (feedAddress (server));
        ASSERT_TRUE (finishChecks());
        ASSERT_EQ (popupsIn (*open.editor).size(), 1u);
        shown = popupsIn (*open.editor).front();
    }
    EXPECT_EQ (shown, nullptr);

    // A popup the editor left behind would stay modal and block the tests
    // that follow.
    shown.deleteAndZero();
    dispatchPendingMessages();
}
