/*
 * Runs HTTP requests on one background thread around a libcurl multi handle. Callers append
 * starts, cancels and priority changes to lists under a lock and wake the thread; each pass of its
 * loop swaps those lists out, applies them, fills free lane places, lets libcurl perform and
 * collects what ended. Outcomes go back through another locked list, which TakeFinished empties. A
 * transfer with a lane passes from the waiting list to the running map and moves the lane's
 * counters with it, while one without a lane is sent directly.
 */
#include "engine/platform/http/HttpWorker.h"

#include "engine/base/Log.h"
#include "engine/platform/http/HttpLane.h"

#include <algorithm>
#include <tuple>

namespace engine::detail {

namespace {

// How long the thread sleeps when nothing wakes it; libcurl's own time-outs still fire inside it.
constexpr int IdlePollMs = 1000;

} // namespace

HttpWorker::HttpWorker(const CurlLibrary& curl) : _curl(curl) {
    _multi = _curl.curl_multi_init();
    if (_multi == nullptr) {
        Log::Error("HttpClient: libcurl could not create a multi handle; every request will fail");
        return;
    }
    // Several requests to one server share a connection when it speaks HTTP/2.
    _curl.curl_multi_setopt(_multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    // The thread starts last, because Run uses the multi handle at once.
    _thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    // With no multi handle the constructor never started the thread, so there is nothing to wake
    // or join.
    if (_multi == nullptr) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    // The flag is set before the wake-up, so the loop finds it at the top of its next pass.
    // Without the wake-up the join could wait until the poll times out.
    Wake();
    _thread.join();
    // The thread has ended: what it held is this thread's now.
    for (auto& [id, transfer] : _running) {
        // libcurl wants every easy handle detached before it is cleaned up, and the multi handle
        // cleaned up after them, hence the order of these steps.
        _curl.curl_multi_remove_handle(_multi, transfer->easy());
    }
    _running.clear();
    _waiting.clear();
    _curl.curl_multi_cleanup(_multi);
}

void HttpWorker::Wake() {
    _curl.curl_multi_wakeup(_multi);
}

void HttpWorker::Start(std::uint64_t id, const HttpRequestOptions& options, std::string wireUrl) {
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(Order{id, options, std::move(wireUrl)});
    }
    Wake();
}

void HttpWorker::Cancel(std::uint64_t id) {
    {
        std::lock_guard lock(_mutex);
        _cancels.push_back(id);
    }
    Wake();
}

void HttpWorker::SetPriority(std::uint64_t id, int priority) {
    {
        std::lock_guard lock(_mutex);
        _priorities.emplace_back(id, priority);
    }
    Wake();
}

std::vector<HttpWorker::Finished> HttpWorker::TakeFinished() {
    std::lock_guard lock(_mutex);
    // Leaves an empty list behind, so each outcome is delivered once and the lock is held only for
    // the exchange.
    return std::exchange(_finished, {});
}

void HttpWorker::Run() {
    for (;;) {
        std::vector<Order> incoming;
        std::vector<std::uint64_t> cancels;
        std::vector<std::pair<std::uint64_t, int>> priorities;
        {
            std::lock_guard lock(_mutex);
            if (_stop) {
                return;
            }
            // Swapping keeps the lock short, so callers do not wait for libcurl work. The commands
            // must also be applied after this scope ends: HandBack locks the same mutex, which is
            // not recursive.
            incoming.swap(_incoming);
            cancels.swap(_cancels);
            priorities.swap(_priorities);
        }
        ApplyCommands(std::move(incoming), cancels, priorities);
        Admit();

        int running = 0;
        const CURLMcode performed = _curl.curl_multi_perform(_multi, &running);
        if (performed != CURLM_OK) {
            Log::Error(std::string("HttpClient: ") + _curl.curl_multi_strerror(performed));
        }
        // A place freed by a finished request goes to the next one now; perform again to send it.
        if (CollectFinished() && Admit()) {
            continue;
        }
        // A wake-up sent while no poll was running ends this one at once, so a command queued
        // during the pass does not wait for the time-out.
        _curl.curl_multi_poll(_multi, nullptr, 0, IdlePollMs, nullptr);
    }
}

// Starts go first, so a cancel or priority change taken in the same pass finds its request. If
// Start(7) and Cancel(7) arrive together, a ready transfer 7 is made, then dropped again without
// an outcome. Ids that are no longer held are ignored.
void HttpWorker::ApplyCommands(std::vector<Order> incoming, const std::vector<std::uint64_t>& cancels,
                               const std::vector<std::pair<std::uint64_t, int>>& priorities) {
    for (Order& order : incoming) {
        std::unique_ptr<HttpTransfer> transfer =
            HttpTransfer::Create(_curl, order.id, order.options, order.wireUrl);
        if (!transfer->IsReady()) {
            std::vector<std::unique_ptr<HttpTransfer>> failed;
            failed.push_back(std::move(transfer));
            HandBack(std::move(failed));
            continue;
        }
        // The id doubles as the arrival number: among equal priorities the lower id is sent first.
        transfer->sequence = order.id;
        if (HttpLane* lane = transfer->options().lane.get()) {
            lane->_waiting.fetch_add(1, std::memory_order_relaxed);
            _waiting.push_back(std::move(transfer));
        } else {
            Send(std::move(transfer));
        }
    }
    for (const std::uint64_t id : cancels) {
        if (const auto found = _running.find(id); found != _running.end()) {
            _curl.curl_multi_remove_handle(_multi, found->second->easy());
            if (HttpLane* lane = found->second->options().lane.get()) {
                // CollectFinished will not see this transfer again, so its place in the lane has
                // to be given back here.
                lane->_running.fetch_sub(1, std::memory_order_relaxed);
            }
            _running.erase(found);
            continue;
        }
        const auto waiting = std::find_if(_waiting.begin(), _waiting.end(),
                                          [id](const auto& transfer) { return transfer->id() == id; });
        // Only transfers with a lane are ever put in the waiting list, so the lane is used without
        // a null check, here and in Admit.
        if (waiting != _waiting.end()) {
            (*waiting)->options().lane->_waiting.fetch_sub(1, std::memory_order_relaxed);
            _waiting.erase(waiting);
        }
    }
    for (const auto& [id, priority] : priorities) {
        for (const auto& transfer : _waiting) {
            if (transfer->id() == id) {
                transfer->priority = priority;
            }
        }
    }
}

// Scans the whole list for the smallest (priority, sequence) pair whose lane has a free place, and
// repeats until there is none. Smaller numbers are more urgent: (0, 9) goes before (1, 4), and (1,
// 4) before (1, 6). A full lane is skipped without holding back the others. As the list is never
// sorted, a priority change only has to write the field.
bool HttpWorker::Admit() {
    bool sent = false;
    for (;;) {
        auto best = _waiting.end();
        for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
            const HttpLane& lane = *(*it)->options().lane;
            if (lane.running() >= lane.limit()) {
                continue;
            }
            if (best == _waiting.end() ||
                std::tie((*it)->priority, (*it)->sequence) < std::tie((*best)->priority, (*best)->sequence)) {
                best = it;
            }
        }
        if (best == _waiting.end()) {
            return sent;
        }
        std::unique_ptr<HttpTransfer> transfer = std::move(*best);
        _waiting.erase(best);
        HttpLane& lane = *transfer->options().lane;
        // The place is taken before Send, because Send gives it back when the handle cannot be
        // added.
        lane._waiting.fetch_sub(1, std::memory_order_relaxed);
        lane._running.fetch_add(1, std::memory_order_relaxed);
        Send(std::move(transfer));
        sent = true;
    }
}

