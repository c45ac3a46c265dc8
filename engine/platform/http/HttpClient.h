#pragma once

#include "engine/platform/http/HttpCallback.h"
#include "engine/platform/http/HttpRequest.h"
#include "engine/platform/http/HttpRequestOptions.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
struct HttpRequestState;
}

// HTTP GET over libcurl's multi interface, driven from the main thread: Poll() moves every transfer
// as far as it can without blocking, then runs the callbacks of requests that ended. The frame loop
// calls Shared().Poll() once a frame; a task waiting with HttpRequest::Wait() polls as well.
//
// Every request started by Get ends in exactly one callback, on the main thread, from Poll (or from
// the destructor): on success, on an HTTP error status, on a network error, on a refused URL and on
// cancellation alike. Not thread-safe: use one client from the main thread only.
class HttpClient {
public:
    HttpClient();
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

    // Transfers still running.
    std::size_t activeCount() const { return _active.size(); }
    // Requests that ended and whose callback has not run yet.
    std::size_t pendingCallbackCount() const { return _ended.size(); }

private:
    friend class HttpRequest;
    using StatePtr = std::shared_ptr<detail::HttpRequestState>;

    void Cancel(const StatePtr& state);
    void Detach(const StatePtr& state);
    void CollectFinishedTransfers();
    void RunCallbacks();

    void* _multi = nullptr; // CURLM*
    std::vector<StatePtr> _active;
    std::deque<StatePtr> _ended;
    bool _polling = false;
    bool _closing = false;
};

} // namespace engine
