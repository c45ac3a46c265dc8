/*
 * Times one engine step while ten thousand coroutine tasks wait, with one benchmark per kind of
 * wait and one with no tasks as the baseline. Each benchmark hands a task factory to a shared
 * helper, which starts the tasks, steps once untimed and then times further steps. The benchmark
 * argument only switches the tasks on (nonzero) or off (0).
 */
#include "engine/scene/Engine.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/testing/EngineHarness.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace {

using namespace engine;

constexpr int TaskCount = 10'000;
constexpr float Delta = 1.0f / 60.0f;

Task FarAway() {
    co_await WaitForSeconds{1.0e9f};
}

// Holds a reference, so the flag must outlive the task; the caller's local outlives the whole
// helper call.
Task Predicate(const bool& open) {
    co_await WaitUntil([&open] { return open; });
}

Task EveryFrame() {
    while (true) {
        co_await NextFrame{};
    }
}

// One Engine::Step with TaskCount tasks waiting, each made by `make`.
void StepWithWaitingTasks(benchmark::State& state, const std::function<Task()>& make) {
    engine::testing::EngineHarness harness(Delta);
    TaskRunner runner;
    for (int i = 0; i < (state.range(0) ? TaskCount : 0); ++i) {
        runner.StartTask(make());
    }
    // Untimed, so the tasks' first step stays out of the figures.
    Engine::Step(Delta);
    for (auto _ : state) {
        Engine::Step(Delta);
    }
    state.counters["tasks"] = static_cast<double>(runner.runningCount());
}

void BM_StepEmpty(benchmark::State& state) {
    StepWithWaitingTasks(state, FarAway);
}

void BM_Step10kWaitForSecondsFarAway(benchmark::State& state) {
    StepWithWaitingTasks(state, FarAway);
}

void BM_Step10kWaitUntilFalse(benchmark::State& state) {
    const bool open = false;
    StepWithWaitingTasks(state, [&open] { return Predicate(open); });
}

void BM_Step10kNextFrameLoops(benchmark::State& state) {
    StepWithWaitingTasks(state, EveryFrame);
}

} // namespace

BENCHMARK(BM_StepEmpty)->Arg(0);
BENCHMARK(BM_Step10kWaitForSecondsFarAway)->Arg(1);
BENCHMARK(BM_Step10kWaitUntilFalse)->Arg(1);
BENCHMARK(BM_Step10kNextFrameLoops)->Arg(1);
