/*
 * Adds booster UI pieces to rects: a child rect, a centred text, a tinted image or a row of pages
 * that slides sideways. BoosterRect creates a new child object, while the other functions put
 * their components on the object of the rect they are given. The pager uses BoosterRect for its
 * content and pages.
 */
#include "colouring/boosters/BoosterUiParts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"

engine::RectTransform* BoosterRect(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                                   engine::Vector2 anchorMax, engine::Vector2 size,
                                   engine::Vector2 position) {
    auto* rect = engine::RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* BoosterLabel(engine::RectTransform* rect, const std::string& text, int size,
                           engine::Color colour) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* BoosterSprite(engine::RectTransform* rect, std::shared_ptr<const engine::Texture> sprite,
                             engine::Color colour, bool raycast) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::ScrollSnap* BoosterPages(engine::RectTransform* rect, float pageWidth, int pages, int start,
                                 std::vector<engine::RectTransform*>& pageRects) {
    engine::GameObject* object = rect->GetGameObject();
    object->AddComponent<engine::RectMask2D>();
    auto* scroll = object->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Both x anchors sit on the left edge, so the x size delta is the full width: 2 pages of 600
    // give 1200. In y the content stretches, so 0 keeps the viewport's height.
    engine::RectTransform* content = BoosterRect("Content", rect, {0.0f, 0.0f}, {0.0f, 1.0f},
                                                 {pageWidth * static_cast<float>(pages), 0.0f});
    // Pivoting on the left edge puts page 0 at the viewport's left edge instead of centring the
    // content there.
    content->SetPivot({0.0f, 0.5f});
    for (int i = 0; i < pages; ++i) {
        // With 2 pages the share is 0.5, so page 0 spans 0 to 0.5 and page 1 spans 0.5 to 1. With
        // 0 pages the loop, and so the division, is skipped.
        const float share = 1.0f / static_cast<float>(pages);
        // Appends without clearing: an index matches its page only if the caller passes an empty
        // vector.
        pageRects.push_back(BoosterRect("Page", content, {share * static_cast<float>(i), 0.0f},
                                        {share * static_cast<float>(i + 1), 1.0f}));
    }
    scroll->SetContent(content);
    scroll->SetViewport(rect);
    auto* snap = object->AddComponent<engine::ScrollSnap>();
    snap->SetStartingScreen(start);
    return snap;
}
