#pragma once

#include "engine/platform/http/HttpCallback.h"
#include "engine/platform/http/HttpOutcome.h"
#include "engine/platform/http/HttpRequestOptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpClient;

namespace detail {

// What a request handle and its client share. Main thread only: the transfer thread works on its own
// HttpTransfer, whose outcome is moved in here when the client collects it.
struct HttpRequestState {
    HttpRequestState();
    ~HttpRequestState();
    HttpRequestState(const HttpRequestState&) = delete;
    HttpRequestState& operator=(const HttpRequestState&) = delete;

    std::string url;
    HttpRequestOptions options;
    HttpCallback onDone;

    // The client that still owes this request its callback; null once the callback ran or the
    // client is gone.
    HttpClient* client = nullptr;
    // The transfer's key on the client's transfer thread; 0 when none was started.
    std::uint64_t id = 0;

    bool done = false;
    bool callbackRan = false;
    HttpOutcome outcome;

    // Ends the request with a failure now (a refused URL, a cancel).
    void Fail(HttpResult failedResult, HttpFailure reason, std::string text);
};

} // namespace detail
} // namespace engine
