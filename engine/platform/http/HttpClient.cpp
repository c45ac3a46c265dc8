#include "engine/platform/http/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/platform/http/HttpRequestState.h"
#include "engine/platform/http/HttpTransfer.h"
#include "engine/platform/http/HttpUrl.h"

#include <algorithm>
#include <exception>
#include <mutex>

namespace engine {

namespace {

CURLM* AsMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("HttpClient: libcurl failed to initialise");
        }
    });
}

} // namespace

HttpClient::HttpClient() {
    InitCurlOnce();
    _multi = curl_multi_init();
    if (_multi == nullptr) {
        Log::Error("HttpClient: libcurl could not create a multi handle; every request will fail");
    }
}

HttpClient::~HttpClient() {
    _closing = true;
    CancelAll();
    // Callbacks may start requests; on a closing client those end at once and are run here too.
    while (!_ended.empty()) {
        RunCallbacks();
    }
    if (_multi != nullptr) {
        curl_multi_cleanup(AsMulti(_multi));
    }
}

HttpClient& HttpClient::Shared() {
    static HttpClient* shared = new HttpClient();
    return *shared;
}

HttpRequest HttpClient::Get(std::string url, HttpRequestOptions options, HttpCallback onDone) {
    auto state = std::make_shared<detail::HttpRequestState>();
    state->url = std::move(url);
    state->options = options;
    state->onDone = std::move(onDone);
    state->client = this;

    const std::optional<std::string> wireUrl = HttpUrl::Normalize(state->url);
    if (!wireUrl) {
        state->Fail(HttpResult::NetworkError, HttpFailure::InvalidUrl,
                    "Refused URL: only http and https URLs are requested");
    } else if (_closing) {
        state->Fail(HttpResult::Cancelled, HttpFailure::Cancelled, "Request cancelled");
    } else if (_multi == nullptr) {
        state->Fail(HttpResult::NetworkError, HttpFailure::TransferFailed, "HTTP client unavailable");
    } else {
        state->transfer = detail::HttpTransfer::Create(*state, *wireUrl);
        if (state->transfer == nullptr ||
            curl_multi_add_handle(AsMulti(_multi), state->transfer->easy()) != CURLM_OK) {
            state->transfer.reset();
            state->Fail(HttpResult::NetworkError, HttpFailure::TransferFailed, "Could not start the request");
        }
    }

    if (state->transfer != nullptr) {
        _active.push_back(state);
    } else {
        _ended.push_back(state);
    }
    return HttpRequest(state);
}

void HttpClient::Poll() {
    if (_polling) {
        return;
    }
    _polling = true;
    CollectFinishedTransfers();
    RunCallbacks();
    _polling = false;
}

void HttpClient::CancelAll() {
    // Cancel edits _active; work on a copy.
    const std::vector<StatePtr> running = _active;
    for (const StatePtr& state : running) {
        Cancel(state);
    }
}

void HttpClient::Cancel(const StatePtr& state) {
    if (state->done) {
        return;
    }
    Detach(state);
    state->Fail(HttpResult::Cancelled, HttpFailure::Cancelled, "Request cancelled");
    _ended.push_back(state);
}

void HttpClient::Detach(const StatePtr& state) {
    if (state->transfer != nullptr) {
        curl_multi_remove_handle(AsMulti(_multi), state->transfer->easy());
        state->transfer.reset();
    }
    std::erase(_active, state);
}

void HttpClient::CollectFinishedTransfers() {
    if (_multi == nullptr || _active.empty()) {
        return;
    }
    int running = 0;
    const CURLMcode performed = curl_multi_perform(AsMulti(_multi), &running);
    if (performed != CURLM_OK) {
        Log::Error(std::string("HttpClient: ") + curl_multi_strerror(performed));
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(AsMulti(_multi), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message dies with remove_handle: copy what is needed first.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        const auto found = std::find_if(_active.begin(), _active.end(), [easy](const StatePtr& state) {
            return state->transfer != nullptr && state->transfer->easy() == easy;
        });
        if (found == _active.end()) {
            continue;
        }
        const StatePtr state = *found;
        state->transfer->Finish(code);
        Detach(state);
        _ended.push_back(state);
    }
}

void HttpClient::RunCallbacks() {
    // Requests that end while these callbacks run wait for the next Poll.
    std::deque<StatePtr> ended;
    ended.swap(_ended);
    for (const StatePtr& state : ended) {
        if (state->callbackRan) {
            continue;
        }
        state->callbackRan = true;
        state->client = nullptr;
        HttpCallback onDone = std::move(state->onDone);
        state->onDone = nullptr;
        if (!onDone) {
            continue;
        }
        try {
            onDone(HttpRequest(state));
        } catch (const std::exception& error) {
            Log::Exception(std::string("HttpClient: a request callback threw: ") + error.what());
        } catch (...) {
            Log::Exception("HttpClient: a request callback threw");
        }
    }
}

} // namespace engine
