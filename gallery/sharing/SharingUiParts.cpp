/*
 * Puts together scene objects in code and keeps no state between calls. Rect creates a child and
 * places it, Sprite and Label add one graphic component to a rect's object, and the button and
 * pager builders stack these pieces and return the component the caller goes on wiring. In the
 * buttons only the background takes presses, so the icon or caption lying over it cannot swallow
 * them.
 */
#include "gallery/sharing/SharingUiParts.h"

#include "core/localization/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"

namespace SharingUiParts {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Icon = SharingIcons::Icon;

RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 size, Vector2 position) {
    auto* rect = RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    // Where the two anchors are equal this is the rect's size; where they span the parent it is
    // added to that span, so -40 makes the rect 40 units narrower.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Centred(const char* name, engine::Transform* parent, Vector2 size, Vector2 position) {
    return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

engine::Image* Sprite(RectTransform* rect, std::shared_ptr<const engine::Texture> sprite, Color colour,
                      bool raycast) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Image* Sprite(RectTransform* rect, engine::PaintedSprite sprite, Color colour, bool raycast) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* Label(RectTransform* rect, const std::string& text, int size, Color colour) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Lets presses through to whatever lies under the text, such as the pill of a button.
    label->SetRaycastTarget(false);
    label->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    return label;
}

std::string Text(const char* key) {
    return LocalizationManager::GetValue(std::string_view(key));
}

// A page snapper over `rect` with `pages` pages side by side, starting on `start`.
engine::ScrollSnap* Pages(RectTransform* rect, float pageWidth, int pages, int start,
                          std::vector<RectTransform*>& pageRects) {
    GameObject* object = rect->GetGameObject();
    object->AddComponent<engine::RectMask2D>();
    auto* scroll = object->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // The strip hangs on the left edge at full height and is as wide as all its pages: 2 pages of
    // 1080 give 2160.
    RectTransform* content = Rect("Content", rect, {0.0f, 0.0f}, {0.0f, 1.0f}, {pageWidth * pages, 0.0f});
    content->SetPivot({0.0f, 0.5f});
    for (int i = 0; i < pages; ++i) {
        const float share = 1.0f / static_cast<float>(pages);
        // Each page takes an equal share of the strip: of two pages, the first spans 0 to 0.5 and
        // the second 0.5 to 1. The rects are appended, so anything already in the caller's vector
        // stays in front.
        pageRects.push_back(Rect("Page", content, {share * i, 0.0f}, {share * (i + 1), 1.0f}));
    }
    scroll->SetContent(content);
    // The masked rect is its own viewport, which clips the pages beside the current one.
    scroll->SetViewport(rect);
    auto* snap = object->AddComponent<engine::ScrollSnap>();
    snap->SetStartingScreen(start);
    return snap;
}

// A round icon button: a tinted disc with a white icon.
engine::Button* RoundButton(const char* name, engine::Transform* parent, Icon icon, Color colour, float side,
                            engine::Image** backgroundOut, engine::Image** iconOut) {
    RectTransform* rect = Centred(name, parent, {side, side});
    engine::Image* disc = Sprite(rect, SharingIcons::Make(Icon::Disc, 160), colour, true);
    engine::Image* glyph = Sprite(Centred("Icon", rect, {side * 0.6f, side * 0.6f}),
                                  SharingIcons::Make(icon, 128), Color::White());
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(disc);
    if (backgroundOut) {
        *backgroundOut = disc;
    }
    if (iconOut) {
        *iconOut = glyph;
    }
    return button;
}

// A pill button with a caption.
engine::Button* PillButton(const char* name, engine::Transform* parent, const std::string& caption,
                           Color colour, Vector2 size, engine::Image** backgroundOut) {
    RectTransform* rect = Centred(name, parent, size);
    // Painted at half the size on screen: a 400 x 120 pill uses a 200 x 60 sprite with corners of
    // 30, half the sprite's height, so its ends are round.
    engine::Image* pill =
        Sprite(rect,
               SharingIcons::RoundedRect(static_cast<int>(size.x / 2), static_cast<int>(size.y / 2),
                                         static_cast<int>(size.y / 4)),
               colour, true);
    // Stretched over the pill but 40 units narrower, to keep a long caption off the round ends.
    Label(Rect("Caption", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, {-40.0f, 0.0f}), caption, 44, Color::White());
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(pill);
    if (backgroundOut) {
        *backgroundOut = pill;
    }
    return button;
}

} // namespace SharingUiParts
