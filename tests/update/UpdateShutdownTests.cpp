#include "LocalHttpServer.h"
#include "UpdateTestSupport.h"
#include "update/UpdateChecker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

// How quickly an aborted request notices depends on the network code and the
// machine's load, so these tests check what shutdown leads to, never how fast.
// Where they wait, the bound (checkEndTimeoutMs) only guards against a hang.
namespace
{
struct CheckProgress
{
    std::atomic<bool> sawAbort{false};
    std::atomic<bool> ended{false};
};

// A check that waits for the abort (giving up at the hang guard) and ends.
std::function<void (UpdateCheckControl&)> waitForTheAbort (std::shared_ptr<CheckProgress> progress)
{
    return [progress] (UpdateCheckControl& control)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds (checkEndTimeoutMs);
        while (!control.isAborted() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        progress->sawAbort = control.isAborted();
        progress->ended = true;
    };
}

bool waitFor (const std::atomic<bool>& flag)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds (checkEndTimeoutMs);
    while (!flag.load() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    return flag.load();
}
} // namespace

// Shutdown with a real check stuck on a server that never answers (a second
// request joins it rather than starting another): it ends, shows nothing and
// asks nothing more, and the registry forgets it.
TEST (UpdateShutdown, AbortEndsChecksStuckOnASilentServer)
{
    LocalHttpServer server;
    server.neverAnswer();
    DesktopComponent editor;
    auto& registry = *UpdateCheckRegistry::getInstance();

    UpdateChecker::checkForUpdates (server.url(), "1.0.0", &editor);
    UpdateChecker::checkForUpdates (server.url(), "1.0.0", &editor);
    ASSERT_TRUE (server.waitForRequests (1, checkEndTimeoutMs));
    EXPECT_EQ (registry.getNumRunning(), 1);

    EXPECT_EQ (registry.abortAll (checkEndTimeoutMs), 0);
    EXPECT_EQ (registry.getNumRunning(), 0);
    dispatchPendingMessages();
    EXPECT_TRUE (popupsIn (editor).empty());
    EXPECT_EQ (numModalComponents(), 0);
    EXPECT_EQ (server.getNumRequests(), 1);
}

// An abort that comes while the request is pending wins even when the server
// answers right after it with a newer version.
TEST (UpdateShutdown, AnAnswerAfterTheAbortIsIgnored)
{
    LocalHttpServer server;
    server.respondWith (200, R"({"version":"2.0.0","url":"https://trnw.example/get"})");
    server.holdAnswers();
    UpdateCheckControl control;
    std::future<bool> found =
        std::async (std::launch::async, [&]
                    { return UpdateChecker::findNewerRelease (server.url(), "1.0.0", control).has_value(); });
    ASSERT_TRUE (server.waitForRequests (1, checkEndTimeoutMs));

    control.abort();
    server.release();
    ASSERT_EQ (found.wait_for (std::chrono::milliseconds (checkEndTimeoutMs)), std::future_status::ready);
    EXPECT_FALSE (found.get());
    EXPECT_FALSE (control.runUnlessAborted ([] {}));
}

// abortAll returns only once the checks that respond to the abort have ended:
// nothing of theirs runs after it.
TEST (UpdateShutdown, AbortAllWaitsForTheChecksItStops)
{
    auto& registry = *UpdateCheckRegistry::getInstance();
    const auto progress = std::make_shared<CheckProgress>();
    ASSERT_TRUE (registry.launch (waitForTheAbort (progress)));
    EXPECT_EQ (registry.getNumRunning(), 1);

    EXPECT_EQ (registry.abortAll (checkEndTimeoutMs), 0);
    EXPECT_TRUE (progress->ended.load());
    EXPECT_TRUE (progress->sawAbort.load());
    EXPECT_EQ (registry.getNumRunning(), 0);
}

// What the framework's shutdown does: delete the registry while checks run.
// Deleting aborts them, both the real request (whether the server is silent,
// trickles its answer or stalls half-way) and any other work.
TEST (UpdateShutdown, DeletingTheRegistryAbortsTheRunningChecks)
{
    const std::string body =
        R"({"version":"2.0.0","url":"https://trnw.example/get"})" + std::string (60000, ' ');
    const struct
    {
        const char* name;
        std::function<void (LocalHttpServer&)> behave;
    } servers[] = {
        {"never answers", [] (LocalHttpServer& s) { s.neverAnswer(); }},
        {"trickles", [&] (LocalHttpServer& s) { s.trickle (body, 32, 100); }},
        {"stalls after the head", [&] (LocalHttpServer& s) { s.stallAfter (body, 10); }},
    };
    for (const auto& server : servers)
    {
        SCOPED_TRACE (server.name);
        LocalHttpServer feed;
        server.behave (feed);
        const auto url = feed.url();
        const auto request = std::make_shared<CheckProgress>();
        const auto other = std::make_shared<CheckProgress>();

        ASSERT_TRUE (UpdateCheckRegistry::getInstance()->launch (
            [url, request] (UpdateCheckControl& control)
            {
                EXPECT_FALSE (UpdateChecker::findNewerRelease (url, "1.0.0", control).has_value());
                request->sawAbort = control.isAborted();
                request->ended = true;
            }));
        ASSERT_TRUE (UpdateCheckRegistry::getInstance()->launch (waitForTheAbort (other)));
        ASSERT_TRUE (feed.waitForRequests (1, checkEndTimeoutMs));

        UpdateCheckRegistry::deleteInstance();
        EXPECT_EQ (UpdateCheckRegistry::getInstanceWithoutCreating(), nullptr);
        ASSERT_TRUE (waitFor (request->ended));
        ASSERT_TRUE (waitFor (other->ended));
        EXPECT_TRUE (request->sawAbort.load());
        EXPECT_TRUE (other->sawAbort.load());
        EXPECT_EQ (feed.getNumRequests(), 1);
    }
}

// A check that ignores the abort cannot hold up shutdown: deleting the
// registry returns without it, and the check finishes later on its own.
TEST (UpdateShutdown, ACheckThatIgnoresTheAbortDoesNotHoldUpShutdown)
{
    auto proceed = std::make_shared<std::promise<void>>();
    const auto progress = std::make_shared<CheckProgress>();
    ASSERT_TRUE (UpdateCheckRegistry::getInstance()->launch (
        [gate = proceed->get_future().share(), progress] (UpdateCheckControl&)
        {
            gate.wait();
            progress->ended = true;
        }));

    UpdateCheckRegistry::deleteInstance();
    EXPECT_EQ (UpdateCheckRegistry::getInstanceWithoutCreating(), nullptr);
    EXPECT_FALSE (progress->ended.load());

    proceed->set_value();
    EXPECT_TRUE (waitFor (progress->ended));
}

TEST (UpdateShutdown, AnAbortedCheckStartsNoRequest)
{
    LocalHttpServer server;
    server.respondWith (200, R"({"version":"2.0.0","url":"https://trnw.example/get"})");
    UpdateCheckControl control;
    control.abort();
    EXPECT_FALSE (UpdateChecker::findNewerRelease (server.url(), "1.0.0", control).has_value());
    EXPECT_EQ (server.getNumRequests(), 0);

    UpdateCheckControl running;
    EXPECT_TRUE (UpdateChecker::findNewerRelease (server.url(), "1.0.0", running).has_value());
    EXPECT_EQ (server.getNumRequests(), 1);
}
