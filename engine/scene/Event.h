#pragma once

#include "engine/base/Log.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/SubscriberList.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>

namespace engine {

// An engine event (scene loaded, a relay's own events). Handlers run synchronously in subscription
// order. A handler may subscribe or unsubscribe during an Invoke: a removed one is not called after
// its removal, an added one waits for the next Invoke. A throwing handler is logged; the others run.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventSubscription Subscribe(Handler handler) { return _subscribers.Add(std::move(handler)); }
    // The handler is also dropped, uncalled, once `owner` was destroyed.
    EventSubscription Subscribe(Object* owner, Handler handler) {
        return _subscribers.Add(std::move(handler), owner);
    }

    void Invoke(Args... args) {
        _subscribers.ForEach([&](Handler& handler) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Log::Exception(std::string("Exception in event handler: ") + e.what());
            } catch (...) {
                Log::Exception("Exception in event handler: unknown exception");
            }
        });
    }

    std::size_t subscriberCount() const { return _subscribers.Count(); }

    void Clear() { _subscribers.Clear(); }

private:
    SubscriberList<Handler> _subscribers;
};

} // namespace engine
