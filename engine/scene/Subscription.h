#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {

// What a token needs of the list it came from.
class SubscriberListBase {
public:
    virtual ~SubscriberListBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};

} // namespace detail

// One entry in a SubscriberList: an event handler, a signal handler or a hook. Letting the token go
// (destruction, assignment over it) removes the entry; a second Unsubscribe does nothing and a token
// that outlives its list is harmless.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    ~Subscription() { Unsubscribe(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the entry; it is not called again, also not later in a delivery that is under way.
    void Unsubscribe();
    // True while the entry is in a list that still exists (and its owner, if any, lives).
    bool IsSubscribed() const;

private:
    template <class Handler, class Mutex>
    friend class SubscriberList;

    Subscription(std::weak_ptr<detail::SubscriberListBase> list, std::uint64_t id)
        : _list(std::move(list)), _id(id) {}

    std::weak_ptr<detail::SubscriberListBase> _list;
    std::uint64_t _id = 0;
};

} // namespace engine
