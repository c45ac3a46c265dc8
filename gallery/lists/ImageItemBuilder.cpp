/*
 * Assembles picture tiles and scrolling picture lists in code, as trees of rect transforms with
 * components on them. Small helpers make stretched rects, corner-pinned rects, tinted images,
 * badges and fades, and the two public builders combine them and hand the finished parts to the
 * item or list component through setters. BuildImageList calls BuildImageItem twice over: once
 * directly for the template tile, and later through a factory for the copies. Both builders keep
 * their root inactive while they wire it and switch it on last, an order that must hold because
 * activation wakes the components.
 */
#include "gallery/lists/ImageItemBuilder.h"

#include "engine/base/AnimationCurve.h"
#include "engine/base/Color32.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITexture.h"
#include "gallery/lists/UIImageItem.h"
#include "gallery/lists/UIImageList.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float CardInset = 10.0f;
constexpr float BadgeSize = 64.0f;
constexpr float RingSize = 72.0f;
constexpr int RingPixels = 96;
constexpr float TileSpacing = 24.0f;
constexpr int ListPadding = 24;
constexpr float OpenSeconds = 0.3f;

const Color CardColour{1.0f, 1.0f, 1.0f, 1.0f};
const Color ShadowColour{0.0f, 0.0f, 0.0f, 0.12f};
const Color RingColour{0.36f, 0.55f, 0.95f, 1.0f};
const Color PremiumColour{0.98f, 0.76f, 0.18f, 1.0f};
const Color HardModeColour{0.86f, 0.24f, 0.22f, 1.0f};
const Color BadgeGlyphColour{1.0f, 1.0f, 1.0f, 1.0f};
const Color ClipColour{0.95f, 0.55f, 0.65f, 1.0f};

// A white annulus (or, with `inner` 0, a disc) with one pixel of soft edge on each side, to be tinted.
std::shared_ptr<const engine::Texture> RingSprite(float innerShare) {
    // Starts fully transparent but white, so filtering at the edge blends towards white rather
    // than black before the tint is applied.
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(RingPixels) *
                                            static_cast<std::size_t>(RingPixels),
                                        engine::Color32(255, 255, 255, 0));
    const float outer = RingPixels * 0.5f;
    const float inner = outer * innerShare;
    for (int y = 0; y < RingPixels; ++y) {
        for (int x = 0; x < RingPixels; ++x) {
            // Distances run from pixel centres, hence the half. The pixel at x 95, y 47 has
            // offsets 47.5 and -0.5 from the centre at 48, a distance of about 47.503, so its
            // coverage is about 0.497 and its alpha 127.
            const float dx = static_cast<float>(x) + 0.5f - outer;
            const float dy = static_cast<float>(y) + 0.5f - outer;
            const float distance = std::sqrt(dx * dx + dy * dy);
            float coverage = std::clamp(outer - distance, 0.0f, 1.0f);
            // A disc must skip this step: with an inner radius of 0, the four middle pixels lie
            // about 0.71 from the centre and would drop to 0.71 coverage, leaving a faint dent.
            if (inner > 0.0f) {
                coverage = std::min(coverage, std::clamp(distance - inner, 0.0f, 1.0f));
            }
            pixels[static_cast<std::size_t>(y * RingPixels + x)] =
                engine::Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f)));
        }
    }
    return engine::PaintedTexture(RingPixels, RingPixels, pixels);
}

const std::shared_ptr<const engine::Texture>& DiscSprite() {
    // Painted on first use and then kept for the rest of the program, so the badges of all tiles
    // share one texture.
    static const std::shared_ptr<const engine::Texture> disc = RingSprite(0.0f);
    return disc;
}

const std::shared_ptr<const engine::Texture>& LoadingRingSprite() {
    // The hole takes 0.72 of the radius: 34.56 of 48 pixels, leaving a band of about 13 pixels, or
    // about 10 units once drawn at RingSize.
    static const std::shared_ptr<const engine::Texture> ring = RingSprite(0.72f);
    return ring;
}

