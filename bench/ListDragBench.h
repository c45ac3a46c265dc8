#pragma once

// Shared by the benches that drag a 1,000-cell scroll list: the scene around the list and the drag.
#include "engine/input/InputFeed.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace listbench {

inline engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name) {
    return dynamic_cast<engine::RectTransform*>(
        engine::GameObject::Create<engine::RectTransform>(name, parent)->GetTransform());
}

struct ListView {
    engine::RectTransform* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::VerticalLayoutGroup* group = nullptr;
};

// A 540x960 screen with an event system and a canvas holding a masked vertical scroll view whose content
// hangs from the top under a vertical group. The view's object is left inactive when asked, so that
// components can be added before it wakes.
inline ListView BuildListView(bool inactive) {
    engine::Screen::SetSize(540, 960);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    ListView list;
    list.view = MakeRect(canvasObject->GetTransform(), "List");
    list.view->Stretch();
    if (inactive) {
        list.view->GetGameObject()->SetActive(false);
    }
    list.view->GetGameObject()->AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
    list.view->GetGameObject()->AddComponent<engine::RectMask2D>();
    list.scroll = list.view->GetGameObject()->AddComponent<engine::ScrollRect>();
    list.scroll->SetHorizontal(false);
    list.content = MakeRect(list.view, "Content");
    list.content->SetAnchorMin({0, 1});
    list.content->SetAnchorMax({1, 1});
    list.content->SetPivot({0.5f, 1});
    list.group = list.content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list.group->SetChildForceExpandHeight(false);
    return list;
}

// A cell's looks: alternating colours and a "Picture n" label.
inline void DecorateCell(engine::RectTransform* cell, int i) {
    cell->GetGameObject()->AddComponent<engine::Image>()->SetColor(
        i % 2 ? engine::Color{0.3f, 0.5f, 0.8f, 1} : engine::Color{0.8f, 0.5f, 0.3f, 1});
    auto* label = MakeRect(cell, "Label");
    label->Stretch();
    auto* text = label->GetGameObject()->AddComponent<engine::Text>();
    text->SetFontSize(24);
    text->SetText("Picture " + std::to_string(i + 1));
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
}

// Puts a finger on the list, then moves it one step and runs one frame per iteration. `each` runs after
// every frame (inside the timing), for figures that are read per frame.
inline void DragEachIteration(benchmark::State& state, engine::testing::EngineHarness& harness,
                              float stepPixels = 12.0f, engine::Vector2 finger = {270, 200},
                              const std::function<void()>& each = nullptr) {
    harness.RunFrames(2);
    engine::InputFeed::AddTouch(0, finger, engine::TouchPhase::Began);
    harness.RunFrames(1);
    int step = 0;
    for (auto _ : state) {
        // Up for 200 frames, then down, so the list stays inside its content while dragged.
        finger.y += (step++ / 200) % 2 == 0 ? stepPixels : -stepPixels;
        engine::InputFeed::AddTouch(0, finger, engine::TouchPhase::Moved);
        harness.RunFrames(1);
        if (each) {
            each();
        }
    }
}

} // namespace listbench
