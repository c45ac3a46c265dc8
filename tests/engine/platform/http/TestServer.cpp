/*
 * Runs an httplib server on a loopback port so that client tests talk to a real peer. The
 * constructor registers the routes, binds, then starts the accept loop on its own thread; the
 * destructor undoes this in an order that cannot block on a waiting handler. Handlers run on
 * server threads while the test reads counters, so the hit map and the release flag share one
 * mutex. Each handler counts its request before it answers or waits, so a test can see a request
 * arrive while its reply is pending.
 */
#include "tests/engine/platform/http/TestServer.h"

#include <chrono>
#include <stdexcept>

namespace engine::testsupport {

namespace {

constexpr const char* Octet = "application/octet-stream";

// Needs a route whose pattern has a capture group, since group 1 is read; std::stoull throws if
// the digits overflow.
std::size_t MatchNumber(const httplib::Request& request) {
    return static_cast<std::size_t>(std::stoull(request.matches[1].str()));
}

} // namespace

// The pattern repeats every 256 bytes, and a shorter result is a prefix of a longer one: index 37
// gives 259 % 256 = 3 whatever the size. Tests can therefore compare partial bodies with it too.
std::string TestServer::FileBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7) % 256); // zeros and high bytes included
    }
    return bytes;
}

TestServer::TestServer() {
    // Limits how long an idle kept-alive connection occupies a worker, which shutdown would
    // otherwise wait for.
    _server.set_keep_alive_timeout(1);
    AddRoutes();
    // Binding happens before the thread starts, so the port is known once construction ends and a
    // failure throws with no thread to join.
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("test server: no port on 127.0.0.1");
    }
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() before the accept loop runs would be lost.
    for (int i = 0; i < 2000 && !_server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TestServer::~TestServer() {
    // Handlers asleep in InterruptibleWait must wake first, or the join could last as long as
    // their remaining wait.
    ReleaseHanging();
    _server.stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

std::string TestServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

int TestServer::Hits(const std::string& path) const {
    std::lock_guard lock(_mutex);
    const auto found = _hits.find(path);
    // A path never requested reads as 0 and is not added to the map.
    return found == _hits.end() ? 0 : found->second;
}

int TestServer::TotalHits() const {
    std::lock_guard lock(_mutex);
    int total = 0;
    for (const auto& [path, count] : _hits) {
        total += count;
    }
    return total;
}

void TestServer::ReleaseHanging() {
    {
        std::lock_guard lock(_mutex);
        _released = true;
    }
    _wake.notify_all();
}

void TestServer::Count(const httplib::Request& request) {
    std::lock_guard lock(_mutex);
    // Parametrised routes count per concrete path, so /sized/10 and /sized/20 have separate
    // entries.
    ++_hits[request.path];
}

void TestServer::InterruptibleWait(int ms) {
    std::unique_lock lock(_mutex);
    // The wait gives up the mutex, so counting goes on meanwhile. The predicate covers spurious
    // wakeups and a release that came before the wait; the flag is never cleared, so later waits
    // return at once.
    _wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return _released; });
}

void TestServer::AddRoutes() {
    using httplib::Request;
    using httplib::Response;

    _server.Get("/text", [this](const Request& q, Response& r) {
        Count(q);
        r.set_content("hello, world", "text/plain; charset=utf-8");
    });
    _server.Get("/json", [this](const Request& q, Response& r) {
        Count(q);
        r.set_content(R"({"name":"Pictures","version":3})", "application/json");
    });
    _server.Get("/file", [this](const Request& q, Response& r) {
        Count(q);
        r.set_header("X-Content-Server", "test");
        r.set_content(FileBytes(1000), Octet);
    });
    _server.Get("/octet-param", [this](const Request& q, Response& r) {
        Count(q);
        r.set_content(FileBytes(64), "application/octet-stream; charset=binary");
    });
    _server.Get("/wrong-type", [this](const Request& q, Response& r) {
        Count(q);
        r.set_content(FileBytes(64), "text/html");
    });
    _server.Get(R"(/status/(\d+))", [this](const Request& q, Response& r) {
        Count(q);
        r.status = static_cast<int>(MatchNumber(q));
        r.set_content("<html>error " + q.matches[1].str() + "</html>", "text/html");
    });
    _server.Get("/hang", [this](const Request& q, Response& r) {
        Count(q);
        InterruptibleWait(5000);
        r.set_content("late", "text/plain");
    });
    _server.Get(R"(/delayed/(\d+))", [this](const Request& q, Response& r) {
        Count(q);
        InterruptibleWait(static_cast<int>(MatchNumber(q)));
        r.set_content("done", "text/plain");
    });
    _server.Get("/slow", [this](const Request& q, Response& r) {
        Count(q);
        // The offset is the number of body bytes already sent: calls at 0, 100 and so on to 900
        // each wait and send 100, and the call at 1000 ends the body.
        r.set_chunked_content_provider(Octet, [this](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= 1000) {
                sink.done();
                return true;
            }
            InterruptibleWait(30);
            const std::string chunk = FileBytes(1000).substr(offset, 100);
            return sink.write(chunk.data(), chunk.size());
        });
    });
    _server.Get("/cut", [this](const Request& q, Response& r) {
        Count(q);
        r.set_content_provider(1000, Octet, [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) {
                return false; // closes the connection with 900 bytes still announced
            }
            const std::string part = FileBytes(100);
            return sink.write(part.data(), part.size());
        });
    });
    _server.Get(R"(/sized/(\d+))", [this](const Request& q, Response& r) {
        Count(q);
        r.set_content(FileBytes(MatchNumber(q)), Octet);
    });
    _server.Get(R"(/stream/(\d+))", [this](const Request& q, Response& r) {
        Count(q);
        const std::size_t total = MatchNumber(q);
        // The provider runs after the handler has returned, so total is captured by value. For
        // 100000 it sends 65536 bytes, then 34464.
        r.set_chunked_content_provider(Octet, [this, total](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
                sink.done();
                return true;
            }
            const std::string chunk(std::min<std::size_t>(64 * 1024, total - offset), 'z');
            if (!sink.write(chunk.data(), chunk.size())) {
                return false;
            }
            // Counted only after a successful write, so a chunk refused by a closed connection is
            // left out.
            _streamedBytes += chunk.size();
            return true;
        });
    });
    _server.Get("/redirect", [this](const Request& q, Response& r) {
        Count(q);
        r.set_redirect("/text");
    });
    _server.Get("/redirect-file", [this](const Request& q, Response& r) {
        Count(q);
        // Only the Location header carries this URL; the server does not open the file.
        r.set_redirect("file:///etc/hostname");
    });
    _server.Get("/dup-header", [this](const Request& q, Response& r) {
        Count(q);
        r.headers.emplace("X-Multi", "a");
        r.headers.emplace("X-Multi", "b");
        r.set_content("ok", "text/plain");
    });
    _server.Get("/with space", [this](const Request& q, Response& r) {
        Count(q);
        r.set_content("spaced", "text/plain");
    });
}

} // namespace engine::testsupport
