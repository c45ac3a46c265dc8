/*
 * Parks suspended tasks in two queues, one for the end of the frame and one for the other waits,
 * and resumes those that are due. Enqueue adds to a queue's incoming list; the next run of that
 * phase merges it into the sorted entries and tests each entry once. A resumed task leaves the
 * queue and returns through Enqueue if it waits again. The shared state has no lock, so calls must
 * come from one thread.
 */
#include "engine/tasks/TaskScheduler.h"

#include "engine/tasks/TaskState.h"
#include "engine/tasks/Time.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

using StatePtr = std::shared_ptr<detail::TaskState>;

struct WaitQueue {
    // Sorted by start order; only the phase run touches it.
    std::vector<StatePtr> entries;
    // Tasks that began to wait since the last run, merged in at the start of the next one.
    std::vector<StatePtr> incoming;
};

struct SchedulerState {
    WaitQueue update;
    WaitQueue endOfFrame;
    std::uint64_t nextOrder = 1;
    int endOfFrameBegun = 0;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

bool ByOrder(const StatePtr& a, const StatePtr& b) {
    return a->order() < b->order();
}

void MergeIncoming(WaitQueue& queue) {
    if (queue.incoming.empty()) {
        return;
    }
    std::vector<StatePtr> incoming = std::move(queue.incoming);
    queue.incoming.clear();
    // Task 1, once resumed, may start task 7, which waits before task 1 does, so the list reads 7,
    // 1.
    if (!std::is_sorted(incoming.begin(), incoming.end(), ByOrder)) {
        std::stable_sort(incoming.begin(), incoming.end(), ByOrder);
    }
    auto& entries = queue.entries;
    const auto middle = static_cast<std::ptrdiff_t>(entries.size());
    // Entries 2, 5 followed by 6, 9 are already sorted; followed by 3, 9 they need the merge.
    const bool appendOnly = entries.empty() || entries.back()->order() < incoming.front()->order();
    entries.insert(entries.end(), std::make_move_iterator(incoming.begin()),
                   std::make_move_iterator(incoming.end()));
    if (!appendOnly) {
        std::inplace_merge(entries.begin(), entries.begin() + middle, entries.end(), ByOrder);
    }
}

void RunQueue(WaitQueue& queue) {
    MergeIncoming(queue);
    const int frame = Time::frameCount();
    const double time = Time::timeAsDouble();
    const double realtime = Time::realtimeSinceStartupAsDouble();
    // Resumed tasks only ever add to `incoming`, so the entries can be compacted in place.
    auto& entries = queue.entries;
    std::size_t write = 0;
    for (std::size_t read = 0; read < entries.size(); ++read) {
        // Moving the pointer out keeps the task alive through its own resume and leaves an empty
        // slot behind.
        StatePtr state = std::move(entries[read]);
        if (!state->IsRunning()) {
            continue;
        }
        if (state->IsDue(frame, time, realtime)) {
            state->Resume();
            continue;
        }
        // IsDue can end the task when its condition throws or stops it, so the state is checked
        // again before the entry is kept.
        if (state->IsRunning()) {
            entries[write++] = std::move(state);
        }
    }
    entries.resize(write);
}

} // namespace

void TaskScheduler::RunTaskPhase() {
    RunQueue(State().update);
}

void TaskScheduler::BeginEndOfFrame() {
    State().endOfFrameBegun = Time::frameCount();
}

void TaskScheduler::RunEndOfFramePhase() {
    RunQueue(State().endOfFrame);
}

int TaskScheduler::endOfFrameBegun() {
    return State().endOfFrameBegun;
}

std::size_t TaskScheduler::waitingCount() {
    std::size_t count = 0;
    for (const WaitQueue* queue : {&State().update, &State().endOfFrame}) {
        for (const auto* list : {&queue->entries, &queue->incoming}) {
            // The null test matters when a task calls this during a run, which leaves moved-out
            // slots in entries.
            count += static_cast<std::size_t>(std::count_if(
                list->begin(), list->end(), [](const StatePtr& s) { return s && s->IsRunning(); }));
        }
    }
    return count;
}

void TaskScheduler::Reset() {
    // A mark left at 500 while the frame count starts again would push end-of-frame waits to the
    // following frame until the count passed 500.
    State().endOfFrameBegun = 0;
    // Destroying a frame runs its locals' destructors, which may start (and queue) other tasks.
    for (int round = 0; round < 8; ++round) {
        std::vector<StatePtr> all;
        for (WaitQueue* queue : {&State().update, &State().endOfFrame}) {
            for (auto* list : {&queue->entries, &queue->incoming}) {
                all.insert(all.end(), std::make_move_iterator(list->begin()),
                           std::make_move_iterator(list->end()));
                list->clear();
            }
        }
        if (all.empty()) {
            return;
        }
        for (const StatePtr& state : all) {
            state->Stop();
        }
    }
}

std::uint64_t TaskScheduler::NextOrder() {
    return State().nextOrder++;
}

// The wait kind must be set before this call, since it picks the queue.
void TaskScheduler::Enqueue(std::shared_ptr<detail::TaskState> state) {
    WaitQueue& queue =
        state->waitKind() == detail::WaitKind::EndOfFrame ? State().endOfFrame : State().update;
    queue.incoming.push_back(std::move(state));
}

} // namespace engine
