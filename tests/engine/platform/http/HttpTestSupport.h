#pragma once

#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/HttpRequest.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine::testsupport {

// Keeps test traffic on loopback whatever proxy the environment names.
inline void ClearProxyEnvironment() {
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        ::unsetenv(name);
    }
}

// Polls once per simulated frame until the request is done, bounded in wall time.
inline bool PollUntilDone(HttpClient& client, const HttpRequest& request,
                          std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        if (request.isDone() && client.pendingCallbackCount() == 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

} // namespace engine::testsupport
