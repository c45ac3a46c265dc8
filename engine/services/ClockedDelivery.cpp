#include "engine/services/ClockedDelivery.h"

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/platform/MainThreadDispatcher.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

ClockedDelivery::ClockedDelivery() : _state(std::make_shared<State>()) {}

ClockedDelivery::~ClockedDelivery() {
    CancelAll();
}

void ClockedDelivery::Post(TimeSpan latency, std::function<void()> action) {
    if (!action) {
        return;
    }
    const TimeSpan wait = latency < TimeSpan::Zero() ? TimeSpan::Zero() : latency;
    const int64_t due = (DateTime::UtcNow() + wait).Ticks();
    std::uint64_t pump = 0;
    {
        std::lock_guard lock(_state->mutex);
        _state->pending.push_back({due, _state->nextOrder++, std::move(action)});
        pump = ++_state->activePump;
    }
    QueuePump(_state, pump);
}

void ClockedDelivery::CancelAll() {
    std::vector<Pending> dropped;
    {
        std::lock_guard lock(_state->mutex);
        dropped.swap(_state->pending);
    }
    // Destroyed outside the lock: an action's captures may post again.
}

std::size_t ClockedDelivery::pendingCount() const {
    std::lock_guard lock(_state->mutex);
    return _state->pending.size();
}

void ClockedDelivery::QueuePump(const std::shared_ptr<State>& state, std::uint64_t pump) {
    // The pump holds the state, not this object: it may run after the service is gone.
    MainThreadDispatcher::Enqueue([state, pump] { Pump(state, pump); });
}

void ClockedDelivery::Pump(const std::shared_ptr<State>& state, std::uint64_t pump) {
    std::vector<Pending> due;
    bool more = false;
    {
        std::lock_guard lock(state->mutex);
        if (pump != state->activePump) {
            return;
        }
        const int64_t now = DateTime::UtcNow().Ticks();
        auto firstLater = std::stable_partition(state->pending.begin(), state->pending.end(),
                                                [now](const Pending& p) { return p.dueTicks <= now; });
        due.assign(std::make_move_iterator(state->pending.begin()), std::make_move_iterator(firstLater));
        state->pending.erase(state->pending.begin(), firstLater);
        more = !state->pending.empty();
    }
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueTicks != b.dueTicks ? a.dueTicks < b.dueTicks : a.order < b.order;
    });
    for (Pending& pending : due) {
        // One throwing answer must not lose the others that are due.
        try {
            pending.action();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("Unknown exception");
        }
    }
    if (!more) {
        return;
    }
    {
        // An action that posted made a newer pump active; this one then ends here.
        std::lock_guard lock(state->mutex);
        if (pump != state->activePump) {
            return;
        }
    }
    QueuePump(state, pump);
}

} // namespace engine
