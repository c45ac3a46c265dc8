#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {

class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};

} // namespace detail

// One handler on one Event. Letting the token go (destruction, assignment over it) unsubscribes; a
// second Unsubscribe does nothing and a token that outlives its event is harmless.
class [[nodiscard]] EventSubscription {
public:
    EventSubscription() = default;
    ~EventSubscription() { Unsubscribe(); }
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;

    void Unsubscribe();
    bool IsSubscribed() const;

private:
    template <class... Args>
    friend class Event;

    EventSubscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}

    std::weak_ptr<detail::EventStateBase> _state;
    std::uint64_t _id = 0;
};

} // namespace engine
