#pragma once

#include <functional>

namespace engine {

class HttpRequest;

// Runs once on the main thread, from HttpClient::Poll (or the client's destructor), when a request
// has ended for any reason; the request passed in is done.
using HttpCallback = std::function<void(const HttpRequest&)>;

} // namespace engine
