/*
 * Assembles the palette strip, its items and the numbers switch from plain objects and components.
 * Each of the three builders creates its root inactive, adds and wires the parts, and activates it
 * at the end, so components wake with their references set. The strip uses the item builder twice,
 * for its template and inside the factory it hands to the panel. ReservePaletteEnd works on a
 * finished strip and finds the scroll view by name, and the switch is placed from the same
 * PanelHeight as the strip.
 */
#include "colouring/palette/PaletteBuilder.h"

#include "colouring/palette/UINumberSwitcher.h"
#include "colouring/palette/UISymbolItem.h"
#include "colouring/palette/UISymbolsPanel.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Canvas units of the strip and its items. The configuration's selected and rest sizes drive the
// grow effect; the rest size here is the size an item is built with.
constexpr float PanelHeight = 220.0f;
constexpr float ItemSize = 140.0f;
constexpr float ItemSpacing = 16.0f;
constexpr int PanelPadding = 24;
constexpr float PanelSlideSeconds = 0.3f;
constexpr float PressedGrowth = 60.0f;

// With the anchors on the parent's corners the size delta is relative to the parent, so an inset
// is taken off twice: {10, 5} becomes {-20, -10}, leaving 10 units free left and right and 5 above
// and below.
RectTransform* Stretched(const char* name, engine::Transform* parent, Vector2 inset = {}) {
    RectTransform* rect = RectTransform::CreateChild(name, parent);
    rect->Stretch();
    rect->SetSizeDelta({-2.0f * inset.x, -2.0f * inset.y});
    return rect;
}

// With a zero size delta the anchors alone give the size. Where both anchors coincide on an axis
// the rect has no extent there until the caller sets a size delta, as the knob and the palette end
// do.
RectTransform* Anchored(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform* rect = RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(Vector2::Zero());
    rect->SetAnchoredPosition(Vector2::Zero());
    return rect;
}

engine::Image* AddImage(RectTransform* rect, Color colour, bool raycast) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

} // namespace

UISymbolItem* BuildSymbolItem(engine::Transform* parent, bool inactive) {
    GameObject* object = GameObject::Create<RectTransform>("UISymbolItem", parent);
    // Inactive while it is wired; components added to an active object could wake before their
    // setters have run.
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->SetSizeDelta({ItemSize, ItemSize});

    // Children are created from back to front: shadow, pressed background, background, pattern,
    // number, bar. Changing the order changes what covers what.
    RectTransform* container = Stretched("Container", root);
    RectTransform* shadowRect = Stretched("Shadow", container);
    // As large as the background, so only the part shifted 4 right and 6 down shows.
    shadowRect->SetAnchoredPosition({4.0f, -6.0f});
    engine::Image* shadow = AddImage(shadowRect, Color(0.0f, 0.0f, 0.0f, 0.25f), false);

    RectTransform* pressedRect = Stretched("PressedBackground", container);
    engine::Image* pressed = AddImage(pressedRect, Color(1.0f, 1.0f, 1.0f, 0.0f), false);
    auto* pressedColour = pressedRect->GetGameObject()->AddComponent<UIImageColorTween>();
    pressedColour->SetTarget(pressed);
    pressedColour->SetConfiguredFinishValue(Color(1.0f, 1.0f, 1.0f, 0.0f));
    pressedColour->SetDuration(1.0f);
    pressedColour->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    auto* pressedScale = pressedRect->GetGameObject()->AddComponent<UIRectTransformTweenScale>();
    pressedScale->SetTarget(pressedRect);
    pressedScale->SetConfiguredFinishValue({PressedGrowth, PressedGrowth});
    pressedScale->SetDuration(1.0f);
    pressedScale->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));

    RectTransform* backgroundRect = Stretched("Background", container);
    // The only graphic of the item that takes pointer hits; the others let them through, so a tap
    // on the number or the bar still counts for the button.
    engine::Image* background = AddImage(backgroundRect, Color::White(), true);

    // Anchors are shares of the item, so the parts grow along with it. At 140 units the pattern is
    // 98 by 91 and starts 35 above the bottom edge, clear of the bar, whose top is at 22.4.
    RectTransform* patternRect = Anchored("Pattern", container, {0.15f, 0.25f}, {0.85f, 0.9f});
    auto* pattern = patternRect->GetGameObject()->AddComponent<engine::RawImage>();
    pattern->SetRaycastTarget(false);

    RectTransform* numberRect = Anchored("Number", container, {0.0f, 0.2f}, {1.0f, 0.95f});
    auto* number = numberRect->GetGameObject()->AddComponent<engine::Text>();
    number->SetFontSize(48);
    number->SetAlignment(engine::TextAnchor::MiddleCenter);
    number->SetRaycastTarget(false);

    RectTransform* barRect = Anchored("ProgressBar", container, {0.12f, 0.08f}, {0.88f, 0.16f});
    RectTransform* barBackgroundRect = Stretched("Background", barRect);
    engine::Image* barBackground = AddImage(barBackgroundRect, Color::White(), false);
    RectTransform* fillArea = Stretched("Fill Area", barRect);
    RectTransform* fillRect = Stretched("Fill", fillArea);
    engine::Image* fill = AddImage(fillRect, Color::White(), false);
    auto* bar = barRect->GetGameObject()->AddComponent<engine::Slider>();
    // The bar only displays progress: it takes no input, and the starting value is set without
    // raising the change event.
    bar->SetInteractable(false);
    bar->SetFillRect(fillRect);
    bar->SetValueWithoutNotify(0.0f);

    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);

    auto* item = object->AddComponent<UISymbolItem>();
    item->SetButton(button);
    item->SetBackgroundImage(background);
    item->SetContainer(container);
    item->SetRectTransform(root);
    item->SetShadowImage(shadow);
    item->SetRawImage(pattern);
    item->SetNumberText(number);
    item->SetProgressBar(bar);
    item->SetProgressBarBackground(barBackground);
    item->SetProgressBarImage(fill);
    item->SetPressedBackground(pressed);
    item->SetPressedBackgroundColorTweener(pressedColour);
    item->SetPressedBackgroundScaleTweener(pressedScale);
    // Under an inactive parent an active item still waits for that parent before it wakes; the
    // strip's template relies on this.
    object->SetActive(!inactive);
    return item;
}

