#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 with an ephemeral port, serving one canned
// answer to every request, answering only when released, or accepting and
// never answering. Connections are handled one after the other.
class LocalHttpServer
{
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer (const LocalHttpServer&) = delete;
    LocalHttpServer& operator= (const LocalHttpServer&) = delete;

    void respondWith (int status, const std::string& body);
    // Reads requests and keeps their connections open without a word.
    void neverAnswer();
    // Answers each request only once release() is called.
    void holdAnswers();
    void release();

    juce::URL url() const;
    int getNumRequests() const;
    // True once `count` requests have been read completely.
    bool waitForRequests (int count, int timeoutMs);

private:
    enum class Mode
    {
        respond,
        hold,
        silent
    };

    void serve();
    bool readRequest (int client);
    void answer (int client);

    int listener = -1;
    int wakePipe[2] = {-1, -1};
    int port = 0;
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable changed;
    Mode mode = Mode::respond;
    int status = 200;
    std::string body = "{}";
    bool released = false;
    bool stopping = false;
    int numRequests = 0;
    std::vector<int> silentClients;
};
