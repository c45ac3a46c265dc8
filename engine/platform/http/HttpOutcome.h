#pragma once

#include "engine/platform/http/HttpHeaders.h"
#include "engine/platform/http/HttpResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

// How one request ended: made by its transfer on the transfer thread, moved into the request's state on
// the main thread.
struct HttpOutcome {
    HttpResult result = HttpResult::InProgress;
    HttpFailure failure = HttpFailure::None;
    long responseCode = 0;
    std::string error;
    std::vector<std::uint8_t> body;
    HttpHeaders headers;
    // The last status line received, e.g. "HTTP/1.1 404 Not Found".
    std::string statusLine;

    // A failure: the body is dropped so a partial one is never mistaken for the whole.
    void Fail(HttpResult failedResult, HttpFailure reason, std::string text) {
        result = failedResult;
        failure = reason;
        error = std::move(text);
        body.clear();
        body.shrink_to_fit();
    }
};

} // namespace engine::detail