UISymbolsPanel* BuildSymbolsPanel(RectTransform* parent) {
    GameObject* object = GameObject::Create<RectTransform>("UISymbolsPanel", parent);
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->SetAnchorMin({0.0f, 0.0f});
    root->SetAnchorMax({1.0f, 0.0f});
    // The pivot on the bottom edge makes the strip extend 220 units upwards from the parent's
    // bottom.
    root->SetPivot({0.5f, 0.0f});
    root->SetSizeDelta({0.0f, PanelHeight});
    root->SetAnchoredPosition(Vector2::Zero());
    // Takes pointer hits over the whole strip, so touches between the items do not fall through to
    // what lies beneath.
    AddImage(root, Color(1.0f, 1.0f, 1.0f, 0.92f), true);

    // Forward hides the strip below the screen's edge, backward brings it back.
    auto* slide = object->AddComponent<UIRectTransformTweenPositition>();
    slide->SetTarget(root);
    // Moving down by its full height puts the strip's top edge exactly on the parent's bottom
    // edge: -220 + 220 = 0.
    slide->SetConfiguredFinishValue({0.0f, -PanelHeight});
    slide->SetDuration(PanelSlideSeconds);
    slide->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));

    // Stays off: the tutorial switches it on so the strip cannot be dragged away from its first items.
    auto* block = object->AddComponent<engine::ScrollRect>();
    block->SetHorizontal(false);
    block->SetVertical(false);
    block->SetEnabled(false);

    RectTransform* viewRect = Stretched("Scroll View", root);
    // Cuts off items scrolled past the view's edges.
    viewRect->GetGameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* content = RectTransform::CreateChild("Content", viewRect);
    content->SetAnchorMin({0.0f, 0.0f});
    content->SetAnchorMax({0.0f, 1.0f});
    // Anchored and pivoted on the left, so the content grows to the right as items are added and
    // the first item keeps its place.
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta(Vector2::Zero());
    content->SetAnchoredPosition(Vector2::Zero());
    auto* row = content->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(ItemSpacing);
    row->SetPadding({PanelPadding, PanelPadding, 0, 0});
    row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // The row reads the items' sizes and does not set them, so an item that changes its own size
    // keeps it and the row makes room.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* fitter = content->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
    // The content becomes as wide as the row, which gives the scroll its range: three items of 140
    // take 24 + 140 + 16 + 140 + 16 + 140 + 24 = 500 units.
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    auto* scroll = viewRect->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewRect);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    auto* ensureVisible = viewRect->GetGameObject()->AddComponent<ScrollRectEnsureVisible>();
    ensureVisible->SetScrollRect(scroll);

    // The template stays out of the strip's layout; it deactivates itself when it wakes.
    UISymbolItem* baseItem = BuildSymbolItem(root, false);
    baseItem->GetGameObject()->SetName("UISymbolItemTemplate");

    auto* panel = object->AddComponent<UISymbolsPanel>();
    panel->SetScrollRect(scroll);
    panel->SetBaseSymbolItem(baseItem);
    // Copies are built inactive, so the panel can set them up before they wake. The lambda
    // captures nothing and may outlive this call.
    panel->SetSymbolItemFactory(
        [](engine::Transform* itemParent) { return BuildSymbolItem(itemParent, true); });
    panel->SetBlockScrollRect(block);
    panel->SetScrollRectEnsureVisible(ensureVisible);
    panel->SetPositionTweener(slide);
    // Activated last, with the template already inside. Under an active parent waking begins here,
    // before the caller has the pointer; a caller that must queue the components for injection
    // first keeps the parent inactive.
    object->SetActive(true);
    return panel;
}

