/*
 * Reads and steers a request through the state it shares with its client. Accessors take their
 * answer from that state, or from fixed fallbacks when the handle is empty; body and headers also
 * stay hidden until the request is done. Cancel, SetPriority and Wait go back to the client, which
 * must still be set in the state.
 */
#include "engine/platform/http/HttpRequest.h"

#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/HttpRequestState.h"

#include <utility>

namespace engine {

namespace {

// The accessors return references, so their fallbacks are statics that outlive the call.
const std::string& EmptyText() {
    static const std::string text;
    return text;
}

const std::string& NoRequestText() {
    static const std::string text = "No request";
    return text;
}

const std::vector<std::uint8_t>& EmptyBytes() {
    static const std::vector<std::uint8_t> bytes;
    return bytes;
}

const HttpHeaders& EmptyHeaders() {
    static const HttpHeaders headers;
    return headers;
}

} // namespace

bool HttpRequest::isDone() const {
    return _state == nullptr || _state->done;
}

HttpResult HttpRequest::result() const {
    return _state != nullptr ? _state->outcome.result : HttpResult::NetworkError;
}

HttpFailure HttpRequest::failure() const {
    return _state != nullptr ? _state->outcome.failure : HttpFailure::InvalidUrl;
}

long HttpRequest::responseCode() const {
    return _state != nullptr ? _state->outcome.responseCode : 0;
}

const std::string& HttpRequest::error() const {
    return _state != nullptr ? _state->outcome.error : NoRequestText();
}

const std::string& HttpRequest::url() const {
    return _state != nullptr ? _state->url : EmptyText();
}

const std::vector<std::uint8_t>& HttpRequest::data() const {
    return _state != nullptr && _state->done ? _state->outcome.body : EmptyBytes();
}

std::string HttpRequest::text() const {
    const std::vector<std::uint8_t>& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> HttpRequest::TakeData() {
    if (_state == nullptr || !_state->done) {
        return {};
    }
    // The exchange leaves an empty vector in the shared state, so each copy of this handle sees
    // the body gone.
    return std::exchange(_state->outcome.body, {});
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
    if (_state == nullptr || !_state->done) {
        return std::nullopt;
    }
    return _state->outcome.headers.Get(name);
}

const HttpHeaders& HttpRequest::responseHeaders() const {
    return _state != nullptr && _state->done ? _state->outcome.headers : EmptyHeaders();
}

void HttpRequest::Cancel() const {
    // The client pointer is null once the client is gone, so a handle that outlives it does
    // nothing here.
    if (_state != nullptr && !_state->done && _state->client != nullptr) {
        _state->client->Cancel(_state);
    }
}

void HttpRequest::SetPriority(int priority) const {
    if (_state != nullptr && !_state->done && _state->client != nullptr) {
        _state->client->SetPriority(_state, priority);
    }
}

WaitUntil HttpRequest::Wait() const {
    // The lambda holds its own share of the state, so the wait goes on even if this handle is
    // destroyed first.
    return WaitUntil([state = _state] {
        if (state == nullptr) {
            return true;
        }
        // This tests callbackRan rather than done: a cancelled request is done at once but still
        // needs a Poll to run its callback.
        if (!state->callbackRan && state->client != nullptr) {
            state->client->Poll();
        }
        // Read after Poll, so a request collected by that very call ends the wait without another
        // frame.
        return state->done;
    });
}

} // namespace engine
