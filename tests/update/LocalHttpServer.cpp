/*
 * Runs a loopback HTTP server on its own thread that takes one connection at a time, reads the
 * request head, counts it and then answers as the last setter call chose. The setters, the
 * counters and the serving thread share every field through one mutex. The condition variable
 * wakes anyone waiting for a new request, for release() or for shutdown. The pipe interrupts the
 * blocking polls in serve() and readRequest(). The destructor sets stopping, writes to the pipe
 * and joins the thread, and only then closes the connections kept open by the silent and stall
 * modes.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

LocalHttpServer::LocalHttpServer()
{
    listener = ::socket (AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads the chosen one back, and
    // it is turned into host order below.
    address.sin_port = 0;
    socklen_t length = sizeof (address);
    // If any step fails, this throws before the serving thread exists, so no thread is left
    // running against a half-built server.
    if (listener < 0 || ::bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0 ||
        ::listen (listener, 8) != 0 ||
        ::getsockname (listener, reinterpret_cast<sockaddr*> (&address), &length) != 0 ||
        ::pipe (wakePipe) != 0)
        throw std::runtime_error ("cannot start the local HTTP server");
    port = ntohs (address.sin_port);
    // The thread is started last because serve() uses the listener and the pipe from its first
    // poll.
    thread = std::thread ([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        stopping = true;
    }
    // The notify ends a wait in hold mode or between trickled pieces; the pipe write ends a poll
    // in serve() or readRequest().
    changed.notify_all();
    [[maybe_unused]] const auto written = ::write (wakePipe[1], "x", 1);
    thread.join();
    // The list is read without the lock only because the thread that adds to it has already been
    // joined.
    for (const auto client : silentClients)
        ::close (client);
    ::close (listener);
    ::close (wakePipe[0]);
    ::close (wakePipe[1]);
}

void LocalHttpServer::respondWith (int newStatus, const std::string& newBody)
{
    const std::lock_guard<std::mutex> lock (mutex);
    mode = Mode::respond;
    status = newStatus;
    body = newBody;
}

void LocalHttpServer::neverAnswer()
{
    const std::lock_guard<std::mutex> lock (mutex);
    mode = Mode::silent;
}

void LocalHttpServer::holdAnswers()
{
    const std::lock_guard<std::mutex> lock (mutex);
    mode = Mode::hold;
    // Each call starts a new hold; after release() later requests are answered at once until
    // holdAnswers() is called again.
    released = false;
}

void LocalHttpServer::release()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        released = true;
    }
    changed.notify_all();
}

void LocalHttpServer::trickle (const std::string& newBody, size_t piece, int interval)
{
    const std::lock_guard<std::mutex> lock (mutex);
    mode = Mode::trickle;
    status = 200;
    body = newBody;
    pieceBytes = piece;
    intervalMs = interval;
}

void LocalHttpServer::stallAfter (const std::string& newBody, size_t bytesSent)
{
    const std::lock_guard<std::mutex> lock (mutex);
    mode = Mode::stall;
    status = 200;
    body = newBody;
    pieceBytes = bytesSent;
}

juce::URL LocalHttpServer::url() const
{
    return juce::URL ("http://127.0.0.1:" + juce::String (port) + "/halvenor/latest.json");
}

int LocalHttpServer::getNumRequests() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return numRequests;
}

bool LocalHttpServer::waitForRequests (int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock (mutex);
    // The predicate is checked before any wait, so a count that has already been reached returns
    // true at once.
    return changed.wait_for (lock, std::chrono::milliseconds (timeoutMs),
                             [&] { return numRequests >= count; });
}

void LocalHttpServer::serve()
{
    for (;;)
    {
        pollfd fds[2] = {{listener, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        // A readable wake pipe ends the loop; the single byte is never read, so every later poll
        // also sees it.
        if (::poll (fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0)
            return;

        const auto client = ::accept (listener, nullptr, nullptr);
        if (client < 0)
            continue;
        if (!readRequest (client))
        {
            ::close (client);
            continue;
        }

        std::unique_lock<std::mutex> lock (mutex);
        // Only a request whose whole head was read is counted, and waitForRequests() is woken for
        // it.
        ++numRequests;
        changed.notify_all();
        if (mode == Mode::silent)
        {
            // The socket is kept open and unanswered until the destructor closes it.
            silentClients.push_back (client);
            continue;
        }
        if (mode == Mode::hold)
            changed.wait (lock, [this] { return released || stopping; });
        if (mode == Mode::stall)
        {
            // Content-Length announces the whole body, but only pieceBytes of it are sent; substr
            // clamps when pieceBytes is past the end.
            const auto head = responseHead() + body.substr (0, pieceBytes);
            // Sending happens without the lock so setters and waiters are not blocked behind a
            // slow client.
            lock.unlock();
            sendAll (client, head.data(), head.size());
            const std::lock_guard<std::mutex> relock (mutex);
            silentClients.push_back (client);
            continue;
        }
        const auto trickling = mode == Mode::trickle;
        lock.unlock();
        if (trickling)
            trickleAnswer (client);
        else
            answer (client);
        ::close (client);
    }
}

// Reads up to the blank line that ends the request head (a GET has no body).
bool LocalHttpServer::readRequest (int client)
{
    std::string request;
    char buffer[1024];
    // Anything after the blank line is ignored, and the wake pipe aborts a client that never
    // finishes its head.
    while (request.find ("\r\n\r\n") == std::string::npos)
    {
        pollfd fds[2] = {{client, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        if (::poll (fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0)
            return false;
        const auto got = ::recv (client, buffer, sizeof (buffer), 0);
        if (got <= 0)
            return false;
        request.append (buffer, static_cast<size_t> (got));
    }
    return true;
}

std::string LocalHttpServer::responseHead() const
{
    // The reason phrase is "OK" below 400 and "Error" otherwise, so respondWith(404, …) sends
    // "HTTP/1.1 404 Error".
    return "HTTP/1.1 " + std::to_string (status) + (status < 400 ? " OK" : " Error") +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string (body.size()) +
           "\r\nConnection: close\r\n\r\n";
}

bool LocalHttpServer::sendAll (int client, const char* data, size_t size)
{
    for (size_t sent = 0; sent < size;)
    {
        // MSG_NOSIGNAL makes a client that has gone away return an error here instead of raising
        // SIGPIPE.
        const auto n = ::send (client, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t> (n);
    }
    return true;
}

void LocalHttpServer::answer (int client)
{
    std::string response;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // The answer is copied under the lock and sent after it is released.
        response = responseHead() + body;
    }
    sendAll (client, response.data(), response.size());
}

void LocalHttpServer::trickleAnswer (int client)
{
    std::unique_lock<std::mutex> lock (mutex);
    const auto head = responseHead();
    const auto content = body;
    // A pieceBytes of 0 becomes 1 so the loop below still moves forward.
    const auto piece = std::max<size_t> (pieceBytes, 1);
    const auto interval = std::chrono::milliseconds (intervalMs);
    lock.unlock();

    if (!sendAll (client, head.data(), head.size()))
        return;
    // Each piece waits one interval first; 65536 bytes in 32-byte pieces every 100 ms take 2048
    // waits, about 205 s.
    for (size_t sent = 0; sent < content.size(); sent += piece)
    {
        lock.lock();
        // The wait ends early and returns when the destructor sets stopping.
        if (changed.wait_for (lock, interval, [this] { return stopping; }))
            return;
        lock.unlock();
        if (!sendAll (client, content.data() + sent, std::min (piece, content.size() - sent)))
            return;
    }
}
