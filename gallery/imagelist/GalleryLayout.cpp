/*
 * Builds the widget trees the gallery screens are made of: a canvas, rects placed by anchors, flat
 * fills, labels, buttons, a painted arrow and masked scroll views. Rect and Fill are the base
 * steps; TextButton adds a button and a stretched label to a filled rect, and both scroll builders
 * start from MaskedScroll and then add the layout group that arranges the content.
 * SetUpPictureList needs a finished Scroll, since it reads the scroll rect, the viewport's parent
 * and the centring component from it. Nothing is remembered between calls, so callers keep the
 * returned pointers.
 */
#include "gallery/imagelist/GalleryLayout.h"

#include "engine/base/Color32.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITexture.h"
#include "gallery/lists/ImageItemBuilder.h"
#include "gallery/lists/UIImageItem.h"
#include "gallery/lists/UIImageList.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace gallery_layout {

namespace {

const Vector2 ReferenceResolution{1080.0f, 1920.0f};

// With the anchors on the parent's corners the size delta is added to the parent's size, so an
// inset of 10 gives -20 on both axes and, with the centred pivot, a margin of 10 on every side.
RectTransform* Stretched(const char* name, engine::Transform* parent, float inset = 0.0f) {
    RectTransform* rect = Rect(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return rect;
}

} // namespace

RectTransform* BuildCanvas() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Paper);
    // An empty mask selects no layers: this camera just clears the screen to the paper colour.
    camera->SetCullingMask(0);
    engine::Camera::SetMain(camera);

    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* object = GameObject::Create<RectTransform>("Canvas");
    object->AddComponent<engine::Canvas>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ReferenceResolution);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // A match of 0 scales by width alone, so the canvas stays 1080 units wide and its height
    // varies. A 1440 x 3200 screen gets a scale of 1.333 and a canvas 2400 units high, which is
    // why layouts may count on the width but not on the height.
    scaler->SetMatchWidthOrHeight(0.0f);
    return dynamic_cast<RectTransform*>(object->GetTransform());
}

// The size is a delta to the span between the anchors. Where the anchors coincide it is the plain
// size; where they are apart it is added to that span, so 0 fills it and a negative value leaves
// margins.
RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pivot, Vector2 size, Vector2 position) {
    RectTransform* rect = RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A colour with zero alpha and raycast on gives an unseen area that still takes touches; the
// scroll views and the icon buttons rely on this.
engine::Image* Fill(RectTransform* rect, Color colour, bool raycast) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* Label(RectTransform* rect, const std::string& text, int size, Color colour, bool centred) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(centred ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
    // Text lets touches through, so a label lying over a button does not take the press from the
    // background behind it.
    label->SetRaycastTarget(false);
    return label;
}

// The fill is both the touch area and the graphic the button tints. An empty text makes no child,
// and size and ink then go unused; callers that draw an icon instead add it to the rect
// themselves.
engine::Button* TextButton(RectTransform* rect, const std::string& text, int size, Color back, Color ink) {
    engine::Image* background = Fill(rect, back, true);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    if (!text.empty()) {
        Label(Stretched("Text", rect), text, size, ink, true);
    }
    return button;
}

// Paints the arrow as an alpha mask: for each pixel it takes the distance to the nearer of two
// strokes and turns it into coverage. The shape is mirrored about the middle row, so it looks the
// same whether row 0 is the top or the bottom.
std::shared_ptr<const engine::Texture> BackChevron(int size) {
    // Every pixel starts white with zero alpha and the loop writes alpha alone, so blending at the
    // soft edges brings in no dark colour and a tint applies evenly.
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                                        engine::Color32{255, 255, 255, 0});
    const float pixel = 1.0f / static_cast<float>(size);
    // Two strokes meeting at the point on the left, as distances in the unit square.
    const auto stroke = [](float px, float py, float ax, float ay, float bx, float by) {
        const float abx = bx - ax;
        const float aby = by - ay;
        // Projects the point on the segment and clamps to its ends, which rounds the stroke's tips
        // and the joint. The divisor is the squared length, 0.18 for both strokes used here; a
        // stroke of no length would divide by zero.
        const float t = std::clamp(((px - ax) * abx + (py - ay) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
        return std::hypot(px - (ax + t * abx), py - (ay + t * aby));
    };
    // In units of the whole square: at a size of 96 this is 6.72 pixels, a stroke about 13.4
    // pixels thick.
    constexpr float HalfWidth = 0.07f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre, hence the half.
            const float px = (static_cast<float>(x) + 0.5f) * pixel;
            const float py = (static_cast<float>(y) + 0.5f) * pixel;
            const float distance =
                std::min(stroke(px, py, 0.34f, 0.5f, 0.64f, 0.8f), stroke(px, py, 0.34f, 0.5f, 0.64f, 0.2f)) -
                HalfWidth;
            // The distance is negative inside the stroke. Dividing by the pixel size gives a ramp
            // one pixel wide across the edge: a centre on the edge gets 0.5, one a quarter pixel
            // outside gets 0.25 and an alpha of 63.
            const float coverage = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y * size + x)].a = static_cast<std::uint8_t>(coverage * 255.0f);
        }
    }
    return engine::PaintedTexture(size, size, pixels);
}

