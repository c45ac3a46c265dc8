#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class HttpLane;

// Bodies above this fail unless a request asks for more: large enough for any content file, small
// enough that a broken or hostile server cannot make the game allocate without bound.
inline constexpr std::size_t DefaultMaxHttpBodyBytes = std::size_t{64} * 1024 * 1024;

struct HttpRequestOptions {
    // Limit for the whole transfer, connecting included. 0, a negative value or NaN means none.
    double timeoutSeconds = 0.0;
    // A body longer than this aborts the transfer and fails as HttpResult::NetworkError
    // (HttpFailure::BodyTooLarge). A body of exactly this length is accepted.
    std::size_t maxBodyBytes = DefaultMaxHttpBodyBytes;
    // Redirects are followed up to this count, to http and https only.
    int maxRedirects = 10;
    // When set, the request waits for a place in the lane before it is sent; priority orders the waiting
    // requests of a lane (lower first), and HttpRequest::SetPriority changes it while it waits.
    std::shared_ptr<HttpLane> lane;
    int priority = 0;
};

} // namespace engine