RectTransform* Stretched(const char* name, engine::Transform* parent, float inset = 0.0f) {
    RectTransform* rect = RectTransform::CreateChild(name, parent);
    rect->Stretch();
    // On stretched anchors the size delta is added to the parent's size, so the inset counts once
    // for each side: inset 10 gives -20, and a 320 card holds a 300 preview.
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return rect;
}

// Uses one point as both anchor and pivot, so the rect's own corner sits on the matching corner of
// the parent. Offsets still point right and up, so a rect on the right or top edge needs negative
// values to move inwards.
RectTransform* Corner(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 size,
                      Vector2 offset) {
    RectTransform* rect = RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

engine::Image* AddImage(RectTransform* rect, Color colour, bool raycast) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// A tinted disc with a white glyph of the UI font on it.
engine::Image* AddBadge(const char* name, RectTransform* parent, Vector2 anchor, Color colour,
                        const char* glyph) {
    // Moves the badge 8 units towards the middle on both axes: anchor (1, 1) gives (-8, -8),
    // anchor (0, 1) gives (8, -8).
    const Vector2 inward{anchor.x < 0.5f ? 8.0f : -8.0f, anchor.y < 0.5f ? 8.0f : -8.0f};
    RectTransform* rect = Corner(name, parent, anchor, {BadgeSize, BadgeSize}, inward);
    engine::Image* disc = AddImage(rect, colour, false);
    disc->SetSprite(DiscSprite());
    RectTransform* glyphRect = Stretched("Glyph", rect);
    auto* text = glyphRect->GetGameObject()->AddComponent<engine::Text>();
    text->SetText(glyph);
    text->SetFontSize(36);
    text->SetColor(BadgeGlyphColour);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Badges take no raycasts, neither disc nor glyph, so a tap on one still lands on the card
    // behind it.
    text->SetRaycastTarget(false);
    return disc;
}

// Puts a canvas group and its alpha tween on the same object, so everything below `rect` fades
// together. `finish` is the alpha reached when the tile opens; the starting alpha is left to the
// caller.
UICanvasAlphaTween* AddFade(RectTransform* rect, float finish) {
    auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    auto* fade = rect->GetGameObject()->AddComponent<UICanvasAlphaTween>();
    fade->SetTarget(group);
    fade->SetConfiguredFinishValue(finish);
    fade->SetDuration(OpenSeconds);
    fade->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    return fade;
}

} // namespace

