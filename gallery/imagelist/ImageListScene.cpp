/*
 * Assembles the screen that shows one list of pictures in a two-column grid, and registers it with
 * the scene manager. Building first creates the scene context with its installers, then the
 * canvas, the scrolling list, the header and floating back button tied to that scroll view, and
 * last the menu that receives them all. The installers and the builder share one content record,
 * through which objects made later reach the container. A copy of that record is kept for
 * CurrentImageListScene.
 */
#include "gallery/imagelist/ImageListScene.h"

#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/AnimationCurve.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gallery/imagelist/GalleryLayout.h"
#include "gallery/imagelist/GalleryReport.h"
#include "gallery/imagelist/ImageListInstaller.h"
#include "gallery/imagelist/ListSharingMenu.h"
#include "gallery/imagelist/PreviewViewerLoader.h"
#include "gallery/imagelist/UIImagesMenu.h"
#include "gallery/lists/UIImageList.h"
#include "gallery/sharing/OfferWindowsBuilder.h"
#include "ui_toolkit/overlay/UITweenLinker.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"
#include "ui_toolkit/widgets/UIAdvancedBackButton.h"
#include "ui_toolkit/windows/BannersInstaller.h"

#include <memory>

using engine::Color;
using engine::RectTransform;
namespace layout = gallery_layout;

namespace {

// In canvas units. The same value is the bar's height, the distance it slides away and the grid's
// top padding, so the three stay in step when it changes.
constexpr float HeaderHeight = 220.0f;
// Two tiles, the gap and both side margins fill the canvas width exactly: 28 + 500 + 24 + 500 + 28
// = 1080. Changing one of these means adjusting another.
constexpr float TileSide = 500.0f;
constexpr int Columns = 2;
constexpr float Spacing = 24.0f;
constexpr float Padding = 28.0f;
// Lists of a category hold a few dozen pictures: one page makes them all.
constexpr int TilesPerPage = 1000;

// The content of the scene built last; each build overwrites it.
ImageListSceneContent g_current;

// Paints a new 96-pixel texture on each call. Touches pass through to the button under it.
engine::Image* Chevron(RectTransform* rect, Color colour) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(layout::BackChevron(96));
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

// Collects the header parts the menu needs, so that the builder can wire them up after the header
// is done.
struct Header {
    engine::Text* title = nullptr;
    engine::Button* back = nullptr;
    engine::RawImage* icon = nullptr;
    UIImageColorTween* iconFade = nullptr;
    UITweenLinker* topLinker = nullptr;
    UITweenLinker* iconLinker = nullptr;
};

// Makes a tween that carries the rect off by the given offset and links it to the scroll view.
UITweenLinker* LinkToScroll(RectTransform* rect, engine::ScrollRect* scroll, engine::Vector2 away) {
    auto* move = rect->GetGameObject()->AddComponent<UIRectTransformTweenPositition>();
    move->SetTarget(rect);
    // Worked out from the current position, so the rect must already stand at its resting place
    // when this is called.
    move->SetConfiguredFinishValue(rect->anchoredPosition() + away);
    move->SetDuration(1.0f);
    // With a straight curve over a duration of 1, time equals the fraction of the way: at 0.25 a
    // header travelling 220 units has moved 55.
    move->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    auto* linker = rect->GetGameObject()->AddComponent<UITweenLinker>();
    linker->SetScrollRect(scroll);
    linker->SetTweener(move);
    linker->SetCheckSharingWindow(true);
    return linker;
}

Header BuildHeader(RectTransform* canvas, engine::ScrollRect* scroll) {
    Header header;
    RectTransform* bar =
        layout::Rect("Header", canvas, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, HeaderHeight});
    layout::Fill(bar, layout::Paper, true);
    // The bar hangs from the canvas top, so moving it up by its own height takes it just out of
    // view.
    header.topLinker = LinkToScroll(bar, scroll, {0.0f, HeaderHeight});

