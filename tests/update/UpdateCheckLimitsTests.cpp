#include "LocalHttpServer.h"
#include "UpdateTestSupport.h"
#include "editor/PluginEditor.h"
#include "support/ProcessorHarness.h"
#include "support/ScopedEnvironmentVariable.h"
#include "update/UpdateChecker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

// What a hostile or broken feed server can do to the check: answer slowly,
// a little at a time, or stop half-way. The check ends by its deadline in any
// case, one check serves every window that asks meanwhile, and closing a
// window never waits for it. Time bounds here only guard against a hang; each
// lies far below what the check would take without its deadline.
namespace
{
using namespace std::chrono_literals;

const std::string newerRelease = R"({"version":"2.0.0","url":"https://trnw.example/get","notes":")";

// A newer release whose 64 KiB of notes take about 200 s at 320 bytes a
// second: fast enough that the network code's own low-speed limit (100 bytes
// a second) never ends the transfer.
std::string slowFeed()
{
    return newerRelease + std::string (64 * 1024 - newerRelease.size() - 2, 'n') + "\"}";
}

void trickleSlowly (LocalHttpServer& server)
{
    server.trickle (slowFeed(), 32, 100);
}

template <typename Clock = std::chrono::steady_clock>
std::chrono::milliseconds since (typename Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds> (Clock::now() - start);
}
} // namespace

// The check's own deadline (shortened here) ends a transfer that would go on
// for minutes, and one that stalls after the head; neither finds a release.
TEST (UpdateCheckLimits, ASlowOrStalledAnswerEndsAtTheDeadline)
{
    const struct
    {
        const char* name;
        std::function<void (LocalHttpServer&)> behave;
    } servers[] = {
        {"trickles its answer", trickleSlowly},
        {"stalls half-way", [] (LocalHttpServer& s) { s.stallAfter (slowFeed(), 4000); }},
        {"never answers", [] (LocalHttpServer& s) { s.neverAnswer(); }},
    };
    for (const auto& server : servers)
    {
        SCOPED_TRACE (server.name);
        LocalHttpServer feed;
        server.behave (feed);
        UpdateCheckControl control;
        const auto start = std::chrono::steady_clock::now();
        auto found = std::async (
            std::launch::async, [&]
            { return UpdateChecker::findNewerRelease (feed.url(), "1.0.0", control, 1000ms).has_value(); });
        ASSERT_EQ (found.wait_for (20s), std::future_status::ready);
        EXPECT_FALSE (found.get());
        EXPECT_EQ (feed.getNumRequests(), 1);
        std::printf ("[ note     ] %s: ended after %lld ms\n", server.name,
                     static_cast<long long> (since (start).count()));
    }
}

// The same answer sent at once is found: the deadline cuts only what is late.
TEST (UpdateCheckLimits, AnAnswerWithinTheDeadlineIsFound)
{
    LocalHttpServer feed;
    feed.trickle (slowFeed(), 16 * 1024, 50);
    UpdateCheckControl control;
    const auto release = UpdateChecker::findNewerRelease (feed.url(), "1.0.0", control, 10s);
    ASSERT_TRUE (release.has_value());
    EXPECT_EQ (release->version, "2.0.0");
}

// Nesting that used to overflow the stack of the check's thread, within the
// 64 KiB body limit, through the whole check.
TEST (UpdateCheckLimits, DeepNestingInTheFeedShowsNothing)
{
    const std::vector<std::string> bodies = {
        std::string (65000, '['),
        R"({"version":"2.0.0","url":"https://trnw.example/get","notes":)" + std::string (65000, '['),
    };
    LocalHttpServer feed;
    DesktopComponent editor;
    for (const auto& body : bodies)
    {
        feed.respondWith (200, body);
        UpdateChecker::checkForUpdates (feed.url(), "1.0.0", &editor);
        ASSERT_TRUE (finishChecks());
        EXPECT_TRUE (popupsIn (editor).empty());
    }
    EXPECT_EQ (feed.getNumRequests(), 2);
}

// Windows opened while the check runs join it: one request, one thread, and
// the answer for each window still open when it comes.
TEST (UpdateCheckLimits, RequestsWhileACheckRunsJoinIt)
{
    LocalHttpServer feed;
    feed.respondWith (200, R"({"version":"2.0.0","url":"https://trnw.example/get"})");
    feed.holdAnswers();
    DesktopComponent first, second;
    {
        DesktopComponent closedMeanwhile;
        UpdateChecker::checkForUpdates (feed.url(), "1.0.0", &first);
        ASSERT_TRUE (feed.waitForRequests (1, checkEndTimeoutMs));
        UpdateChecker::checkForUpdates (feed.url(), "1.0.0", &closedMeanwhile);
        UpdateChecker::checkForUpdates (feed.url(), "1.0.0", &second);
        // Another feed or version while this one runs is not asked at all.
        UpdateChecker::checkForUpdates (feed.url(), "0.9.0", &second);
        EXPECT_EQ (UpdateCheckRegistry::getInstance()->getNumRunning(), 1);
    }
    feed.release();
    ASSERT_TRUE (finishChecks());
    EXPECT_EQ (feed.getNumRequests(), 1);
    EXPECT_EQ (popupsIn (first).size(), 1u);
    EXPECT_EQ (popupsIn (second).size(), 1u);
    UpdatePopup::deleteAllIn (first);
    UpdatePopup::deleteAllIn (second);
    dispatchPendingMessages();

    // Once it has ended, the next request starts a check of its own.
    UpdateChecker::checkForUpdates (feed.url(), "1.0.0", &first);
    ASSERT_TRUE (finishChecks());
    EXPECT_EQ (feed.getNumRequests(), 2);
    EXPECT_EQ (popupsIn (first).size(), 1u);
    UpdatePopup::deleteAllIn (first);
    dispatchPendingMessages();
}

// The plug-in's own window against a server that trickles its answer for
// minutes: opening and closing the editor again and again starts one check,
// closing never waits for it, and the check ends by itself at its 15 s
// deadline with nothing shown.
TEST (UpdateCheckLimits, EditorsOpenedDuringASlowAnswerShareOneCheckThatEndsByItself)
{
    LocalHttpServer feed;
    trickleSlowly (feed);
    const ScopedEnvironmentVariable address ("HALVENOR_UPDATE_FEED",
                                             feed.url().toString (true).toStdString());
    ProcessorHarness harness;
    auto& registry = *UpdateCheckRegistry::getInstance();

    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<VelmoraAudioProcessorEditor> lastOpen;
    for (int opening = 0; opening < 5; ++opening)
    {
        auto editor = std::make_unique<VelmoraAudioProcessorEditor> (harness.processor());
        ASSERT_TRUE (feed.waitForRequests (1, checkEndTimeoutMs));
        EXPECT_EQ (registry.getNumRunning(), 1);

        const auto closing = std::chrono::steady_clock::now();
        editor.reset();
        EXPECT_LT (since (closing), 5000ms) << "closing waited for the check";
    }
    lastOpen = std::make_unique<VelmoraAudioProcessorEditor> (harness.processor());
    EXPECT_EQ (registry.getNumRunning(), 1);

    ASSERT_TRUE (finishChecks());
    const auto took = since (start);
    EXPECT_EQ (feed.getNumRequests(), 1);
    EXPECT_TRUE (popupsIn (*lastOpen).empty());
    EXPECT_GE (took, std::chrono::duration_cast<std::chrono::milliseconds> (UpdateChecker::checkTimeLimit));
    std::printf ("[ note     ] the check ended after %lld ms\n", static_cast<long long> (took.count()));
}
