#include "engine/di/SignalBus.h"

#include "engine/base/Log.h"
#include "engine/di/SignalBusState.h"

#include <exception>
#include <string>

namespace engine {

SignalBus::SignalBus() : _state(std::make_shared<detail::SignalBusState>()) {}

SignalBus::~SignalBus() = default;

SignalDeclaration SignalBus::DeclareSignal(TypeKey signal, std::string_view name) {
    auto& channel = _state->Channel(signal, name);
    ++channel.declarations;
    return SignalDeclaration(&channel);
}

void SignalBus::Release(TypeKey signal) {
    if (auto* channel = _state->FindChannel(signal); channel && channel->declarations > 0) {
        --channel->declarations;
    }
}

bool SignalBus::IsDeclared(TypeKey signal) const {
    auto* channel = _state->FindChannel(signal);
    return channel && channel->declarations > 0;
}

std::size_t SignalBus::SubscriberCount(TypeKey signal) const {
    auto* channel = _state->FindChannel(signal);
    if (!channel) {
        return 0;
    }
    std::size_t count = 0;
    for (const auto& s : channel->subscribers) {
        if (s->active && (!s->owner || static_cast<bool>(*s->owner))) {
            ++count;
        }
    }
    return count;
}

SignalSubscription SignalBus::Add(TypeKey signal, std::string_view name, ErasedHandler handler,
                                  std::optional<Ref<Object>> owner) {
    auto& channel = _state->Channel(signal, name);
    auto subscriber = std::make_unique<detail::SignalSubscriber>();
    subscriber->id = _state->nextId++;
    subscriber->handler = std::move(handler);
    subscriber->owner = std::move(owner);
    const auto id = subscriber->id;
    channel.subscribers.push_back(std::move(subscriber));
    return SignalSubscription(_state, signal, id);
}

bool SignalBus::Deliver(TypeKey signal, std::string_view name, const void* payload, bool mustBeDeclared) {
    // A handler may destroy the bus itself; the state stays alive until this delivery is over.
    const std::shared_ptr<detail::SignalBusState> state = _state;
    auto* channel = state->FindChannel(signal);
    if (!channel || channel->declarations <= 0) {
        if (mustBeDeclared) {
            Log::Error("[SignalBus] Fired undeclared signal " + std::string(name));
        }
        return false;
    }

    // Subscribers added from here on sit past `count` and wait for the next Fire.
    const std::size_t count = channel->subscribers.size();
    bool anyCalled = false;
    ++channel->deliveryDepth;
    for (std::size_t i = 0; i < count; ++i) {
        auto* subscriber = channel->subscribers[i].get();
        if (!subscriber->active) {
            continue;
        }
        if (subscriber->owner && !*subscriber->owner) {
            subscriber->active = false;
            channel->needsSweep = true;
            continue;
        }
        anyCalled = true;
        try {
            subscriber->handler(payload);
        } catch (const std::exception& e) {
            Log::Exception("[SignalBus] Handler of " + channel->name + " threw: " + e.what());
        } catch (...) {
            Log::Exception("[SignalBus] Handler of " + channel->name + " threw");
        }
    }
    --channel->deliveryDepth;
    if (channel->deliveryDepth == 0 && channel->needsSweep) {
        channel->Sweep();
    }
    if (!anyCalled && channel->requireSubscriber) {
        Log::Warning("[SignalBus] Fired " + channel->name + " with no subscriber");
    }
    return true;
}

} // namespace engine
