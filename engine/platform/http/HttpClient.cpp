/*
 * Keeps track of HTTP requests on the caller's side while a worker does the transfers. Get puts a
 * request in _active and hands it to the worker; one that cannot start goes straight to _ended.
 * CollectFinishedTransfers and Cancel move states from _active to _ended, and RunCallbacks empties
 * _ended, so callbacks run from Poll or the destructor and not inside Get or Cancel. The members
 * are used without a lock, so calls belong on one thread.
 */
#include "engine/platform/http/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/platform/http/CurlLibrary.h"
#include "engine/platform/http/HttpRequestState.h"
#include "engine/platform/http/HttpUrl.h"
#include "engine/platform/http/HttpWorker.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

HttpClient::HttpClient() : HttpClient(OpenCurl) {}

HttpClient::HttpClient(CurlOpener openCurl) : _openCurl(openCurl) {}

bool HttpClient::StartWorker() {
    if (_worker == nullptr && _openCurl != nullptr) {
        std::string error;
        // The opener is taken out as it is called, so a failed open is logged once and later
        // requests fail at the return below without another try.
        const CurlLibrary* curl = std::exchange(_openCurl, nullptr)(error);
        if (curl == nullptr) {
            Log::Error(error);
            return false;
        }
        _worker = std::make_unique<detail::HttpWorker>(*curl);
    }
    return _worker != nullptr && _worker->IsAvailable();
}

HttpClient::~HttpClient() {
    // Set before the callbacks below run, so that Get neither starts a worker nor adds to _active
    // from here on.
    _closing = true;
    // The transfer thread ends first; what it still held ends here as cancelled.
    _worker.reset();
    CancelAll();
    // Callbacks may start requests; on a closing client those end at once and are run here too.
    while (!_ended.empty()) {
        RunCallbacks();
    }
}

HttpClient& HttpClient::Shared() {
    // Never deleted, so its destructor, and the callbacks that would run there, do not happen at
    // exit.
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
    } else if (!StartWorker()) {
        state->Fail(HttpResult::NetworkError, HttpFailure::TransferFailed, "HTTP client unavailable");
    } else {
        state->id = ++_nextId;
        _active.emplace(state->id, state);
        _worker->Start(state->id, state->options, *wireUrl);
        return HttpRequest(state);
    }
    _ended.push_back(state);
    return HttpRequest(state);
}

void HttpClient::Poll() {
    // Poll called from inside a callback returns here, which keeps callbacks from nesting.
    if (_polling) {
        return;
    }
    _polling = true;
    CollectFinishedTransfers();
    RunCallbacks();
    _polling = false;
}

void HttpClient::CancelAll() {
    // Cancel edits _active; work on a copy, in the order the requests were made.
    std::vector<StatePtr> running;
    for (const auto& [id, state] : _active) {
        running.push_back(state);
    }
    std::sort(running.begin(), running.end(),
              [](const StatePtr& a, const StatePtr& b) { return a->id < b->id; });
    for (const StatePtr& state : running) {
        Cancel(state);
    }
}

void HttpClient::Cancel(const StatePtr& state) {
    if (state->done) {
        return;
    }
    if (_worker != nullptr) {
        _worker->Cancel(state->id);
    }
    // An outcome the worker may still deliver for this id is dropped in CollectFinishedTransfers,
    // as the id is no longer found.
    _active.erase(state->id);
    state->Fail(HttpResult::Cancelled, HttpFailure::Cancelled, "Request cancelled");
    _ended.push_back(state);
}

void HttpClient::SetPriority(const StatePtr& state, int priority) {
    if (!state->done && _worker != nullptr) {
        state->options.priority = priority;
        _worker->SetPriority(state->id, priority);
    }
}

void HttpClient::CollectFinishedTransfers() {
    if (_worker == nullptr || _active.empty()) {
        return;
    }
    for (auto& [id, outcome] : _worker->TakeFinished()) {
        const auto found = _active.find(id);
        if (found == _active.end()) {
            continue; // cancelled meanwhile: its callback is already owed as Cancelled
        }
        // A copy, since erasing the entry would leave a reference dangling.
        const StatePtr state = found->second;
        _active.erase(found);
        state->outcome = std::move(outcome);
        state->done = true;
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
        // Taken out of the state so that what the callback captured is freed after the run, even
        // if a handle keeps the state alive.
        HttpCallback onDone = std::move(state->onDone);
        state->onDone = nullptr;
        if (!onDone) {
            continue;
        }
        // An exception passing through would skip the callbacks left in ended and leave _polling
        // set, so that later calls of Poll did nothing.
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
