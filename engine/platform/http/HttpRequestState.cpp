#include "engine/platform/http/HttpRequestState.h"

namespace engine::detail {

HttpRequestState::HttpRequestState() = default;
HttpRequestState::~HttpRequestState() = default;

void HttpRequestState::Fail(HttpResult failedResult, HttpFailure reason, std::string text) {
    result = failedResult;
    failure = reason;
    error = std::move(text);
    body.clear();
    body.shrink_to_fit();
    done = true;
}

} // namespace engine::detail
