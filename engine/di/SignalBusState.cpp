#include "engine/di/SignalBusState.h"

#include <algorithm>

namespace engine::detail {

namespace {

auto LowerBound(std::vector<std::unique_ptr<SignalSubscriber>>& subscribers, std::uint64_t id) {
    // Ids grow with every subscription and the vector keeps subscription order, so it is sorted.
    return std::lower_bound(
        subscribers.begin(), subscribers.end(), id,
        [](const std::unique_ptr<SignalSubscriber>& s, std::uint64_t v) { return s->id < v; });
}

} // namespace

SignalSubscriber* SignalChannel::Find(std::uint64_t id) {
    auto it = LowerBound(subscribers, id);
    return it != subscribers.end() && (*it)->id == id ? it->get() : nullptr;
}

void SignalChannel::Remove(std::uint64_t id) {
    auto it = LowerBound(subscribers, id);
    if (it == subscribers.end() || (*it)->id != id) {
        return;
    }
    if (deliveryDepth > 0) {
        // A handler may be running (possibly this very one): only mark it.
        (*it)->active = false;
        needsSweep = true;
    } else {
        subscribers.erase(it);
    }
}

void SignalChannel::Sweep() {
    std::erase_if(subscribers, [](const std::unique_ptr<SignalSubscriber>& s) { return !s->active; });
    needsSweep = false;
}

SignalChannel& SignalBusState::Channel(TypeKey key, std::string_view name) {
    auto& slot = channels[key];
    if (!slot) {
        slot = std::make_unique<SignalChannel>();
        slot->name = std::string(name);
    }
    return *slot;
}

SignalChannel* SignalBusState::FindChannel(TypeKey key) {
    auto it = channels.find(key);
    return it == channels.end() ? nullptr : it->second.get();
}

} // namespace engine::detail
