#pragma once

#include "engine/platform/http/HttpCallback.h"
#include "engine/platform/http/HttpRequest.h"
#include "engine/platform/http/HttpRequestOptions.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

struct CurlLibrary;

namespace detail {
struct HttpRequestState;
class HttpWorker;
} // namespace detail

// HTTP GET over libcurl's multi interface on a transfer thread of the client's own: requests are sent
// and received there, without waiting for frames, and a request of a lane that ends hands its place to
// the next at once. Poll() on the main thread collects the requests that ended and runs their callbacks.
// The frame loop calls Shared().Poll() once a frame; a task waiting with HttpRequest::Wait() polls too.
//
// Every request started by Get ends in exactly one callback, on the main thread, from Poll (or from
// the destructor): on success, on an HTTP error status, on a network error, on a refused URL and on
// cancellation alike. The client's functions are for the main thread only.
//
// libcurl is opened, and the transfer thread started, by the first request: a client that sends nothing
// costs neither. When libcurl cannot be opened, every request fails with NetworkError/TransferFailed.
class HttpClient {
public:
    // How the client reaches libcurl: OpenCurl, or a stand-in of a test.
    using CurlOpener = const CurlLibrary* (*)(std::string& error);

    HttpClient();
    explicit HttpClient(CurlOpener openCurl);
    // Cancels what is still running and runs every callback still owed (with Cancelled for the
    // cancelled ones) before it returns.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The run-wide client. Never destroyed, so no callback runs during static destruction.
    static HttpClient& Shared();

    // Starts a GET. A URL that HttpUrl refuses (any scheme but http/https) fails at once with
    // NetworkError/InvalidUrl and sends nothing; its callback runs at the next Poll like any other.
    HttpRequest Get(std::string url, HttpRequestOptions options = {}, HttpCallback onDone = {});

    // Non-blocking. Calls made from inside a callback do nothing.
    void Poll();

    // Cancels every running request (see HttpRequest::Cancel).
    void CancelAll();

    // Requests sent or waiting in a lane whose end has not been collected yet.
    std::size_t activeCount() const { return _active.size(); }
    // Requests that ended and whose callback has not run yet.
    std::size_t pendingCallbackCount() const { return _ended.size(); }

private:
    friend class HttpRequest;
    using StatePtr = std::shared_ptr<detail::HttpRequestState>;

    void Cancel(const StatePtr& state);
    void SetPriority(const StatePtr& state, int priority);
    void CollectFinishedTransfers();
    void RunCallbacks();
    // Opens libcurl and starts the transfer thread the first time; false when they are not there.
    bool StartWorker();

    CurlOpener _openCurl = nullptr;
    std::unique_ptr<detail::HttpWorker> _worker;
    std::unordered_map<std::uint64_t, StatePtr> _active;
    std::deque<StatePtr> _ended;
    std::uint64_t _nextId = 0;
    bool _polling = false;
    bool _closing = false;
};

} // namespace engine
