#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 with an ephemeral port, serving one canned
// answer to every request, answering only when released, accepting and never
// answering, trickling its answer or stalling half-way through it.
// Connections are handled one after the other.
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
    // Sends the head of a 200 answer announcing all of `body` at once, then
    // `pieceBytes` of the body every `intervalMs` until it is sent or the
    // client goes.
    void trickle (const std::string& body, size_t pieceBytes, int intervalMs);
    // Sends the head of a 200 answer announcing all of `body` and the first
    // `bytesSent` of it, then keeps the connection open without a word.
    void stallAfter (const std::string& body, size_t bytesSent);

    juce::URL url() const;
    int getNumRequests() const;
    // True once `count` requests have been read completely.
    bool waitForRequests (int count, int timeoutMs);

private:
    enum class Mode
    {
        respond,
        hold,
        silent,
        trickle,
        stall
    };

    void serve();
    bool readRequest (int client);
    void answer (int client);
    void trickleAnswer (int client);
    std::string responseHead() const; // with the lock held
    bool sendAll (int client, const char* data, size_t size);

    int listener = -1;
    int wakePipe[2] = {-1, -1};
    int port = 0;
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable changed;
    Mode mode = Mode::respond;
    int status = 200;
    std::string body = "{}";
    size_t pieceBytes = 0;
    int intervalMs = 0;
    bool released = false;
    bool stopping = false;
    int numRequests = 0;
    std::vector<int> silentClients;
};
