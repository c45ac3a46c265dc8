/*
 * Sends a GET through the shared HTTP client, suspends the task until the request is done, then
 * checks the answer and hands it to a callback. The byte variants all end in the overload that
 * takes a FileRequest, which adds the lane, the priority and the handle DownloadQueue asks for;
 * JSON and text requests set no lane. The request handle is cleared before the result is
 * delivered, and callbacks run through Deliver, so what they throw is logged and stays out of the
 * task. An unusable answer arrives as null, nullopt or empty text.
 */
#include "core/content/NetworkManager.h"

#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/HttpRequest.h"
#include "engine/platform/http/HttpRequestOptions.h"
#include "engine/tasks/Awaitables.h"

namespace {

constexpr std::string_view OctetStream = "application/octet-stream";

engine::HttpRequestOptions OptionsFor(int timeout, std::size_t maxBody) {
    engine::HttpRequestOptions options;
    // Zero and negative values both become 0.0, the form for no time-out: -5 gives 0.0, 30 gives
    // 30.0.
    options.timeoutSeconds = timeout > 0 ? static_cast<double>(timeout) : 0.0;
    options.maxBodyBytes = maxBody;
    return options;
}

bool Failed(const engine::HttpRequest& request) {
    return request.result() != engine::HttpResult::Success;
}

// Captures only a reference to the coroutine frame's named request: HttpRequest::Wait() captures a
// shared_ptr, which GCC 12 may destroy twice when it sits in a co_await expression.
engine::WaitUntil UntilDone(const engine::HttpRequest& request) {
    // The request must be a named variable that outlives the wait, since only its address is kept.
    // Polling comes before the second look, so a request that Poll completes ends the wait in this
    // same check.
    return engine::WaitUntil([&request] {
        if (!request.isDone()) {
            engine::HttpClient::Shared().Poll();
        }
        return request.isDone();
    });
}

// Cancels a request that has not ended when its task is destroyed; nothing for one that is done.
struct CancelOnExit {
    engine::HttpRequest& request;
    ~CancelOnExit() { request.Cancel(); }
};

} // namespace

// requiredMember is a view held across the wait, so its text must outlive the task;
// GetRequestCoroutine passes a table's constant.
engine::Task NetworkManager::GetJsonCoroutine(std::string url, JsonCallback callback, int timeout,
                                              std::string_view requiredMember, std::size_t maxBodyBytes) {
    DebugManager::Log("GetRequestCoroutine: " + url);
    engine::HttpRequest request = engine::HttpClient::Shared().Get(url, OptionsFor(timeout, maxBodyBytes));
    co_await UntilDone(request);

    std::optional<nlohmann::ordered_json> json;
    if (Failed(request)) {
        DebugManager::LogError("GetRequestCoroutine -> url = " + url + "\r\n" + request.error());
    } else {
        // With the last argument false, malformed text gives a discarded value instead of an
        // exception, which the next test catches.
        auto parsed =
            nlohmann::ordered_json::parse(request.data().begin(), request.data().end(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            DebugManager::LogError("GetRequestCoroutine -> url = " + url);
            DebugManager::LogError("the answer is not a JSON object");
        } else if (!requiredMember.empty() && !parsed.contains(requiredMember)) {
            DebugManager::LogError("GetRequestCoroutine -> url = " + url);
            DebugManager::LogError("the answer has no member " + std::string(requiredMember));
        } else {
            json = std::move(parsed);
        }
    }
    request = {};
    // The pointer leads into this coroutine's frame, so a callback may use the object only until
    // it returns.
    Deliver(callback, json ? &*json : nullptr);
}

engine::Task NetworkManager::GetFileRequestCoroutine(std::string url, BytesCallback callback, int timeout,
                                                     std::size_t maxBodyBytes) {
    // Adapts the callback by dropping the missing-file flag; a 404 and a failed connection then
    // both look like nullopt.
    return GetFileResultCoroutine(
        std::move(url),
        [callback = std::move(callback)](Bytes bytes, bool) { Deliver(callback, std::move(bytes)); }, timeout,
        maxBodyBytes);
}

engine::Task NetworkManager::GetFileResultCoroutine(std::string url, FileResultCallback callback, int timeout,
                                                    std::size_t maxBodyBytes) {
    FileRequest how;
    how.maxBodyBytes = maxBodyBytes;
    return GetFileResultCoroutine(std::move(url), std::move(callback), timeout, std::move(how));
}

engine::Task NetworkManager::GetFileResultCoroutine(std::string url, FileResultCallback callback, int timeout,
                                                    FileRequest how) {
    DebugManager::Log("GetFileRequestCoroutine: " + url);
    engine::HttpRequestOptions options = OptionsFor(timeout, how.maxBodyBytes);
    options.lane = std::move(how.lane);
    options.priority = how.priority;
    engine::HttpRequest request = engine::HttpClient::Shared().Get(url, options);
    // A task torn down with its runner gives its place in the lane back at once.
    CancelOnExit cancel{request};
    // Handed over before the first wait, because DownloadQueue needs the handle to raise the
    // priority while the request still waits in its lane.
    Deliver(how.sent, request);
    co_await UntilDone(request);

    Bytes result;
    bool fileMissing = false;
    if (Failed(request)) {
        const long status = request.responseCode();
        // Only these two statuses blame the file. A 500 or a time-out leaves the flag false, and
        // DownloadQueue then probes for another server instead of trying the next one for this
        // file alone.
        fileMissing = request.isHttpError() && (status == 404 || status == 410);
        DebugManager::LogError("GetFileRequestCoroutine -> url = " + url + "\r\n" + request.error());
    } else {
        const std::optional<std::string> type = request.GetResponseHeader("Content-Type");
        // A substring match, so a label with parameters after the type passes too. An answer
        // without the header is refused and leaves result empty.
        if (type && type->find(OctetStream) != std::string::npos) {
            result = request.TakeData();
        } else {
            DebugManager::LogError("GetFileRequestCoroutine -> url = " + url + "\r\n Bad Content-Type");
        }
    }
    request = {};
    Deliver(callback, std::move(result), fileMissing);
}

engine::Task NetworkManager::GetRequestCoroutine(std::string url, TextCallback callback) {
    engine::HttpRequest request = engine::HttpClient::Shared().Get(url, OptionsFor(0, MaxTableBytes));
    co_await UntilDone(request);

    // Stays empty on failure, so a caller cannot tell a failed request from an empty body.
    std::string result;
    if (Failed(request)) {
        DebugManager::Log(request.error());
    } else {
        result = request.text();
    }
    request = {};
    Deliver(callback, std::move(result));
}
