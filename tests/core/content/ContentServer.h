#pragma once

#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A content server on 127.0.0.1 and a free port, in its own thread: answers every path from a table
// that the test fills, can be taken down (503 for everything), and records what it was asked.
class ContentServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string type = "application/octet-stream";
        int delayMs = 0;
        // Sent without a Content-Length, the end of the body marked only by closing the connection, as a
        // flaky CDN or a captive portal may answer. A body cut there reads as complete to the client.
        bool noLength = false;
        // With noLength: this many bytes of 'x' are streamed in place of body (a body too large to hold).
        std::size_t streamBytes = 0;
    };

    ContentServer();
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void Set(const std::string& path, Reply reply);
    void SetFile(const std::string& path, std::string bytes) { Set(path, Reply{200, std::move(bytes)}); }
    void SetJson(const std::string& path, std::string json) {
        Set(path, Reply{200, std::move(json), "application/json"});
    }
    void SetDown(bool down);

    int Hits(const std::string& path) const;
    int TotalHits() const;
    // The most requests that were being answered at the same moment.
    int MaxConcurrent() const;
    // Paths in the order their requests arrived.
    std::vector<std::string> Arrivals() const;
    // Body bytes of the path's answers that the client took (a streamed answer stops when it hangs up).
    std::size_t BytesSent(const std::string& path) const;

private:
    void Stream(const std::string& path, Reply reply, httplib::Response& response);

    httplib::Server _server;
    std::thread _thread;
    int _port = -1;
    mutable std::mutex _mutex;
    std::map<std::string, Reply> _replies;
    std::map<std::string, int> _hits;
    std::vector<std::string> _arrivals;
    std::map<std::string, std::size_t> _sent;
    bool _down = false;
    int _concurrent = 0;
    int _maxConcurrent = 0;
};