void HttpWorker::Send(std::unique_ptr<HttpTransfer> transfer) {
    if (_curl.curl_multi_add_handle(_multi, transfer->easy()) != CURLM_OK) {
        transfer->outcome().Fail(HttpResult::NetworkError, HttpFailure::TransferFailed,
                                 "Could not start the request");
        if (HttpLane* lane = transfer->options().lane.get()) {
            lane->_running.fetch_sub(1, std::memory_order_relaxed);
        }
        std::vector<std::unique_ptr<HttpTransfer>> failed;
        failed.push_back(std::move(transfer));
        HandBack(std::move(failed));
        return;
    }
    const std::uint64_t id = transfer->id();
    _running.emplace(id, std::move(transfer));
}

bool HttpWorker::CollectFinished() {
    std::vector<std::unique_ptr<HttpTransfer>> ended;
    int left = 0;
    while (CURLMsg* message = _curl.curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message dies with remove_handle: copy what is needed first.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        void* self = nullptr;
        _curl.curl_easy_getinfo(easy, CURLINFO_PRIVATE, &self);
        // The handle's private pointer leads back to its transfer, whose id is the key in the
        // running map.
        const auto found = _running.find(static_cast<HttpTransfer*>(self)->id());
        if (found == _running.end()) {
            continue;
        }
        std::unique_ptr<HttpTransfer> transfer = std::move(found->second);
        _running.erase(found);
        _curl.curl_multi_remove_handle(_multi, easy);
        transfer->Finish(code);
        if (HttpLane* lane = transfer->options().lane.get()) {
            lane->_running.fetch_sub(1, std::memory_order_relaxed);
        }
        ended.push_back(std::move(transfer));
    }
    if (ended.empty()) {
        return false;
    }
    HandBack(std::move(ended));
    return true;
}

// Takes the lock itself, so it must be called without it. The outcomes are moved out under the
// lock and the transfers destroyed after it is released, which keeps handle clean-up from delaying
// the main thread.
void HttpWorker::HandBack(std::vector<std::unique_ptr<HttpTransfer>> ended) {
    {
        std::lock_guard lock(_mutex);
        for (auto& transfer : ended) {
            _finished.emplace_back(transfer->id(), std::move(transfer->outcome()));
        }
    }
    // The easy handles end here, on the thread that used them.
    ended.clear();
}

} // namespace engine::detail
