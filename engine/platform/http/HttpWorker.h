#pragma once

// Internal to the HTTP client: the transfer thread. It owns libcurl's one multi handle (connections are
// kept and reused across requests) and every transfer between Start and its end, sleeps in
// curl_multi_poll and is woken by curl_multi_wakeup when the main thread hands it work. A request that
// ends frees its lane's place at once, and the next waiting request is sent in the same pass.
//
// The main thread and the transfer thread share only what one lock guards (the hand-over lists) and the
// lanes' counters (atomics). Easy handles are made, used and ended on the transfer thread alone; the main
// thread gets each request's outcome.

#include "engine/platform/http/HttpTransfer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::detail {

class HttpWorker {
public:
    explicit HttpWorker(const CurlLibrary& curl);
    // Stops the thread and ends every transfer it holds; nothing is handed back afterwards.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    bool IsAvailable() const { return _multi != nullptr; }

    // Main thread. The easy handle is made on the transfer thread, which keeps that work off the frame.
    void Start(std::uint64_t id, const HttpRequestOptions& options, std::string wireUrl);
    void Cancel(std::uint64_t id);
    void SetPriority(std::uint64_t id, int priority);
    // How the requests that ended since the last call ended, by id, in the order they ended. The easy
    // handles stay on the transfer thread from first to last.
    using Finished = std::pair<std::uint64_t, HttpOutcome>;
    std::vector<Finished> TakeFinished();

private:
    void Run();
    struct Order {
        std::uint64_t id = 0;
        HttpRequestOptions options;
        std::string wireUrl;
    };
    void ApplyCommands(std::vector<Order> incoming, const std::vector<std::uint64_t>& cancels,
                       const std::vector<std::pair<std::uint64_t, int>>& priorities);
    // Sends the most urgent waiting requests that have a place in their lane; true when it sent any.
    bool Admit();
    void Send(std::unique_ptr<HttpTransfer> transfer);
    void HandBack(std::vector<std::unique_ptr<HttpTransfer>> ended);
    // Moves what libcurl finished to the hand-over list; true when anything ended.
    bool CollectFinished();
    void Wake();

    const CurlLibrary& _curl;
    CURLM* _multi = nullptr;

    // Guarded by _mutex.
    std::mutex _mutex;
    std::vector<Order> _incoming;
    std::vector<std::uint64_t> _cancels;
    std::vector<std::pair<std::uint64_t, int>> _priorities;
    std::vector<Finished> _finished;
    bool _stop = false;

    // Transfer thread only.
    std::unordered_map<std::uint64_t, std::unique_ptr<HttpTransfer>> _running;
    std::vector<std::unique_ptr<HttpTransfer>> _waiting;

    std::thread _thread;
};

} // namespace engine::detail
