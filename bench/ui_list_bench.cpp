// One frame of a 1,000-cell scroll list being dragged with occlusion on: cells outside the viewport
// plus a margin are switched off, the layout group is off once the cells are placed from the pitch.
// Input, event dispatch, scroll, the occlusion pass and drawing into a 540x960 frame.
#include "ListDragBench.h"
#include "engine/ui/UISystem.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"

namespace {

using namespace engine;

constexpr int CellCount = 1000;
constexpr float CellHeight = 80.0f;

RectTransform* MakeCell(RectTransform* content, int i) {
    auto* cell = listbench::MakeRect(content, "Cell");
    cell->SetAnchorMin({0, 1});
    cell->SetAnchorMax({1, 1});
    cell->SetPivot({0.5f, 0.5f});
    cell->SetSizeDelta({0, CellHeight});
    listbench::DecorateCell(cell, i);
    return cell;
}

// Cells are placed as the picture lists place them: the first by the template, each further one from
// the occlusion's pitch, with the layout group off from the second on.
UI_ScrollRectOcclusion* BuildList() {
    listbench::ListView list = listbench::BuildListView(true);
    list.content->SetSizeDelta({0, CellHeight});
    list.group->SetChildControlHeight(false);
    list.scroll->SetContent(list.content);
    auto* occlusion = list.view->GetGameObject()->AddComponent<UI_ScrollRectOcclusion>();
    occlusion->InitByUser = true;
    list.view->GetGameObject()->SetActive(true);

    occlusion->ClearItems();
    occlusion->SetStatusGridComponents(true);
    for (int i = 0; i < CellCount; ++i) {
        RectTransform* cell = MakeCell(list.content, i);
        if (i == 0) {
            cell->SetAnchoredPosition({0, -CellHeight * 0.5f});
        } else {
            cell->SetAnchoredPosition(occlusion->GetPosition());
        }
        occlusion->AddItem(cell);
    }
    occlusion->UpdateContentSize();
    occlusion->ReInit();
    return occlusion;
}

void DragFrames(benchmark::State& state, bool render) {
    testing::EngineHarness harness;
    UI_ScrollRectOcclusion* occlusion = BuildList();
    UIPixelBuffer frame(540, 960);
    if (render) {
        UISystem::SetRenderTarget(&frame);
    }
    listbench::DragEachIteration(state, harness);
    int active = 0;
    for (const auto& item : occlusion->registeredItems()) {
        active += item && item->GetGameObject()->activeSelf() ? 1 : 0;
    }
    state.counters["active_cells"] = active;
    UISystem::SetRenderTarget(nullptr);
    benchmark::DoNotOptimize(frame.pixels.data());
}

void BM_OccludedDragFrameWithRender(benchmark::State& state) {
    DragFrames(state, true);
}
void BM_OccludedDragFrameWithoutRender(benchmark::State& state) {
    DragFrames(state, false);
}

BENCHMARK(BM_OccludedDragFrameWithRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OccludedDragFrameWithoutRender)->Unit(benchmark::kMillisecond);

} // namespace
