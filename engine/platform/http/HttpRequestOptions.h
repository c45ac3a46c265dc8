#pragma once

#include <cstddef>

namespace engine {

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
};

} // namespace engine
