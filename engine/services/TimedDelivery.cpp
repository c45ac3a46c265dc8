/*
 * Keeps posted actions in an unsorted list while one worker thread sleeps until the earliest is
 * due, runs it without the lock and looks again. Post signals _wake so that the worker recomputes
 * its deadline; the worker signals _idle before it sleeps and after each action, which WaitIdle
 * and CancelAll wait for.
 */
#include "engine/services/TimedDelivery.h"

#include <algorithm>

namespace engine {

// _thread is declared last, so the members Run uses exist before it starts.
TimedDelivery::TimedDelivery() : _thread([this] { Run(); }) {}

// Actions still waiting are dropped; a running one is finished before join returns.
TimedDelivery::~TimedDelivery() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void TimedDelivery::Post(std::chrono::milliseconds latency, std::function<void()> action) {
    {
        std::lock_guard lock(_mutex);
        _pending.push_back({Clock::now() + std::max(latency, std::chrono::milliseconds(0)), _nextOrder++,
                            std::move(action)});
    }
    _wake.notify_all();
}

bool TimedDelivery::DueWaiting(Clock::time_point now) const {
    return std::any_of(_pending.begin(), _pending.end(), [now](const Pending& p) { return p.due <= now; });
}

void TimedDelivery::WaitIdle() {
    // Fixed once, so actions that fall due later do not count as waiting.
    const Clock::time_point now = Clock::now();
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return !_running && !DueWaiting(now); });
}

void TimedDelivery::CancelAll() {
    std::unique_lock lock(_mutex);
    _pending.clear();
    _idle.wait(lock, [&] { return !_running; });
}

void TimedDelivery::Run() {
    std::unique_lock lock(_mutex);
    while (!_stop) {
        if (_pending.empty()) {
            _idle.notify_all();
            _wake.wait(lock);
            continue;
        }
        auto next =
            std::min_element(_pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next->due > Clock::now()) {
            // A copy: the vector may grow while the lock is released.
            const Clock::time_point due = next->due;
            _idle.notify_all();
            _wake.wait_until(lock, due);
            continue;
        }
        // Moved out and erased before unlocking, since a Post during the action may reallocate the
        // vector and invalidate next.
        std::function<void()> action = std::move(next->action);
        _pending.erase(next);
        _running = true;
        lock.unlock();
        action();
        lock.lock();
        _running = false;
        _idle.notify_all();
    }
}

} // namespace engine