RectTransform* ReservePaletteEnd(UISymbolsPanel* panel, float width) {
    if (!panel) {
        return nullptr;
    }
    engine::Transform* root = panel->GetTransform();
    // Depends on the name that BuildSymbolsPanel gives the view; renaming it there makes this
    // return null.
    auto* view = dynamic_cast<RectTransform*>(root->Find("Scroll View"));
    if (!view) {
        return nullptr;
    }
    // Only the right edge moves: on a strip 1080 wide, a width of 200 leaves the view 880 units.
    // The vertical offset is kept.
    view->SetOffsetMax({-width, view->offsetMax().y});
    // Both anchors lie on the strip's right edge, so the width comes from the size delta below and
    // the height from the strip. Each call adds another such rect.
    RectTransform* end = Anchored("PaletteEnd", root, {1.0f, 0.0f}, {1.0f, 1.0f});
    end->SetPivot({1.0f, 0.5f});
    end->SetSizeDelta({width, 0.0f});
    auto* row = end->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(ItemSpacing);
    // The right padding is part of the reserved width: of 200 units, 176 remain for the tools and
    // their spacing.
    row->SetPadding({0, PanelPadding, 0, 0});
    row->SetChildAlignment(engine::TextAnchor::MiddleRight);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    return end;
}

UINumberSwitcher* BuildNumberSwitcher(RectTransform* parent) {
    GameObject* object = GameObject::Create<RectTransform>("UINumberSwitcher", parent);
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->SetAnchorMin({1.0f, 0.0f});
    root->SetAnchorMax({1.0f, 0.0f});
    root->SetPivot({1.0f, 0.0f});
    root->SetSizeDelta({160.0f, 80.0f});
    // Sits 24 units above the strip and 24 in from the right. It is a child of the parent and not
    // of the strip, so it stays put when the strip slides away.
    root->SetAnchoredPosition({-24.0f, PanelHeight + 24.0f});

    RectTransform* buttonRect = Stretched("Button", root);
    // The track takes the hits for the whole switch; the halves, the label and the knob on top of
    // it do not.
    engine::Image* track = AddImage(buttonRect, Color(0.85f, 0.87f, 0.9f, 1.0f), true);
    auto* button = buttonRect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(track);

    RectTransform* patterns = Anchored("Patterns", buttonRect, {0.0f, 0.0f}, {0.5f, 1.0f});
    AddImage(patterns, Color(0.28f, 0.54f, 0.82f, 1.0f), false);
    RectTransform* numbers = Anchored("Numbers", buttonRect, {0.5f, 0.0f}, {1.0f, 1.0f});
    auto* label = numbers->GetGameObject()->AddComponent<engine::Text>();
    label->SetText("123");
    label->SetFontSize(28);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(Color(0.2f, 0.2f, 0.2f, 1.0f));
    label->SetRaycastTarget(false);

    // Time value 0: the knob over the patterns half; 1: over the numbers half.
    RectTransform* knob = Anchored("Knob", buttonRect, {0.5f, 0.5f}, {0.5f, 0.5f});
    // Each half is 80 units wide, so offsets of -40 and 40 centre the knob on a half, and its 72
    // units leave a margin of 4 on either side.
    knob->SetSizeDelta({72.0f, 72.0f});
    knob->SetAnchoredPosition({-40.0f, 0.0f});
    AddImage(knob, Color::White(), false);
    auto* tween = knob->GetGameObject()->AddComponent<UIRectTransformTweenPositition>();
    tween->SetTarget(knob);
    tween->SetConfiguredFinishValue({40.0f, 0.0f});
    tween->SetDuration(0.2f);
    tween->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));

    auto* switcher = object->AddComponent<UINumberSwitcher>();
    switcher->SetButton(button);
    switcher->SetTweener(tween);
    object->SetActive(true);
    return switcher;
}
