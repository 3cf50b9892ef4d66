#include "LocalHttpServer.h"
#include "UpdateTestSupport.h"
#include "update/UpdateChecker.h"

#include <gtest/gtest.h>

#include <atomic>

// A request stuck on a server that never answers would keep its thread busy
// for the whole connection time-out; shutdown must stop it instead.
TEST (UpdateShutdown, AbortEndsAChecksStuckOnASilentServer)
{
    LocalHttpServer server;
    server.neverAnswer();
    DesktopComponent editor;
    auto& registry = *UpdateCheckRegistry::getInstance();

    UpdateChecker::checkForUpdates (server.url(), "1.0.0", &editor);
    UpdateChecker::checkForUpdates (server.url(), "1.0.0", &editor);
    ASSERT_TRUE (server.waitForRequests (2, checkEndTimeoutMs));
    EXPECT_EQ (registry.getNumRunning(), 2);

    EXPECT_EQ (registry.abortAll (UpdateCheckRegistry::shutdownWaitMs), 0);
    EXPECT_EQ (registry.getNumRunning(), 0);
    dispatchPendingMessages();
    EXPECT_TRUE (popupsIn (editor).empty());
}

// What the framework's shutdown does: delete the registry while a check hangs.
TEST (UpdateShutdown, DeletingTheRegistryWaitsForTheAbortedChecks)
{
    LocalHttpServer server;
    server.neverAnswer();
    auto ended = std::make_shared<std::atomic<bool>> (false);
    const auto url = server.url();

    ASSERT_TRUE (UpdateCheckRegistry::getInstance()->launch (
        [url, ended] (UpdateCheckControl& control)
        {
            EXPECT_FALSE (UpdateChecker::findNewerRelease (url, "1.0.0", control).has_value());
            ended->store (true);
        }));
    ASSERT_TRUE (server.waitForRequests (1, checkEndTimeoutMs));

    UpdateCheckRegistry::deleteInstance();
    EXPECT_TRUE (ended->load());
    EXPECT_EQ (UpdateCheckRegistry::getInstanceWithoutCreating(), nullptr);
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
