#pragma once

#include "engine/di/TypeKey.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::detail {

struct SignalSubscriber {
    std::uint64_t id = 0;
    std::function<void(const void*)> handler;
    // Set when the subscription is tied to an engine object: once it is destroyed the handler is
    // dropped without being called.
    std::optional<Ref<Object>> owner;
    bool active = true;
};

// The subscribers of one signal type. Subscribers are heap nodes so that adding one during a
// delivery (which may grow the vector) never moves a handler that is running; removed ones are
// only marked while a delivery is under way and swept when the outermost delivery ends.
struct SignalChannel {
    std::string name;
    int declarations = 0;
    bool requireSubscriber = false;
    int deliveryDepth = 0;
    bool needsSweep = false;
    std::vector<std::unique_ptr<SignalSubscriber>> subscribers;

    SignalSubscriber* Find(std::uint64_t id);
    void Remove(std::uint64_t id);
    void Sweep();
};

struct SignalBusState {
    std::unordered_map<TypeKey, std::unique_ptr<SignalChannel>> channels;
    std::uint64_t nextId = 1;

    SignalChannel& Channel(TypeKey key, std::string_view name);
    SignalChannel* FindChannel(TypeKey key);
};

} // namespace engine::detail
