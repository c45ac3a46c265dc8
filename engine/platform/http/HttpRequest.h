#pragma once

#include "engine/platform/http/HttpHeaders.h"
#include "engine/platform/http/HttpResult.h"
#include "engine/tasks/Awaitables.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct HttpRequestState;
}

// A handle on one GET started by HttpClient::Get. Copies share the request; dropping every handle does
// not cancel it (its callback still runs). Main thread only.
//
// The outcome fields are final once isDone() reads true. A request is done when its transfer ended in
// HttpClient::Poll, at once when Get refused its URL, and at once when cancelled; the callback always
// runs later, from Poll. An empty (default) handle reads as done with a NetworkError and empty data.
class HttpRequest {
public:
    HttpRequest() = default;

    bool IsValid() const { return _state != nullptr; }
    bool isDone() const;
    HttpResult result() const;
    HttpFailure failure() const;
    bool isNetworkError() const { return result() == HttpResult::NetworkError; }
    bool isHttpError() const { return result() == HttpResult::HttpError; }
    // The last answer's status, 0 when no answer arrived. Also set for a body cut short or over its
    // cap, which still count as network errors.
    long responseCode() const;
    // Empty on success; a short reason otherwise ("Request timeout", "HTTP/1.1 404 Not Found", ...).
    const std::string& error() const;
    // The URL as given to Get.
    const std::string& url() const;

    // The body, kept for Success and HttpError, empty for every other result (a partial body is
    // dropped). text() is the same bytes, unconverted.
    const std::vector<std::uint8_t>& data() const;
    std::string text() const;
    // Moves the body out (large files); later calls of data() see it empty.
    std::vector<std::uint8_t> TakeData();

    // Case-insensitive; repeated fields are joined with ", "; nullopt when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const HttpHeaders& responseHeaders() const;

    // Aborts the transfer now: the request reads as done with HttpResult::Cancelled and its callback
    // runs (with Cancelled) at the next Poll. Nothing happens when it is already done.
    void Cancel() const;
    // A request waiting in a lane takes its turn by this priority from now on (lower first); nothing
    // changes for one already sent or done.
    void SetPriority(int priority) const;

    // For a frame-stepped task: `co_await request.Wait();` resumes once the request is done. The wait
    // polls the request's client each frame until the callback has run, so it also works when no
    // frame hook polls the client.
    WaitUntil Wait() const;

    friend bool operator==(const HttpRequest& a, const HttpRequest& b) { return a._state == b._state; }

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<detail::HttpRequestState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::HttpRequestState> _state;
};

} // namespace engine
