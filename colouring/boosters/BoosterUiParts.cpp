#include "colouring/boosters/BoosterUiParts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

engine::Image* BoosterSprite(engine::RectTransform* rect, std::shared_ptr<const engine::UIBitmap> bitmap,
                             engine::Color colour, bool raycast) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::move(bitmap));
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}