namespace {

// Sets up everything the two scroll directions share. The content has no length along the
// scrolling axis yet; the caller must add a layout group and a size fitter for that axis.
Scroll MaskedScroll(RectTransform* rect, bool vertical, RectTransform* host) {
    Scroll scroll;
    scroll.viewport = Stretched("Viewport", rect);
    scroll.viewport->GetGameObject()->AddComponent<engine::RectMask2D>();
    // Drags anywhere in the view move it, between the tiles too.
    Fill(scroll.viewport, Color(1.0f, 1.0f, 1.0f, 0.0f), true);
    scroll.content = RectTransform::CreateChild("Content", scroll.viewport);
    if (vertical) {
        // Hung from the viewport's top edge with the pivot there too, so the content grows
        // downwards as tiles are added and the first row stays in place.
        scroll.content->SetAnchorMin({0.0f, 1.0f});
        scroll.content->SetAnchorMax({1.0f, 1.0f});
        scroll.content->SetPivot({0.5f, 1.0f});
    } else {
        // The same for a row: held at the left edge, growing to the right.
        scroll.content->SetAnchorMin({0.0f, 0.0f});
        scroll.content->SetAnchorMax({0.0f, 1.0f});
        scroll.content->SetPivot({0.0f, 0.5f});
    }
    // Zero keeps the content as wide (or, in a row, as high) as the viewport on the axis that does
    // not scroll.
    scroll.content->SetSizeDelta(Vector2::Zero());
    scroll.content->SetAnchoredPosition(Vector2::Zero());
    GameObject* scrollObject = (host ? host : scroll.viewport)->GetGameObject();
    scroll.scrollRect = scrollObject->AddComponent<engine::ScrollRect>();
    scroll.scrollRect->SetContent(scroll.content);
    scroll.scrollRect->SetViewport(scroll.viewport);
    scroll.scrollRect->SetHorizontal(!vertical);
    scroll.scrollRect->SetVertical(vertical);
    scroll.scrollRect->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    // Placed on the scroll rect's own object because SetUpPictureList looks for it there.
    auto* ensureVisible = scrollObject->AddComponent<ScrollRectEnsureVisible>();
    ensureVisible->SetScrollRect(scroll.scrollRect);
    return scroll;
}

} // namespace

Scroll HorizontalScroll(RectTransform* rect, float spacing, float padding, RectTransform* host) {
    Scroll scroll = MaskedScroll(rect, false, host);
    auto* row = scroll.content->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    // Group padding is in whole units, so a fraction is cut off: 10.9 becomes 10.
    const int pad = static_cast<int>(padding);
    row->SetPadding({pad, pad, 0, 0});
    row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // The row neither resizes nor spreads its children; tiles keep the size they were built with.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* fitter = scroll.content->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
    // Fits the width alone, as the height already follows the viewport through the anchors.
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return scroll;
}

Scroll GridScroll(RectTransform* rect, Vector2 cell, int columns, float spacing, float padding) {
    Scroll scroll = MaskedScroll(rect, true, nullptr);
    auto* grid = scroll.content->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({spacing, spacing});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    const int pad = static_cast<int>(padding);
    grid->SetPadding({pad, pad, pad, pad});
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    auto* fitter = scroll.content->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
    // The grid's height comes from its number of rows, and the fitter passes it to the content,
    // which gives the scroll view its range.
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return scroll;
}

// A shared template is used as it is, neither renamed nor rebuilt. The list's scroll view, mode,
// page size, template and factory are all set here, before any caller hands the list on.
void SetUpPictureList(UIImageList* list, const Scroll& scroll, GameEnums::ImageListMode mode, float tileSide,
                      int perPage, UIImageItem* sharedTemplate) {
    list->SetScrollView(scroll.scrollRect);
    list->SetListType(mode);
    list->SetCountItemsPerPage(perPage);
    UIImageItem* baseItem = sharedTemplate;
    if (!baseItem) {
        // The template stays out of the list's layout: it sits beside the viewport, and switches itself
        // off once it has registered.
        baseItem = BuildImageItem(scroll.viewport->parent(), false, tileSide);
        baseItem->GetGameObject()->SetName("UIImageItemTemplate");
    }
    list->SetBaseItem(baseItem);
    // The side is captured by value because the list keeps the factory after this call has
    // returned.
    list->SetItemFactory(
        [tileSide](engine::Transform* parent) { return BuildImageItem(parent, true, tileSide); });
    if (auto* ensureVisible = scroll.scrollRect->GetGameObject()->GetComponent<ScrollRectEnsureVisible>()) {
        list->AddScrollRectEnsureVisible(ensureVisible);
    }
}

} // namespace gallery_layout
