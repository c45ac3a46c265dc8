#pragma once

#include <string_view>

namespace engine {

// How a request ended, in the terms callers branch on: a network-type failure (nothing usable
// arrived) against an answer whose status says it failed.
enum class HttpResult {
    InProgress,
    Success,
    // No complete answer: bad URL, no connection, time-out, body over its cap, body cut short.
    NetworkError,
    // A complete answer with status 400 or above; its body (the error page) is kept.
    HttpError,
    // Cancelled by the caller or by the client's destruction.
    Cancelled,
};

// The reason behind a result, for logs and tests.
enum class HttpFailure {
    None,
    InvalidUrl,
    ConnectionFailed,
    Timeout,
    BodyTooLarge,
    TransferFailed,
    HttpStatus,
    Cancelled,
};

std::string_view HttpResultName(HttpResult result);
std::string_view HttpFailureName(HttpFailure failure);

} // namespace engine