UIImageItem* BuildImageItem(engine::Transform* parent, bool inactive, float size) {
    GameObject* object = GameObject::Create<RectTransform>("UIImageItem", parent);
    // Inactive during assembly whatever `inactive` says, so that no component wakes before its
    // references are set.
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->SetSizeDelta({size, size});

    // A soft edge under the card only: a full-size shadow would be drawn again under the whole card.
    RectTransform* shadowRect = RectTransform::CreateChild("Shadow", root);
    // Anchored along the bottom edge with the pivot at its own top, the strip is as wide as the
    // tile and hangs 6 units below it.
    shadowRect->SetAnchorMin({0.0f, 0.0f});
    shadowRect->SetAnchorMax({1.0f, 0.0f});
    shadowRect->SetPivot({0.5f, 1.0f});
    shadowRect->SetSizeDelta({0.0f, 6.0f});
    shadowRect->SetAnchoredPosition(Vector2::Zero());
    AddImage(shadowRect, ShadowColour, false);
    RectTransform* cardRect = Stretched("Card", root);
    // The card is the tile's only raycast target; the other graphics are created with raycasts
    // off.
    engine::Image* card = AddImage(cardRect, CardColour, true);

    // The preview shows nothing until its texture arrives.
    RectTransform* previewRect = Stretched("Preview", cardRect, CardInset);
    auto* preview = previewRect->GetGameObject()->AddComponent<engine::RawImage>();
    preview->SetColor(Color::Clear());
    preview->SetRaycastTarget(false);
    // No finish value is set here, because it depends on the canvas width;
    // UIImageItem::FirstShowingCoroutine supplies it once the tile is in place.
    auto* grow = previewRect->GetGameObject()->AddComponent<UIRectTransformTweenScale>();
    grow->SetTarget(previewRect);
    grow->SetDuration(OpenSeconds);
    grow->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));

    // A three-quarter ring turning once a second while the preview loads.
    RectTransform* ringRect = Corner("Loading", cardRect, {0.5f, 0.5f}, {RingSize, RingSize}, {});
    engine::Image* ring = AddImage(ringRect, RingColour, false);
    ring->SetSprite(LoadingRingSprite());
    ring->SetType(engine::Image::Type::Filled);
    ring->SetFillMethod(engine::Image::FillMethod::Radial360);
    // The missing quarter is what makes the turning visible; a closed ring would look still.
    ring->SetFillAmount(0.75f);
    auto* spin = ringRect->GetGameObject()->AddComponent<UIRectTransformTweenRotate>();
    spin->SetTarget(ringRect);
    spin->SetAxes(false, false, true);
    // A whole turn on a linear curve ends in the pose it began with and at the same speed, so the
    // loop has no jump or pause.
    spin->SetConfiguredFinishValue({0.0f, 0.0f, -360.0f});
    spin->SetDuration(1.0f);
    spin->SetLoop(true);
    spin->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    ringRect->GetGameObject()->SetActive(false);

    // The tile's own overlay fades out when the tile opens over its list; the modes overlay fades in.
    RectTransform* overlayRect = Stretched("Overlay", cardRect);
    UICanvasAlphaTween* overlayFade = AddFade(overlayRect, 0.0f);
    // Both badges are left on here. A copy's Start hides them, and ShowBadges then turns on the
    // ones that apply to its picture.
    engine::Image* premium = AddBadge("Premium", overlayRect, {1.0f, 1.0f}, PremiumColour, "\u2605");
    engine::Image* hardMode = AddBadge("HardMode", overlayRect, {0.0f, 1.0f}, HardModeColour, "\u26A1");
    // The positive offset from a top anchor lifts the clip 8 units above the card's edge, so 14 of
    // its 22 units overlap the card. SetItem shows it for the work-history list.
    RectTransform* clipRect = Corner("Clip", overlayRect, {0.5f, 1.0f}, {72.0f, 22.0f}, {0.0f, 8.0f});
    engine::Image* clip = AddImage(clipRect, ClipColour, false);
    clipRect->GetGameObject()->SetActive(false);
    RectTransform* idRect =
        Corner("Id", overlayRect, {0.0f, 0.0f}, {size - 2 * CardInset, 36.0f}, {CardInset, CardInset});
    auto* id = idRect->GetGameObject()->AddComponent<engine::Text>();
    id->SetFontSize(22);
    id->SetAlignment(engine::TextAnchor::LowerLeft);
    id->SetRaycastTarget(false);
    idRect->GetGameObject()->SetActive(false);

    // The modes overlay holds what the opened tile shows over its preview; it draws nothing itself.
    RectTransform* modesRect = Stretched("Modes", cardRect);
    UICanvasAlphaTween* modesFade = AddFade(modesRect, 1.0f);
    // The modes overlay has to start transparent, since its fade runs towards 1. The tile's own
    // overlay goes the other way, towards 0.
    modesRect->GetGameObject()->GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);

    auto* button = object->AddComponent<engine::Button>();
    // The button sits on the root while the card below it receives the pointer; the press bubbles
    // up from the card to the button.
    button->SetTargetGraphic(card);

    auto* item = object->AddComponent<UIImageItem>();
    item->SetRawImage(preview);
    item->SetLoadingTween(spin);
    item->SetButton(button);
    item->SetImageScaleTweener(grow);
    item->SetPreviewTweener(overlayFade);
    item->SetImageModesTweener(modesFade);
    item->SetPremiumImage(premium);
    item->SetHardModeImage(hardMode);
    item->SetIdText(id);
    item->SetClipImage(clip);
    // Last step: if the parent is active, an active tile wakes right here with its references
    // complete.
    object->SetActive(!inactive);
    return item;
}

