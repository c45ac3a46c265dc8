/*
 * Moves and releases tokens. The list is reached only through a weak pointer, so a token whose
 * list is gone simply clears itself.
 */
#include "engine/scene/Subscription.h"

#include <utility>

namespace engine {

Subscription::Subscription(Subscription&& other) noexcept
    : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {
    other._list.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The entry held until now goes first; otherwise it would stay in its list with no token
        // left to remove it.
        Unsubscribe();
        _list = std::move(other._list);
        other._list.reset();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void Subscription::Unsubscribe() {
    if (const auto list = _list.lock()) {
        list->Remove(_id);
    }
    _list.reset();
    _id = 0;
}

bool Subscription::IsSubscribed() const {
    const auto list = _list.lock();
    return list && list->Contains(_id);
}

} // namespace engine