    RectTransform* backRect = layout::Rect("BackButton", bar, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                                           {140.0f, 140.0f}, {20.0f, 0.0f});
    // No text and a clear fill: the whole 140-unit square takes the press while only the chevron
    // is seen.
    header.back = layout::TextButton(backRect, "", 0, Color(1.0f, 1.0f, 1.0f, 0.0f), layout::Ink);
    Chevron(layout::Rect("Chevron", backRect, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}), layout::Ink);

    RectTransform* iconRect =
        layout::Rect("Icon", bar, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {130.0f, 130.0f}, {180.0f, 0.0f});
    header.icon = iconRect->GetGameObject()->AddComponent<engine::RawImage>();
    // The icon starts fully transparent; its tween brings it to opaque white in 0.3 seconds.
    header.icon->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    header.icon->SetRaycastTarget(false);
    header.iconFade = iconRect->GetGameObject()->AddComponent<UIImageColorTween>();
    header.iconFade->SetTarget(header.icon);
    header.iconFade->SetConfiguredFinishValue(Color::White());
    header.iconFade->SetDuration(0.3f);
    header.iconFade->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // The offset is measured inside the bar and adds to the bar's own movement: with both tweens
    // at their end the icon is 440 units up.
    header.iconLinker = LinkToScroll(iconRect, scroll, {0.0f, HeaderHeight});

    // The delta of -660 leaves 330 units free on each side. The icon ends at 180 + 130 = 310, so a
    // centred title clears it by 20 and has 420 units on a 1080 canvas.
    RectTransform* titleRect =
        layout::Rect("Title", bar, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-660.0f, 0.0f}, {0.0f, 0.0f});
    header.title = layout::Label(titleRect, "", 64, layout::Ink, true);
    return header;
}

// The round back button that stays over the list while the header is scrolled away.
UIAdvancedBackButton* BuildFloatingBack(RectTransform* canvas, engine::ScrollRect* scroll) {
    // A child of the canvas and not of the bar, so it does not slide away with the header.
    RectTransform* rect = layout::Rect("AdvancedBackButton", canvas, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                                       {130.0f, 130.0f}, {24.0f, -24.0f});
    engine::Button* button = layout::TextButton(rect, "", 0, Color(1.0f, 1.0f, 1.0f, 0.92f), layout::Ink);
    Chevron(layout::Rect("Chevron", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}), layout::Ink);
    auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Hidden at first and not blocking touches; otherwise an unseen button would catch presses
    // meant for what lies beneath.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    auto* fade = rect->GetGameObject()->AddComponent<UICanvasAlphaTween>();
    fade->SetTarget(group);
    fade->SetConfiguredFinishValue(1.0f);
    fade->SetDuration(0.25f);
    fade->SetControlRaycasts(true);
    fade->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    auto* advanced = rect->GetGameObject()->AddComponent<UIAdvancedBackButton>();
    advanced->SetButton(button);
    advanced->SetScrollRect(scroll);
    advanced->SetCanvasGroup(group);
    advanced->SetTweener(fade);
    return advanced;
}

} // namespace