UIImageList* BuildImageList(RectTransform* parent, GameEnums::ImageListMode listType, bool vertical,
                            float tileSize) {
    GameObject* object = GameObject::Create<RectTransform>("UIImageList", parent);
    // Kept inactive until the end, which also holds back the template tile built below this root.
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();

    RectTransform* viewRect = Stretched("Scroll View", root);
    viewRect->GetGameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* content = RectTransform::CreateChild("Content", viewRect);
    if (vertical) {
        // The column is pinned to the top edge with its pivot there, so it keeps the view's width
        // and grows downwards as the fitter raises its height.
        content->SetAnchorMin({0.0f, 1.0f});
        content->SetAnchorMax({1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        auto* column = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
        column->SetSpacing(TileSpacing);
        column->SetPadding({0, 0, ListPadding, ListPadding});
        column->SetChildAlignment(engine::TextAnchor::UpperCenter);
        // With child control and forced expansion off, the group only positions tiles; they keep
        // the side that BuildImageItem gave them.
        column->SetChildControlWidth(false);
        column->SetChildControlHeight(false);
        column->SetChildForceExpandWidth(false);
        column->SetChildForceExpandHeight(false);
        auto* fitter = content->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
        // The height follows from the tiles: three of 720 need 2160, plus two gaps of 24 and 24 of
        // padding at each end, 2256 in total.
        fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    } else {
        // The same scheme turned sideways: pinned to the left edge, as high as the view, growing
        // to the right. Five tiles of 320 need 1600 + 96 + 48 = 1744.
        content->SetAnchorMin({0.0f, 0.0f});
        content->SetAnchorMax({0.0f, 1.0f});
        content->SetPivot({0.0f, 0.5f});
        auto* row = content->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(TileSpacing);
        row->SetPadding({ListPadding, ListPadding, 0, 0});
        row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
        auto* fitter = content->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
        fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    }
    // Zero makes the content match the view across the scroll direction; along it, the fitter
    // writes the size.
    content->SetSizeDelta(Vector2::Zero());
    content->SetAnchoredPosition(Vector2::Zero());

    auto* scroll = viewRect->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewRect);
    // Exactly one axis scrolls, the one on which the content has a fitter.
    scroll->SetHorizontal(!vertical);
    scroll->SetVertical(vertical);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    auto* occlusion = viewRect->GetGameObject()->AddComponent<UI_ScrollRectOcclusion>();
    auto* centring = viewRect->GetGameObject()->AddComponent<ScrollRectEnsureVisible>();
    centring->SetScrollRect(scroll);

    // The template stays out of the content; it switches itself off when it wakes.
    UIImageItem* baseItem = BuildImageItem(root, false, tileSize);
    baseItem->GetGameObject()->SetName("UIImageItemTemplate");

    // On the scroll view's object, so that the view's drags reach it.
    auto* list = viewRect->GetGameObject()->AddComponent<UIImageList>();
    list->SetScrollView(scroll);
    list->SetScrollViewOcclusion(occlusion);
    list->SetListType(listType);
    list->SetBaseItem(baseItem);
    list->SetItemFactory(
        [tileSize](engine::Transform* itemParent) { return BuildImageItem(itemParent, true, tileSize); });
    list->AddScrollRectEnsureVisible(centring);
    list->SetCountItemsPerPage(vertical ? 4 : 6);
    // Under an active parent this wakes the list and its template before the function returns, so
    // a caller that has to queue them for injection first needs an inactive parent.
    object->SetActive(true);
    return list;
}
