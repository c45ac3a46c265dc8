#pragma once

#include "engine/services/LatentDelivery.h"
#include "engine/services/ServiceJournal.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

// Stand-in for the push-messaging part of the app-analytics platform: an asynchronous request of the
// device's current token and a token-received event. Answers arrive on the main loop after a latency.
// Requests and deliveries are journalled ("push_messaging.jsonl") with the token masked. Tests script
// the token, the latency, failed requests and new tokens.
class PushMessagingService {
public:
    using TokenCallback = std::function<void(const std::optional<std::string>& token)>;
    using TokenListener = std::function<void(const std::string& token)>;

    static PushMessagingService& Shared();

    PushMessagingService() = default;
    PushMessagingService(const PushMessagingService&) = delete;
    PushMessagingService& operator=(const PushMessagingService&) = delete;

    // onToken runs once, on the main loop: with the current token, or nullopt when the request failed.
    void RequestToken(TokenCallback onToken);
    // Listeners run on the main loop for every new token; the id removes the listener again.
    int AddTokenReceivedListener(TokenListener listener);
    void RemoveTokenReceivedListener(int id);

    // Scripting for tests and batch runs.
    void SetToken(std::string token);
    void SetRequestLatency(std::chrono::milliseconds latency);
    void SetRequestFails(bool fail);
    // A new token: it becomes the current one and the listeners hear it now (call on the main loop).
    void DeliverNewToken(const std::string& token);
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    ServiceJournal _journal{"push_messaging.jsonl"};
    LatentDelivery _delivery;
    mutable std::mutex _mutex;
    std::string _token;
    std::chrono::milliseconds _latency{100};
    bool _failRequests = false;
    std::map<int, TokenListener> _listeners;
    int _nextListenerId = 1;
};

} // namespace engine
