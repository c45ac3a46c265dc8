// One frame of a 1,000-cell scroll list being dragged: input, event dispatch, scroll, layout and
// drawing the canvas into a 540x960 frame.
#include "ListDragBench.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

void BuildList() {
    listbench::ListView list = listbench::BuildListView(false);
    list.content->SetSizeDelta({0, 1000 * 80});
    for (int i = 0; i < 1000; ++i) {
        auto* cell = listbench::MakeRect(list.content, "Cell");
        listbench::DecorateCell(cell, i);
        cell->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(80);
    }
    list.scroll->SetContent(list.content);
}

void DragFrames(benchmark::State& state, bool render) {
    testing::EngineHarness harness;
    BuildList();
    UIPixelBuffer frame(540, 960);
    if (render) {
        UISystem::SetRenderTarget(&frame);
    }
    listbench::DragEachIteration(state, harness);
    UISystem::SetRenderTarget(nullptr);
    benchmark::DoNotOptimize(frame.pixels.data());
}

void BM_DragFrameWithRender(benchmark::State& state) {
    DragFrames(state, true);
}
void BM_DragFrameWithoutRender(benchmark::State& state) {
    DragFrames(state, false);
}

BENCHMARK(BM_DragFrameWithRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragFrameWithoutRender)->Unit(benchmark::kMillisecond);

} // namespace
