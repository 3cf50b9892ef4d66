/*
 * Drives UpdateChecker::checkForUpdates against a LocalHttpServer and checks which popups appear
 * in a desktop component. Each test sets the server's answer, starts one or more checks, waits for
 * them with finishChecks() and then inspects popupsIn(). TearDown waits for any check still
 * running, deletes the popups, dispatches the messages that deletion posts and requires that no
 * modal component remains. The table test checks many HTTP statuses, bodies and versions against
 * "1.0.0", including the exact 64 KiB body limit.
 */
#include "LocalHttpServer.h"
#include "UpdateTestSupport.h"
#include "support/ScopedEnvironmentVariable.h"
#include "update/UpdateChecker.h"

#include <gtest/gtest.h>

namespace
{
// Builds a valid feed whose total length is exactly totalSize by padding the notes with 'n';
// totalSize must be at least the head and tail lengths together, or the subtraction wraps around.
std::string paddedFeed (size_t totalSize)
{
    const std::string head = R"({"version":"1.0.1","url":"https://trnw.example/get","notes":")";
    const std::string tail = R"("})";
    return head + std::string (totalSize - head.size() - tail.size(), 'n') + tail;
}

struct CheckCase
{
    const char* name;
    int status;
    std::string body;
    bool shown;
    // nullptr means the notes are not compared, as with the padded bodies.
    const char* notes;
};

class UpdateCheck : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // This runs first, so no check can add a popup after the popups are deleted.
        EXPECT_TRUE (finishChecks());
        UpdatePopup::deleteAllIn (editor);
        dispatchPendingMessages();
        EXPECT_EQ (numModalComponents(), 0);
    }

    LocalHttpServer server;
    DesktopComponent editor;
};
} // namespace

TEST_F (UpdateCheck, ShowsThePopupOnlyForAValidFeedWithANewerVersion)
{
    const std::string url = R"("url":"https://trnw.example/get")";
    const CheckCase cases[] = {
        {"newer, with notes", 200, R"({"version":"1.0.1",)" + url + R"(,"notes":"Denser clouds."})", true,
         "Denser clouds."},
        {"newer, without notes", 200, R"({"version":"1.1-beta",)" + url + "}", true, ""},
        {"same version", 200, R"({"version":"1.0.0",)" + url + "}", false, ""},
        {"same version, shorter", 200, R"({"version":"1.0",)" + url + "}", false, ""},
        {"older", 200, R"({"version":"0.9.9",)" + url + "}", false, ""},
        {"release candidate of this version", 200, R"({"version":"1.0.0-rc1",)" + url + "}", false, ""},
        {"missing url", 200, R"({"version":"2.0.0"})", false, ""},
        {"empty version", 200, R"({"version":"",)" + url + "}", false, ""},
        {"not JSON", 200, "<html>version 2.0.0</html>", false, ""},
        {"not an object", 200, R"(["2.0.0"])", false, ""},
        {"server error", 500, R"({"version":"2.0.0",)" + url + "}", false, ""},
        {"not found", 404, R"({"version":"2.0.0",)" + url + "}", false, ""},
        {"body of exactly 64 KiB", 200, paddedFeed (64 * 1024), true, nullptr},
        {"body over 64 KiB", 200, paddedFeed (64 * 1024 + 1), false, ""},
    };

    // Every case, including the rejected ones, must reach the server exactly once, so the count
    // grows by one per case.
    int requests = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.respondWith (c.status, c.body);
        UpdateChecker::checkForUpdates (server.url(), "1.0.0", &editor);
        ASSERT_TRUE (finishChecks());
        EXPECT_EQ (server.getNumRequests(), ++requests);

        const auto popups = popupsIn (editor);
        ASSERT_EQ (popups.size(), c.shown ? 1u : 0u);
        if (c.shown)
        {
            const auto& popup = *popups.front();
            EXPECT_TRUE (popup.isVisible());
            EXPECT_TRUE (popup.isCurrentlyModal());
            EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (100, 80, 400, 240));
            // The popup must take its look and feel from the editor that asked for it.
            EXPECT_EQ (&popup.getLookAndFeel(), &editor.getLookAndFeel());
            EXPECT_EQ (popup.getDownloadAddress(), "https://trnw.example/get");
            if (c.notes != nullptr)
            {
                EXPECT_EQ (popup.getNotes(), c.notes);
            }
            // Deleting the popup here means the next case counts only its own popup.
            UpdatePopup::deleteAllIn (editor);
            dispatchPendingMessages();
        }
    }
}