// Builds the scene and returns its content. The context is created before the widgets, so the
// installers capture the shared record and not the objects themselves.
ImageListSceneContent BuildImageListScene(const GallerySceneServices& installSceneServices) {
    // Shared ownership keeps the record alive for the installers after this function has returned.
    auto held = std::make_shared<ImageListSceneContent>();
    auto injected = std::make_shared<std::vector<engine::Ref<engine::Object>>>();
    engine::SceneContext::Create([held, installSceneServices](engine::SceneContext& context) {
        if (installSceneServices) {
            installSceneServices(context);
        }
        context.AddInstaller<ImageListInstaller>();
        // The offer window's signal.
        context.AddInstaller<BannersInstaller>();
        context.AddInstaller([held](engine::Container& container) {
            BindGalleryOfferWindows(container, held->offers);
            // The list, loader, menu and sharing menu are each tested when the installer runs, and
            // one that is null then is left out of the container.
            if (UIImageList* list = held->list.Get()) {
                container.QueueForInject(list);
                // The template was built by hand, not by the container, so it has to be queued for
                // injection along with its list.
                if (UIImageItem* baseItem = list->baseItem()) {
                    container.QueueForInject(baseItem);
                }
            }
            if (PreviewViewerLoader* loader = held->previewLoader.Get()) {
                // One instance serves both the class and its interface.
                container.Bind<PreviewViewerLoader>()
                    .FromInstance(loader)
                    .As<IPreviewViewerLoader>()
                    .AsSingle();
            }
            if (UIImagesMenu* menu = held->menu.Get()) {
                container.Bind<UIImagesMenu>().FromInstance(menu).AsSingle();
            }
            if (ListSharingMenu* sharing = held->sharing.Get()) {
                sharing->Bind(container);
            }
        });
    });

    RectTransform* canvas = layout::BuildCanvas();
    RectTransform* listRect = layout::Rect("UIImageList", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    layout::Scroll scroll = layout::GridScroll(listRect, {TileSide, TileSide}, Columns, Spacing, Padding);
    // Room for the header above the first tiles.
    if (auto* grid = scroll.content->GetGameObject()->GetComponent<engine::GridLayoutGroup>()) {
        // Replaces all four paddings at once, so the sides and bottom are given again. The first
        // row starts exactly at the header's lower edge.
        grid->SetPadding({static_cast<int>(Padding), static_cast<int>(Padding),
                          static_cast<int>(HeaderHeight), static_cast<int>(Padding)});
    }
    // Sits on the viewport, the same object as the scroll rect, since GridScroll passes no host.
    auto* list = scroll.viewport->GetGameObject()->AddComponent<UIImageList>();
    // The list takes the mode it was opened for; the tiles carry it.
    layout::SetUpPictureList(list, scroll, RuntimeGameConfig::ViewMode, TileSide, TilesPerPage);

    // Needs the finished scroll view, because the header's tweens are linked to it.
    const Header header = BuildHeader(canvas, scroll.scrollRect);
    UIAdvancedBackButton* floatingBack = BuildFloatingBack(canvas, scroll.scrollRect);

    auto* menu = canvas->GetGameObject()->AddComponent<UIImagesMenu>();
    menu->SetTitleText(header.title);
    menu->SetBackButton(header.back);
    menu->SetAdvancedBackButton(floatingBack);
    menu->SetIconImage(header.icon);
    menu->SetIconTweener(header.iconFade);
    menu->SetTopTweener(header.topLinker);
    menu->SetIconTweenLinker(header.iconLinker);
    menu->SetContent(scroll.content);
    menu->SetImageList(list);
    // A started tile opens the result menu over the list.
    held->sharing = ListSharingMenu::Build(canvas);
    held->offers = BuildGalleryOfferWindows(canvas, false);
    AddGalleryReport(canvas, "ImageList");
    held->previewLoader = AddPreviewViewerLoader(canvas);

    held->menu = menu;
    held->list = list;
    // A copy, so it has to come after the last field is filled; later changes to the shared record
    // do not reach it.
    g_current = *held;
    return *held;
}

// Without a configured name for this scene nothing is registered, and the caller gets no sign of
// it.
void RegisterImageListScene(const GameConfig& gameConfig, GallerySceneServices installSceneServices) {
    const std::string* name = gameConfig.Scenes.Find(GameEnums::Scenes::ImageList);
    if (!name) {
        return;
    }
    // The services callback is moved into the stored builder, which passes it on at each load. The
    // returned content is dropped here; CurrentImageListScene gives access to it.
    engine::SceneManager::RegisterScene(
        *name, [installSceneServices = std::move(installSceneServices)](engine::Scene&) {
            BuildImageListScene(installSceneServices);
        });
}

// Before the first build this is a default-constructed record. The reference stays the same across
// builds, but what it holds is replaced.
const ImageListSceneContent& CurrentImageListScene() {
    return g_current;
}
