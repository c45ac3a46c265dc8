/*
 * Runs an HTTP server on its own thread and answers requests from a table that tests may change
 * while it runs. The request handler records the hit and copies the reply under the mutex, then
 * waits and answers without holding it. Fixed bodies go out with their length, while replies
 * marked noLength are produced in pieces by a content provider. The counters share that one mutex
 * because the test thread reads them while server threads write them.
 */
#include "tests/core/content/ContentServer.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

ContentServer::ContentServer() {
    _server.set_keep_alive_timeout(1);
    // Connections are kept for many requests, as a CDN keeps them; the default closes every fifth.
    _server.set_keep_alive_max_count(100000);
    // Headers and body go out as separate writes: without this, delayed ACKs stall every small answer.
    _server.set_tcp_nodelay(true);
    _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        bool found = false;
        {
            // The lock covers the bookkeeping and the copy of the reply. Holding it through the
            // delay below would make slow answers block the other requests.
            std::lock_guard lock(_mutex);
            ++_hits[request.path];
            _arrivals.push_back(request.path);
            _maxConcurrent = std::max(_maxConcurrent, ++_concurrent);
            // Being down outranks the table, but the request has already been counted, so tests
            // can see that a dead server was tried.
            if (_down) {
                reply = Reply{503, "down", "text/plain"};
                found = true;
            } else if (auto entry = _replies.find(request.path); entry != _replies.end()) {
                reply = entry->second;
                found = true;
            }
        }
        if (!found) {
            reply = Reply{404, "not found", "text/plain"};
        }
        if (reply.delayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        }
        response.status = reply.status;
        if (reply.noLength) {
            Stream(request.path, std::move(reply), response);
        } else {
            response.set_content(reply.body, reply.type);
            std::lock_guard lock(_mutex);
            _sent[request.path] += reply.body.size();
        }
        std::lock_guard lock(_mutex);
        --_concurrent;
    });
    // The port is bound before the thread starts, so Base() is valid as soon as the constructor
    // returns.
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("content server: no port on 127.0.0.1");
    }
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // Waits up to 2000 steps of 1 ms for the server thread to start listening.
    for (int i = 0; i < 2000 && !_server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ContentServer::~ContentServer() {
    // Stopping makes the listen call return. Joining first would wait forever.
    _server.stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void ContentServer::Set(const std::string& path, Reply reply) {
    std::lock_guard lock(_mutex);
    // Replaces an earlier reply for the path. A request already being answered keeps the copy it
    // took.
    _replies[path] = std::move(reply);
}

void ContentServer::SetDown(bool down) {
    std::lock_guard lock(_mutex);
    _down = down;
}

int ContentServer::Hits(const std::string& path) const {
    std::lock_guard lock(_mutex);
    const auto found = _hits.find(path);
    return found == _hits.end() ? 0 : found->second;
}

int ContentServer::TotalHits() const {
    std::lock_guard lock(_mutex);
    int total = 0;
    for (const auto& [path, count] : _hits) {
        total += count;
    }
    return total;
}

void ContentServer::Stream(const std::string& path, Reply reply, httplib::Response& response) {
    // The provider is called after this function has returned, so the body has to live in shared
    // ownership with the lambda.
    auto body = std::make_shared<std::string>(std::move(reply.body));
    const bool generated = reply.streamBytes > 0;
    const std::size_t total = generated ? reply.streamBytes : body->size();
    response.set_content_provider(
        reply.type, [this, path, body, total, generated](std::size_t offset, httplib::DataSink& sink) {
            constexpr std::size_t Piece = 64 * 1024;
            // Reached at once for an empty body. A 200 KiB body takes pieces of 64, 64, 64 and 8
            // KiB, and the fifth call ends it.
            if (offset >= total) {
                sink.done();
                return true;
            }
            const std::size_t count = std::min(Piece, total - offset);
            const bool written = generated ? sink.write(std::string(count, 'x').data(), count)
                                           : sink.write(body->data() + offset, count);
            // Only pieces the sink accepted are counted. Returning false when the client has gone
            // cancels the rest of the answer.
            if (written) {
                std::lock_guard lock(_mutex);
                _sent[path] += count;
            }
            return written;
        });
}

std::vector<std::string> ContentServer::Arrivals() const {
    std::lock_guard lock(_mutex);
    return _arrivals;
}

std::size_t ContentServer::BytesSent(const std::string& path) const {
    std::lock_guard lock(_mutex);
    // Looks the path up without operator[], which would insert an entry and is not available in a
    // const method.
    const auto found = _sent.find(path);
    return found == _sent.end() ? 0 : found->second;
}

int ContentServer::MaxConcurrent() const {
    std::lock_guard lock(_mutex);
    return _maxConcurrent;
}
