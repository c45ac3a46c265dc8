#pragma once

#include "engine/di/TypeKey.h"

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct SignalBusState;
}

// One subscription to one signal type. Letting the token go (destruction, move-assignment over it)
// unsubscribes, so a subscriber that keeps its token as a member is never called after it died.
// A token that outlives its bus is harmless.
class [[nodiscard]] SignalSubscription {
public:
    SignalSubscription() = default;
    ~SignalSubscription();

    SignalSubscription(SignalSubscription&& other) noexcept;
    SignalSubscription& operator=(SignalSubscription&& other) noexcept;
    SignalSubscription(const SignalSubscription&) = delete;
    SignalSubscription& operator=(const SignalSubscription&) = delete;

    // Removes the handler; it is not called again, also not later in a delivery that is under way.
    // A second call does nothing.
    void Unsubscribe();

    // True while the handler is registered on a bus that still exists.
    bool IsSubscribed() const;

private:
    friend class SignalBus;
    SignalSubscription(std::weak_ptr<detail::SignalBusState> state, TypeKey signal, std::uint64_t id);

    std::weak_ptr<detail::SignalBusState> _state;
    TypeKey _signal = nullptr;
    std::uint64_t _id = 0;
};

} // namespace engine
