// One frame of a 1,000-cell scroll list being dragged with occlusion on: cells outside the viewport
// plus a margin are switched off, the layout group is off once the cells are placed from the pitch.
// Input, event dispatch, scroll, the occlusion pass and drawing into a 540x960 frame.
#include "engine/input/InputFeed.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace engine;

constexpr int CellCount = 1000;
constexpr float CellHeight = 80.0f;

RectTransform* MakeRect(Transform* parent, const std::string& name) {
    return dynamic_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->GetTransform());
}

RectTransform* MakeCell(RectTransform* content, int i) {
    auto* cell = MakeRect(content, "Cell");
    cell->SetAnchorMin({0, 1});
    cell->SetAnchorMax({1, 1});
    cell->SetPivot({0.5f, 0.5f});
    cell->SetSizeDelta({0, CellHeight});
    cell->GetGameObject()->AddComponent<Image>()->SetColor(i % 2 ? Color{0.3f, 0.5f, 0.8f, 1}
                                                                 : Color{0.8f, 0.5f, 0.3f, 1});
    auto* label = MakeRect(cell, "Label");
    label->Stretch();
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(24);
    text->SetText("Picture " + std::to_string(i + 1));
    text->SetAlignment(TextAnchor::MiddleLeft);
    return cell;
}

// Cells are placed as the picture lists place them: the first by the template, each further one from
// the occlusion's pitch, with the layout group off from the second on.
UI_ScrollRectOcclusion* BuildList() {
    Screen::SetSize(540, 960);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* view = MakeRect(canvasObject->GetTransform(), "List");
    view->Stretch();
    view->GetGameObject()->SetActive(false);
    view->GetGameObject()->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
    view->GetGameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    auto* content = MakeRect(view, "Content");
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, CellHeight});
    auto* group = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    group->SetChildControlHeight(false);
    scroll->SetContent(content);
    auto* occlusion = view->GetGameObject()->AddComponent<UI_ScrollRectOcclusion>();
    occlusion->InitByUser = true;
    view->GetGameObject()->SetActive(true);

    occlusion->ClearItems();
    occlusion->SetStatusGridComponents(true);
    for (int i = 0; i < CellCount; ++i) {
        RectTransform* cell = MakeCell(content, i);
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
    harness.RunFrames(2);
    Vector2 finger{270, 200};
    InputFeed::AddTouch(0, finger, TouchPhase::Began);
    harness.RunFrames(1);
    int step = 0;
    for (auto _ : state) {
        // Up for 200 frames, then down, so the list stays inside its content while dragged.
        finger.y += (step++ / 200) % 2 == 0 ? 12.0f : -12.0f;
        InputFeed::AddTouch(0, finger, TouchPhase::Moved);
        harness.RunFrames(1);
    }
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
