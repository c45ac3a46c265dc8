/*
 * Builds the smallest UI scene that can receive touches and plays one finger over it. The
 * constructor creates the event system, the canvas and its root rect, and tests hang their own
 * rects under root. Down, MoveBy and Up queue a touch in the static InputFeed and then run harness
 * frames so that the scene can react to it. They share the finger position, so a gesture must
 * start with Down and end with Up.
 */
#pragma once

#include "engine/input/InputFeed.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace uitest {

// A screen-sized canvas (scale 1) with an event system, and helpers to build rects and drive a finger.
struct UiScene {
    explicit UiScene(engine::testing::EngineHarness& harness, int width = 400, int height = 300)
        : harness(harness) {
        engine::Screen::SetSize(width, height);
        auto* system = engine::GameObject::Create("EventSystem");
        events = system->AddComponent<engine::EventSystem>();
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        root = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
    }

    // A child rect with its anchors at the parent's bottom left, so `x, y` is its bottom left corner.
    static engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, float x, float y,
                                       float w, float h) {
        auto* object = engine::GameObject::Create<engine::RectTransform>(name, parent);
        auto* rt = dynamic_cast<engine::RectTransform*>(object->GetTransform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        // Both anchors sit on one point, so the size delta is the full size: x 40, y 60, w 120, h
        // 120 covers 40 to 160 across and 60 to 180 up.
        rt->SetAnchoredPosition({x, y});
        return rt;
    }
    static engine::Image* Box(engine::Transform* parent, const std::string& name, float x, float y, float w,
                              float h, engine::Color color = engine::Color::White()) {
        auto* image = Rect(parent, name, x, y, w, h)->GetGameObject()->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }

    void Down(engine::Vector2 p) {
        finger = p;
        engine::InputFeed::AddTouch(0, p, engine::TouchPhase::Began);
        harness.RunFrames(1);
    }
    // Moves in `steps` frames of equal length.
    void MoveBy(engine::Vector2 delta, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Adds an equal share each time, so a delta of 90 in 3 steps moves 30 per frame. With
            // steps of zero or less the loop is skipped: no touch is sent and no frame runs.
            finger = finger + delta * (1.0f / static_cast<float>(steps));
            engine::InputFeed::AddTouch(0, finger, engine::TouchPhase::Moved);
            harness.RunFrames(1);
        }
    }
    void Up() {
        engine::InputFeed::AddTouch(0, finger, engine::TouchPhase::Ended);
        harness.RunFrames(1);
    }

    // Held by reference, so the harness must outlive the scene.
    engine::testing::EngineHarness& harness;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* root = nullptr;
    engine::Vector2 finger;
};

} // namespace uitest
