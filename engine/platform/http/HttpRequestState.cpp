/*
 * Ends a request early on the main thread, filling the outcome before done makes it readable as
 * final.
 */
#include "engine/platform/http/HttpRequestState.h"

namespace engine::detail {

HttpRequestState::HttpRequestState() = default;
HttpRequestState::~HttpRequestState() = default;

void HttpRequestState::Fail(HttpResult failedResult, HttpFailure reason, std::string text) {
    outcome.Fail(failedResult, reason, std::move(text));
    done = true;
}

} // namespace engine::detail