TEST_F (UpdateCheck, TwoChecksCanShowTwoPopups)
{
    server.respondWith (200, R"({"version":"1.2","url":"https://trnw.example/get"})");
    UpdateChecker::checkForUpdates (server.url(), "1.0.0", &editor);
    // Both calls name the same editor, and each must show its own popup.
    UpdateChecker::checkForUpdates (server.url(), "1.0.0", &editor);
    ASSERT_TRUE (finishChecks());
    EXPECT_EQ (popupsIn (editor).size(), 2u);
}

TEST_F (UpdateCheck, ASilentServerEndsTheCheckAfterItsTimeOutWithoutAPopup)
{
    server.neverAnswer();
    UpdateChecker::checkForUpdates (server.url(), "1.0.0", &editor);
    // Waiting for the request first shows that the connection was made and left unanswered, not
    // that it was never tried.
    ASSERT_TRUE (server.waitForRequests (1, checkEndTimeoutMs));
    EXPECT_TRUE (finishChecks());
    EXPECT_TRUE (popupsIn (editor).empty());
}

TEST_F (UpdateCheck, AnEditorClosedBeforeTheAnswerGetsNothing)
{
    server.respondWith (200, R"({"version":"2.0.0","url":"https://trnw.example/get"})");
    server.holdAnswers();
    {
        // This editor is destroyed at the end of the block while the answer is held, so the answer
        // arrives after it is gone.
        DesktopComponent closedEditor;
        UpdateChecker::checkForUpdates (server.url(), "1.0.0", &closedEditor);
        ASSERT_TRUE (server.waitForRequests (1, checkEndTimeoutMs));
    }
    server.release();
    ASSERT_TRUE (finishChecks());
    EXPECT_EQ (numModalComponents(), 0);
}

TEST_F (UpdateCheck, WithoutATargetNothingIsShown)
{
    server.respondWith (200, R"({"version":"2.0.0","url":"https://trnw.example/get"})");
    UpdateChecker::checkForUpdates (server.url(), "1.0.0", nullptr);
    ASSERT_TRUE (finishChecks());
    EXPECT_EQ (server.getNumRequests(), 1);
    EXPECT_EQ (numModalComponents(), 0);
}

TEST_F (UpdateCheck, EnvironmentChoosesTheFeedOrSwitchesTheCheckOff)
{
    server.respondWith (200, R"({"version":"2.0.0","url":"https://trnw.example/get"})");
    {
        // With the check switched off, no request reaches the server and nothing is shown.
        const ScopedEnvironmentVariable feed ("HALVENOR_UPDATE_FEED", "off");
        UpdateChecker::checkForUpdates (&editor);
        ASSERT_TRUE (finishChecks());
        EXPECT_EQ (server.getNumRequests(), 0);
        EXPECT_TRUE (popupsIn (editor).empty());
    }
    {
        // The server's own address passed through the environment must be the one asked, counting
        // one request.
        const ScopedEnvironmentVariable feed ("HALVENOR_UPDATE_FEED",
                                              server.url().toString (true).toStdString());
        UpdateChecker::checkForUpdates (&editor);
        ASSERT_TRUE (finishChecks());
        EXPECT_EQ (server.getNumRequests(), 1);
        ASSERT_EQ (popupsIn (editor).size(), 1u);
        EXPECT_EQ (popupsIn (editor).front()->getNewVersion(), "2.0.0");
    }
}
