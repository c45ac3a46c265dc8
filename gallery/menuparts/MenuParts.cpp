/*
 * Assembles the menus' common widgets from game objects and engine components. Rect makes a placed
 * child, Centred is its shorthand for the parent's middle, and Label and Sprite add a visible
 * component to an existing rect; the two button helpers combine these. Pages turns a rect into a
 * clipped, snapping scroller and reports its page rects, while ScreenCanvas makes the root the
 * others hang under. The helpers return plain pointers to what they created so that callers can
 * adjust or wire it further.
 */
#include "gallery/menuparts/MenuParts.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "gallery/menuparts/MenuIcons.h"

#include <cmath>

namespace menu_parts {

using engine::RectTransform;
using engine::Vector2;

// Anchors are shares of the parent, and `size` is added to the span between them. With equal
// anchors it is the plain size; with anchors from 0 to 1, a size of -24 means 24 units narrower
// than the parent.
RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 size, Vector2 position) {
    auto* rect = RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Centred(const char* name, engine::Transform* parent, Vector2 size, Vector2 position) {
    return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

engine::Text* Label(RectTransform* rect, const std::string& text, int size, engine::Color colour, bool left) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter);
    // Presses pass through the text to whatever lies behind it, which lets a caption sit on a
    // button.
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* Sprite(RectTransform* rect, std::shared_ptr<const engine::Texture> sprite,
                      engine::Color colour, bool raycast) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// The same set-up for a picture that is painted on demand instead of handed over finished.
engine::Image* Sprite(RectTransform* rect, engine::PaintedSprite sprite, engine::Color colour, bool raycast) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Button* TextButton(const char* name, engine::Transform* parent, Vector2 size, Vector2 position,
                           const std::string& caption, engine::Color fill, engine::Color textColour) {
    RectTransform* rect = Centred(name, parent, size, position);
    // The picture is painted at half the rect's size: a 420 x 130 button gets 210 x 65 pixels. The
    // share of 0.5 rounds its ends fully. Raycasts are on because this background receives the
    // button's presses.
    engine::Image* background =
        Sprite(rect, menu_icons::RoundedBox(static_cast<int>(size.x / 2), static_cast<int>(size.y / 2), 0.5f),
               fill, true);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    // Stretched over the button but 24 units narrower, which leaves 12 free at each side.
    Label(Rect("Caption", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, {-24.0f, 0.0f}), caption, 40, textColour);
    return button;
}

engine::Button* IconButton(const char* name, engine::Transform* parent, Vector2 size, Vector2 position,
                           std::shared_ptr<const engine::Texture> icon, engine::Color colour) {
    RectTransform* rect = Centred(name, parent, size, position);
    // The icon itself takes the presses and is the button's target graphic, so there is no
    // separate background.
    engine::Image* image = Sprite(rect, std::move(icon), colour, true);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// Page rects are appended to `pageRects` in page order and the vector is not cleared, so pass an
// empty one if its indices are to be page numbers.
engine::ScrollSnap* Pages(RectTransform* rect, int pages, int start, std::vector<RectTransform*>& pageRects,
                          bool vertical) {
    engine::GameObject* object = rect->GetGameObject();
    object->AddComponent<engine::RectMask2D>();
    auto* scroll = object->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(!vertical);
    scroll->SetVertical(vertical);
    RectTransform* content = Rect("Content", rect, {0.0f, 0.0f}, {1.0f, 1.0f});
    const float count = static_cast<float>(pages);
    if (vertical) {
        // The content is as many viewports tall as there are pages and hangs from the top: with
        // two pages its anchors run from -1 to 1, so page 0 fills the view and page 1 lies below
        // it.
        content->SetAnchorMin({0.0f, 1.0f - count});
        content->SetPivot({0.5f, 1.0f});
    } else {
        // Sideways the content grows to the right from the left edge, with page 0 in view.
        content->SetAnchorMax({count, 1.0f});
        content->SetPivot({0.0f, 0.5f});
    }
    for (int i = 0; i < pages; ++i) {
        const float a = static_cast<float>(i) / count;
        const float b = static_cast<float>(i + 1) / count;
        // Anchors grow upwards while pages count downwards, hence the 1 - b and 1 - a: of two
        // vertical pages, page 0 takes 0.5 to 1 and page 1 takes 0 to 0.5.
        pageRects.push_back(vertical ? Rect("Page", content, {0.0f, 1.0f - b}, {1.0f, 1.0f - a})
                                     : Rect("Page", content, {a, 0.0f}, {b, 1.0f}));
    }
    scroll->SetContent(content);
    scroll->SetViewport(rect);
    auto* snap = object->AddComponent<engine::ScrollSnap>();
    if (vertical) {
        snap->SetDirection(engine::ScrollSnap::Direction::Vertical);
    }
    snap->SetStartingScreen(start);
    return snap;
}

} // namespace menu_parts

namespace menu_parts {
std::string WindowSpot(const engine::RectTransform* rect) {
    if (!rect) {
        // Without a rect the report gets an empty string, so the result can be appended unchecked.
        return {};
    }
    const engine::Vector2 centre = rect->worldRect().center();
    const float height = static_cast<float>(engine::Screen::height());
    // World y grows upwards and window y downwards: in a window 1920 high, a centre at y 1800 is
    // reported as 120.
    return " window " + std::to_string(std::lround(centre.x)) + " " +
           std::to_string(std::lround(height - centre.y));
}
} // namespace menu_parts

namespace menu_parts {
engine::RectTransform* ScreenCanvas() {
    // Each call makes a new event system along with the canvas, so call this once for a screen.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* object = engine::GameObject::Create<RectTransform>("Canvas");
    object->AddComponent<engine::Canvas>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Zero matches the width alone: a window 540 wide scales by 0.5 whatever its height. Layouts
    // can count on 1080 units across, but not on 1920 down.
    scaler->SetMatchWidthOrHeight(0.0f);
    // The object was created with a RectTransform, so the cast finds one.
    return dynamic_cast<RectTransform*>(object->GetTransform());
}
} // namespace menu_parts
