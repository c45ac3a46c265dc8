#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

struct ProgressSignal {
    int index = 0;
    float value = 0.0f;
};

// One Fire reaching `subscribers` handlers: the cost of a fill or progress event in a busy screen.
void BM_FireToSubscribers(benchmark::State& state) {
    engine::SignalBus bus;
    bus.DeclareSignal<ProgressSignal>();
    std::int64_t sum = 0;
    std::vector<engine::SignalSubscription> tokens;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        tokens.push_back(bus.Subscribe<ProgressSignal>([&sum](const ProgressSignal& s) { sum += s.index; }));
    }
    int index = 0;
    for (auto _ : state) {
        bus.Fire(ProgressSignal{++index, 0.5f});
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireToSubscribers)->Arg(1)->Arg(100);

// The same with every subscription tied to a live GameObject (one liveness check per handler).
void BM_FireToOwnedSubscribers(benchmark::State& state) {
    engine::testing::EngineHarness harness;
    engine::SignalBus bus;
    bus.DeclareSignal<ProgressSignal>();
    std::int64_t sum = 0;
    std::vector<engine::SignalSubscription> tokens;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        auto* owner = engine::GameObject::Create("Owner");
        tokens.push_back(
            bus.Subscribe<ProgressSignal>(owner, [&sum](const ProgressSignal& s) { sum += s.index; }));
    }
    int index = 0;
    for (auto _ : state) {
        bus.Fire(ProgressSignal{++index, 0.5f});
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireToOwnedSubscribers)->Arg(100);

} // namespace
