/*
 * Ties one subscription to the lifetime of a movable token. The token refers to the bus state
 * weakly, so it neither keeps that state alive nor needs it to exist when letting go.
 */
#include "engine/di/SignalSubscription.h"

#include "engine/di/SignalBusState.h"

namespace engine {

SignalSubscription::SignalSubscription(std::weak_ptr<detail::SignalBusState> state, TypeKey signal,
                                       std::uint64_t id)
    : _state(std::move(state)), _signal(signal), _id(id) {}

SignalSubscription::~SignalSubscription() {
    Unsubscribe();
}

SignalSubscription::SignalSubscription(SignalSubscription&& other) noexcept
    : _state(std::move(other._state)), _signal(other._signal), _id(other._id) {
    // Id 0 marks an empty token, so the source's destructor returns at once.
    other._signal = nullptr;
    other._id = 0;
}

SignalSubscription& SignalSubscription::operator=(SignalSubscription&& other) noexcept {
    if (this != &other) {
        // The current subscription must go before its id is overwritten, as the id is needed to
        // remove it.
        Unsubscribe();
        _state = std::move(other._state);
        _signal = other._signal;
        _id = other._id;
        other._signal = nullptr;
        other._id = 0;
    }
    return *this;
}

void SignalSubscription::Unsubscribe() {
    if (_id == 0) {
        return;
    }
    if (auto state = _state.lock()) {
        if (auto* channel = state->FindChannel(_signal)) {
            channel->Remove(_id);
        }
    }
    _state.reset();
    _signal = nullptr;
    _id = 0;
}

bool SignalSubscription::IsSubscribed() const {
    auto state = _state.lock();
    if (!state) {
        return false;
    }
    auto* channel = state->FindChannel(_signal);
    auto* subscriber = channel ? channel->Find(_id) : nullptr;
    // A destroyed owner already counts as unsubscribed, even if the entry is still listed.
    return subscriber && subscriber->active && (!subscriber->owner || static_cast<bool>(*subscriber->owner));
}

} // namespace engine
