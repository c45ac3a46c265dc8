// One frame of a 1,000-cell scroll list being dragged: input, event dispatch, scroll, layout and
// drawing the canvas into a 540x960 frame.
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

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace engine;

RectTransform* MakeRect(Transform* parent, const std::string& name) {
    return dynamic_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->GetTransform());
}

void BuildList() {
    Screen::SetSize(540, 960);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* view = MakeRect(canvasObject->GetTransform(), "List");
    view->Stretch();
    view->GetGameObject()->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
    view->GetGameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    auto* content = MakeRect(view, "Content");
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000 * 80});
    auto* group = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    for (int i = 0; i < 1000; ++i) {
        auto* cell = MakeRect(content, "Cell");
        cell->GetGameObject()->AddComponent<Image>()->SetColor(i % 2 ? Color{0.3f, 0.5f, 0.8f, 1}
                                                                     : Color{0.8f, 0.5f, 0.3f, 1});
        cell->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(80);
        auto* label = MakeRect(cell, "Label");
        label->Stretch();
        auto* text = label->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(24);
        text->SetText("Picture " + std::to_string(i + 1));
        text->SetAlignment(TextAnchor::MiddleLeft);
    }
    scroll->SetContent(content);
}

void DragFrames(benchmark::State& state, bool render) {
    testing::EngineHarness harness;
    BuildList();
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
