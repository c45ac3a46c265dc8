/*
 * Routes each signal type through its own channel, which holds a declaration count and the
 * subscribers. Declaring and subscribing both create a missing channel, so either may come first,
 * while firing only looks it up. Handlers are called only while the count is above zero.
 */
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
    // With two declarations the count is 2; one Release leaves 1, and the signal can still be
    // fired.
    ++channel.declarations;
    return SignalDeclaration(&channel);
}

void SignalBus::Release(TypeKey signal) {
    // Surplus releases are ignored, so the count can't go negative. Subscribers are kept at zero
    // and are reached again after a new declaration.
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
    return channel ? channel->subscribers.Count() : 0;
}

SignalSubscription SignalBus::Add(TypeKey signal, std::string_view name, ErasedHandler handler,
                                  Object* owner) {
    return _state->Channel(signal, name).subscribers.Add(std::move(handler), owner);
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
    const bool anyCalled = channel->subscribers.ForEach([&](ErasedHandler& handler) {
        // The try block sits inside the callback, so an exception ends one handler's call and not
        // the loop over the others.
        try {
            handler(payload);
        } catch (const std::exception& e) {
            Log::Exception("[SignalBus] Handler of " + channel->name + " threw: " + e.what());
        } catch (...) {
            Log::Exception("[SignalBus] Handler of " + channel->name + " threw");
        }
    });
    if (!anyCalled && channel->requireSubscriber) {
        Log::Warning("[SignalBus] Fired " + channel->name + " with no subscriber");
    }
    // True means the signal was declared, even if nobody was called.
    return true;
}

} // namespace engine
