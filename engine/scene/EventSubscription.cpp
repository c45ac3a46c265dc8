/*
 * Ends or hands over a token that holds a weak link to a subscriber list and the id of its entry
 * there.
 */
#include "engine/scene/EventSubscription.h"

#include <utility>

namespace engine {

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {
    other._state.reset();
}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        // The handler held so far leaves its list first; otherwise no token could remove it later.
        Unsubscribe();
        _state = std::move(other._state);
        other._state.reset();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void EventSubscription::Unsubscribe() {
    if (const auto state = _state.lock()) {
        state->Remove(_id);
    }
    _state.reset();
    _id = 0;
}

bool EventSubscription::IsSubscribed() const {
    const auto state = _state.lock();
    return state && state->Contains(_id);
}

} // namespace engine
