/*
 * Stores the channels by signal type, created on demand or merely looked up.
 */
#include "engine/di/SignalBusState.h"

namespace engine::detail {

SignalChannel& SignalBusState::Channel(TypeKey key, std::string_view name) {
    auto& slot = channels[key];
    // A new slot is null; the first caller's name is kept.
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
