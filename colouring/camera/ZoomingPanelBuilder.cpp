/*
 * Assembles the zoom panel's object tree: a panel anchored to the parent's right edge, two disc
 * buttons inside it, and bar images laid over the discs as the plus and minus signs.
 * BuildZoomingPanel calls the helpers from the outside in, then adds the position tween and the
 * UIZoomingPanel component, which receives the buttons and the tween. The object stays inactive
 * until all of this is wired and is activated last.
 */
#include "colouring/camera/ZoomingPanelBuilder.h"

#include "colouring/camera/UIZoomingPanel.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"
#include "ui_toolkit/widgets/DiscSprite.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Panel layout in canvas units: a column at the right edge, a little above the middle so it clears
// the palette strip at the bottom.
constexpr float ButtonSize = 120.0f;
constexpr float ButtonSpacing = 28.0f;
constexpr float EdgeMargin = 24.0f;
constexpr float PanelWidth = ButtonSize;
constexpr float PanelHeight = ButtonSize * 2.0f + ButtonSpacing;
constexpr float PanelRaise = 120.0f;
constexpr float SlideSeconds = 0.35f;
constexpr float GlyphLength = 56.0f;
constexpr float GlyphThickness = 12.0f;
constexpr int DiscPixels = 96;

const engine::Color ButtonColour{1.0f, 1.0f, 1.0f, 0.92f};
const engine::Color GlyphColour{0.22f, 0.24f, 0.30f, 1.0f};

// Fixes a child to the centre of its parent. With both anchors on one point the size delta is the
// actual size, and the position is an offset from the parent's centre.
void CentreIn(engine::RectTransform* rect, engine::Vector2 size, engine::Vector2 position) {
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

void AddBar(engine::RectTransform* parent, const std::string& name, engine::Vector2 size) {
    engine::RectTransform* bar = engine::RectTransform::CreateChild(name, parent);
    CentreIn(bar, size, {0.0f, 0.0f});
    auto* image = bar->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(GlyphColour);
    // The bars lie over the disc; as raycast targets they would take the press in place of the
    // button's own image.
    image->SetRaycastTarget(false);
}

engine::Button* BuildRoundButton(engine::RectTransform* panel, const std::string& name, float y, bool plus) {
    engine::RectTransform* rect = engine::RectTransform::CreateChild(name, panel);
    CentreIn(rect, {ButtonSize, ButtonSize}, {0.0f, y});
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(DiscSprite(DiscPixels));
    image->SetColor(ButtonColour);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    AddBar(rect, "Horizontal", {GlyphLength, GlyphThickness});
    // The minus is the horizontal bar alone; the plus adds the same bar with its sides swapped.
    if (plus) {
        AddBar(rect, "Vertical", {GlyphThickness, GlyphLength});
    }
    return button;
}

} // namespace

UIZoomingPanel* BuildZoomingPanel(engine::RectTransform* parent) {
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("UIZoomingPanel", parent);
    // The tween takes its start value when it wakes: configure everything while the panel is inactive.
    object->SetActive(false);
    auto* panel = dynamic_cast<engine::RectTransform*>(object->GetTransform());
    panel->SetAnchorMin({1.0f, 0.5f});
    panel->SetAnchorMax({1.0f, 0.5f});
    panel->SetPivot({0.0f, 0.5f});
    panel->SetSizeDelta({PanelWidth, PanelHeight});
    // Parked just past the right edge; slid in, its right side keeps EdgeMargin from the edge.
    panel->SetAnchoredPosition({EdgeMargin, PanelRaise});

    // (120 + 28) / 2 = 74, so the buttons span 14 to 134 above and below the panel's centre: a gap
    // of 28 between them, and outer edges flush with the panel's height of 268.
    const float offset = (ButtonSize + ButtonSpacing) * 0.5f;
    engine::Button* zoomIn = BuildRoundButton(panel, "ZoomInButton", offset, true);
    engine::Button* zoomOut = BuildRoundButton(panel, "ZoomOutButton", -offset, false);

    auto* tweener = object->AddComponent<UIRectTransformTweenPositition>();
    tweener->SetTarget(panel);
    tweener->SetDuration(SlideSeconds);
    tweener->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    // The pivot is the panel's left side, so x = -(120 + 24) = -144 leaves its right side 24
    // inside the edge. The y repeats the parked value, which keeps the slide horizontal.
    tweener->SetConfiguredFinishValue({-(PanelWidth + EdgeMargin), PanelRaise});

    auto* zoomingPanel = object->AddComponent<UIZoomingPanel>();
    zoomingPanel->SetButtons(zoomIn, zoomOut);
    zoomingPanel->SetTweener(tweener);
    object->SetActive(true);
    return zoomingPanel;
}
