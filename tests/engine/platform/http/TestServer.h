#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine::testsupport {

// A real HTTP server on 127.0.0.1 and a free port, in its own thread, for the length of a test.
// Routes:
//   /text /json /file               text/plain, application/json, 1000 bytes application/octet-stream
//   /octet-param                    octet bytes with "application/octet-stream; charset=binary"
//   /wrong-type                     binary bytes labelled text/html
//   /status/<n>                     status n with an error page
//   /hang                           answers only when released (or after 5 s)
//   /delayed/<ms>                   answers "done" after ms milliseconds
//   /slow                           1000 bytes in 10 chunks, 30 ms apart
//   /cut                            announces 1000 bytes, sends 100, closes
//   /sized/<n>                      n bytes with a Content-Length
//   /stream/<n>                     n bytes chunked (no length); streamedBytes() counts what left
//   /redirect /redirect-file        302 to /text, 302 to a file:// URL
//   /dup-header                     "X-Multi" twice
//   "/with space"                   "spaced"
class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return _port; }
    std::string Url(std::string_view path) const;
    // Requests that reached a path (as the server decoded it).
    int Hits(const std::string& path) const;
    int TotalHits() const;
    std::size_t streamedBytes() const { return _streamedBytes.load(); }
    // Lets every /hang request answer.
    void ReleaseHanging();

    static std::string FileBytes(std::size_t size);

private:
    void AddRoutes();
    void Count(const httplib::Request& request);
    // Sleeps up to `ms`, or less once the server is told to release.
    void InterruptibleWait(int ms);

    httplib::Server _server;
    std::thread _thread;
    int _port = -1;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _released = false;
    std::map<std::string, int> _hits;
    std::atomic<std::size_t> _streamedBytes{0};
};

} // namespace engine::testsupport
