/*
 * Answers token requests from scripted state and passes new tokens to registered listeners. A
 * request takes its answer and latency under the mutex, journals them, then hands the callback to
 * the delayed delivery. DeliverNewToken skips that delay and calls the listeners directly.
 */
#include "engine/services/PushMessagingService.h"

#include "engine/services/SecretMask.h"

#include <vector>

namespace engine {

PushMessagingService& PushMessagingService::Shared() {
    static PushMessagingService service;
    return service;
}

void PushMessagingService::RequestToken(TokenCallback onToken) {
    std::optional<std::string> answer;
    std::chrono::milliseconds latency;
    {
        std::lock_guard lock(_mutex);
        // The outcome is fixed here, so a SetToken made while the answer is under way does not
        // alter it. A token that was never set is answered as an empty string, not as nullopt.
        if (!_failRequests) {
            answer = _token;
        }
        latency = _latency;
    }
    nlohmann::json record{{"call", "request_token"}};
    record["answer"] = answer ? nlohmann::json(MaskSecret(*answer)) : nlohmann::json("failed");
    _journal.Append(std::move(record));
    if (!onToken) {
        return;
    }
    _delivery.Post(latency, [onToken = std::move(onToken), answer = std::move(answer)] { onToken(answer); });
}

int PushMessagingService::AddTokenReceivedListener(TokenListener listener) {
    std::lock_guard lock(_mutex);
    const int id = _nextListenerId++;
    _listeners.emplace(id, std::move(listener));
    return id;
}

void PushMessagingService::RemoveTokenReceivedListener(int id) {
    std::lock_guard lock(_mutex);
    _listeners.erase(id);
}

void PushMessagingService::SetToken(std::string token) {
    std::lock_guard lock(_mutex);
    _token = std::move(token);
}

void PushMessagingService::SetRequestLatency(std::chrono::milliseconds latency) {
    std::lock_guard lock(_mutex);
    _latency = latency;
}

void PushMessagingService::SetRequestFails(bool fail) {
    std::lock_guard lock(_mutex);
    _failRequests = fail;
}

void PushMessagingService::DeliverNewToken(const std::string& token) {
    std::vector<TokenListener> listeners;
    {
        std::lock_guard lock(_mutex);
        _token = token;
        // Ids only grow between resets and the map is ordered by id, so listeners hear the token
        // in the order they were added. Working from a copy also means that one removed during the
        // round is still called in it.
        for (const auto& [id, listener] : _listeners) {
            listeners.push_back(listener);
        }
    }
    _journal.Append({{"event", "token_received"}, {"token", MaskSecret(token)}});
    // Outside the lock: a listener may remove itself or add another.
    for (const TokenListener& listener : listeners) {
        if (listener) {
            listener(token);
        }
    }
}

void PushMessagingService::Reset() {
    _delivery.CancelAll();
    std::lock_guard lock(_mutex);
    _token.clear();
    _latency = std::chrono::milliseconds{100};
    _failRequests = false;
    _listeners.clear();
    // Numbering starts over, so an id obtained before Reset may name a different listener
    // afterwards.
    _nextListenerId = 1;
    _journal.Clear();
}

} // namespace engine
