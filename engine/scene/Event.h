#pragma once

#include "engine/base/Log.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An engine event (scene loaded, a relay's own events). Handlers run synchronously in subscription
// order. A handler may subscribe or unsubscribe during an Invoke: a removed one is not called after
// its removal, an added one waits for the next Invoke. A throwing handler is logged; the others run.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventSubscription Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
    // The handler is also dropped, uncalled, once `owner` was destroyed.
    EventSubscription Subscribe(Object* owner, Handler handler) { return Add(std::move(handler), owner); }

    void Invoke(Args... args) {
        std::shared_ptr<State> state = _state;
        state->depth++;
        const std::size_t count = state->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = state->slots[i].get();
            if (!slot->active) {
                continue;
            }
            if (slot->hasOwner && !slot->owner) {
                slot->active = false;
                state->needsSweep = true;
                continue;
            }
            try {
                slot->handler(args...);
            } catch (const std::exception& e) {
                Log::Exception(std::string("Exception in event handler: ") + e.what());
            } catch (...) {
                Log::Exception("Exception in event handler: unknown exception");
            }
        }
        if (--state->depth == 0 && state->needsSweep) {
            state->Sweep();
        }
    }

    std::size_t subscriberCount() const {
        std::size_t count = 0;
        for (const auto& slot : _state->slots) {
            count += slot->active && (!slot->hasOwner || slot->owner) ? 1 : 0;
        }
        return count;
    }

    void Clear() {
        for (auto& slot : _state->slots) {
            slot->active = false;
        }
        _state->needsSweep = true;
        if (_state->depth == 0) {
            _state->Sweep();
        }
    }

private:
    struct Slot {
        std::uint64_t id = 0;
        Handler handler;
        Ref<Object> owner;
        bool hasOwner = false;
        bool active = true;
    };

    // Slots are heap nodes so that a handler running during Invoke is never moved by an Add.
    struct State final : detail::EventStateBase {
        std::vector<std::unique_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        int depth = 0;
        bool needsSweep = false;

        void Remove(std::uint64_t id) override {
            for (auto& slot : slots) {
                if (slot->id == id) {
                    slot->active = false;
                    needsSweep = true;
                }
            }
            if (depth == 0) {
                Sweep();
            }
        }
        bool Contains(std::uint64_t id) const override {
            for (const auto& slot : slots) {
                if (slot->id == id && slot->active) {
                    return true;
                }
            }
            return false;
        }
        void Sweep() {
            std::erase_if(slots, [](const auto& slot) { return !slot->active; });
            needsSweep = false;
        }
    };

    EventSubscription Add(Handler handler, Object* owner) {
        auto slot = std::make_unique<Slot>();
        slot->id = _state->nextId++;
        slot->handler = std::move(handler);
        slot->hasOwner = owner != nullptr;
        slot->owner = Ref<Object>(owner);
        const std::uint64_t id = slot->id;
        _state->slots.push_back(std::move(slot));
        return EventSubscription(_state, id);
    }

    std::shared_ptr<State> _state;
};

} // namespace engine
