/*
 * Assembles the carousel's object tree in code and connects its components. The panel fills the
 * root and holds two branches: the clipping frame with the moving strip, and the row of dots. Each
 * part is created before the Setup call that receives it, so the panel is set up near the end and
 * the manager last. Nothing is loaded here; that begins with the manager's Initialize.
 */
#include "gallery/banners/TopBannersBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gallery/banners/BannerContent.h"
#include "gallery/banners/BannersContainer.h"
#include "gallery/banners/BannersPanel.h"
#include "gallery/banners/Dots.h"
#include "gallery/banners/UITopBannersManager.h"
#include "ui_toolkit/widgets/DiscSprite.h"

namespace {

constexpr float DotSize = 20.0f;
constexpr float DotSpacing = 14.0f;
constexpr float DotsRaise = 18.0f;
const engine::Color InactiveDot{1.0f, 1.0f, 1.0f, 0.45f};
const engine::Color ActiveDot{1.0f, 1.0f, 1.0f, 1.0f};

engine::RectTransform* Filling(const char* name, engine::Transform* parent) {
    auto* rect = engine::RectTransform::CreateChild(name, parent);
    rect->Stretch();
    return rect;
}

// An image with a clear colour draws nothing visible but still gives the rect a surface for
// pointer input.
engine::Image* Catcher(engine::RectTransform* rect) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color::Clear());
    return image;
}

} // namespace

UITopBannersManager* BuildTopBannersCarousel(engine::RectTransform* root) {
    engine::GameObject* carousel = root->GetGameObject();
    // The manager sits on the root because its Hide switches off its own object, and with it the
    // whole carousel.
    auto* manager = carousel->AddComponent<UITopBannersManager>();

    engine::RectTransform* panelRect = Filling("BannersPanel", root);
    auto* panel = panelRect->GetGameObject()->AddComponent<VQ::Banners::BannersPanel>();

    // The strip moves inside a clipping frame that takes the drags.
    engine::RectTransform* frame = Filling("BannersContainer", panelRect);
    Catcher(frame);
    frame->GetGameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* strip = Filling("Strip", frame);
    auto* content = strip->GetGameObject()->AddComponent<VQ::Banners::BannerContent>();
    auto* scroll = frame->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(frame);
    scroll->SetContent(strip);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // The strip is exactly as large as its viewport, so a movement type that keeps the content
    // within bounds would leave it no room to slide.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(false);
    auto* container = frame->GetGameObject()->AddComponent<VQ::Banners::BannersContainer>();
    engine::RectTransform* blockerRect = Filling("ClickBlocker", frame);
    engine::Image* blocker = Catcher(blockerRect);
    // The blocker is created after the strip and covers the whole frame, so it starts inactive;
    // left on, it would keep taps from the banners.
    blockerRect->GetGameObject()->SetActive(false);
    container->Setup(strip, scroll, blocker);

    // The dots belong to the panel and not to the strip, so they stay in place while the banners
    // slide and the frame's mask does not clip them.
    auto* dotsRect = engine::RectTransform::CreateChild("Dots", panelRect);
    dotsRect->SetAnchorMin({0.5f, 0.0f});
    dotsRect->SetAnchorMax({0.5f, 0.0f});
    dotsRect->SetPivot({0.5f, 0.0f});
    // The width of 600 holds 18 dots: 18 x 20 plus 17 gaps of 14 make 598.
    dotsRect->SetSizeDelta({600.0f, DotSize});
    dotsRect->SetAnchoredPosition({0.0f, DotsRaise});
    auto* row = dotsRect->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(DotSpacing);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Without forced expansion the dots stay together in the middle instead of spreading over the
    // full width.
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* dots = dotsRect->GetGameObject()->AddComponent<VQ::Banners::Dots>();
    dots->Setup(
        [](engine::Transform* parent) {
            auto* dot = engine::RectTransform::CreateChild("Dot", parent);
            dot->SetSizeDelta({DotSize, DotSize});
            auto* image = dot->GetGameObject()->AddComponent<engine::Image>();
            // The sprite is requested at twice the dot's size, 40 for a dot of 20.
            image->SetSprite(DiscSprite(static_cast<int>(DotSize) * 2));
            image->SetRaycastTarget(false);
            return image;
        },
        InactiveDot, ActiveDot);

    panel->Setup(dots, container, content);
    manager->Setup(panel);
    return manager;
}
