/*
 * Holds what a signal bus knows about each signal type, in one object that can outlive the bus.
 */
#pragma once

#include "engine/di/TypeKey.h"
#include "engine/scene/SubscriberList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine::detail {

// The subscribers of one signal type, with its declarations.
struct SignalChannel {
    std::string name;
    int declarations = 0;
    bool requireSubscriber = false;
    SubscriberList<std::function<void(const void*)>> subscribers;
};

struct SignalBusState {
    // Channels are held by pointer so that their addresses survive a rehash; SignalDeclaration
    // keeps a raw pointer to one.
    std::unordered_map<TypeKey, std::unique_ptr<SignalChannel>> channels;

    SignalChannel& Channel(TypeKey key, std::string_view name);
    SignalChannel* FindChannel(TypeKey key);
};

} // namespace engine::detail
