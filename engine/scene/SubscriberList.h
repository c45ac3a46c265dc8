#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// The one list of subscribers under events, the signal bus's channels and the engine's hooks. Entries
// run in ascending order, then in the order added. The list may change while it is being walked: an
// entry removed is not called afterwards, one added waits for the next walk; removed entries are only
// marked during a walk and swept when the outermost walk ends. An entry tied to an engine object is
// dropped, uncalled, once the object was destroyed. Every Add returns the token that removes it.
// A list reached from several threads takes a mutex as `Mutex`; the default takes no lock.
struct NoLock {
    void lock() {}
    void unlock() {}
};

template <class Handler, class Mutex = NoLock>
class SubscriberList {
public:
    SubscriberList() : _state(std::make_shared<State>()) {}
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

    Subscription Add(Handler handler, Object* owner = nullptr, int order = 0) {
        std::lock_guard lock(_state->mutex);
        auto slot = std::make_unique<Slot>();
        slot->id = _state->nextId++;
        slot->handler = std::move(handler);
        if (owner) {
            slot->owner = Ref<Object>(owner);
        }
        slot->order = order;
        const std::uint64_t id = slot->id;
        auto& slots = _state->slots;
        const auto at = std::upper_bound(slots.begin(), slots.end(), order,
                                         [](int value, const auto& s) { return value < s->order; });
        slots.insert(at, std::move(slot));
        return Subscription(_state, id);
    }

    // Calls `call(handler)` for each live entry that was in the list when the walk began; returns
    // whether any was called. The list's state stays alive for the walk even if the list is destroyed
    // by a handler. The lock is held only between the calls, so a handler may change the list from any
    // thread and may block on what another thread adding to the list holds.
    template <class Call>
    bool ForEach(Call&& call) {
        const std::shared_ptr<State> state = _state;
        std::uint64_t addedFrom = 0;
        {
            std::lock_guard lock(state->mutex);
            addedFrom = state->nextId;
            ++state->depth;
        }
        WalkGuard guard(*state);
        bool anyCalled = false;
        for (std::size_t i = 0;; ++i) {
            Slot* slot = nullptr;
            std::size_t size = 0;
            {
                std::lock_guard lock(state->mutex);
                if (i >= state->slots.size()) {
                    break;
                }
                slot = state->slots[i].get();
                if (!slot->active || slot->id >= addedFrom) {
                    continue;
                }
                if (slot->owner && !*slot->owner) {
                    slot->active = false;
                    state->needsSweep = true;
                    continue;
                }
                size = state->slots.size();
            }
            anyCalled = true;
            call(slot->handler);
            std::lock_guard lock(state->mutex);
            if (state->slots.size() != size) {
                // Entries were inserted (none is erased during a walk): find this one again.
                i = state->IndexOf(slot);
            }
        }
        return anyCalled;
    }

    // Live entries (those removed during a walk under way, or whose owner died, no longer count).
    std::size_t Count() const {
        std::lock_guard lock(_state->mutex);
        return static_cast<std::size_t>(std::count_if(_state->slots.begin(), _state->slots.end(),
                                                      [](const auto& slot) { return slot->IsLive(); }));
    }
    bool Empty() const { return Count() == 0; }

    // Removes every entry; their tokens read as unsubscribed.
    void Clear() {
        std::lock_guard lock(_state->mutex);
        for (auto& slot : _state->slots) {
            slot->active = false;
        }
        _state->needsSweep = true;
        _state->SweepIfIdle();
    }

private:
    struct Slot {
        std::uint64_t id = 0;
        Handler handler;
        std::optional<Ref<Object>> owner;
        int order = 0;
        bool active = true;

        bool IsLive() const { return active && (!owner || static_cast<bool>(*owner)); }
    };

    // Slots are heap nodes so that a handler running during a walk is never moved by an Add.
    struct State final : detail::SubscriberListBase {
        std::vector<std::unique_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        mutable Mutex mutex;
        int depth = 0;
        bool needsSweep = false;

        void Remove(std::uint64_t id) override {
            std::lock_guard lock(mutex);
            for (auto& slot : slots) {
                if (slot->id == id) {
                    slot->active = false;
                    needsSweep = true;
                }
            }
            SweepIfIdle();
        }
        bool Contains(std::uint64_t id) const override {
            std::lock_guard lock(mutex);
            return std::any_of(slots.begin(), slots.end(),
                               [id](const auto& slot) { return slot->id == id && slot->IsLive(); });
        }
        std::size_t IndexOf(const Slot* slot) const {
            for (std::size_t i = 0; i < slots.size(); ++i) {
                if (slots[i].get() == slot) {
                    return i;
                }
            }
            return slots.size();
        }
        void SweepIfIdle() {
            if (depth == 0 && needsSweep) {
                std::erase_if(slots, [](const auto& slot) { return !slot->active; });
                needsSweep = false;
            }
        }
    };

    // Ends the walk also when a handler throws through it.
    struct WalkGuard {
        explicit WalkGuard(State& state) : state(state) {}
        ~WalkGuard() {
            std::lock_guard lock(state.mutex);
            --state.depth;
            state.SweepIfIdle();
        }
        State& state;
    };

    std::shared_ptr<State> _state;
};

} // namespace engine
