/*
 * Builds the main menu's object tree in code and registers that build as a scene.
 * BuildMainMenuScene first records the installers, then creates the canvas, the scrolling page,
 * its rows and the windows, and hands the parts to UIMainMenu. Installers and build share two heap
 * objects, one with handles to the built parts and one with a list of injection steps. The
 * installers read what the build writes, so they have to run after it. A finished build also
 * leaves a copy of its handles in a file-wide variable, which CurrentMainMenuScene returns.
 */
#include "gallery/mainmenu/MainMenuScene.h"

#include "colouring/dailyreward/DailyRewardBuilder.h"
#include "colouring/dailyreward/UIDailyReward.h"
#include "core/config/GameConfig.h"
#include "core/localization/LocalizationManager.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gallery/banners/TopBannerArchiveKind.h"
#include "gallery/banners/TopBannersBuilder.h"
#include "gallery/banners/UITopBannersManager.h"
#include "gallery/imagelist/GalleryLayout.h"
#include "gallery/imagelist/GalleryReport.h"
#include "gallery/imagelist/ImageListInstaller.h"
#include "gallery/imagelist/ListSharingMenu.h"
#include "gallery/imagelist/NestedScrollRelay.h"
#include "gallery/imagelist/PreviewViewerLoader.h"
#include "gallery/lists/UICategoryImagesList.h"
#include "gallery/lists/UICategoryLists.h"
#include "gallery/lists/UIImageItem.h"
#include "gallery/lists/UIPreviewImagesList.h"
#include "gallery/mainmenu/MainMenuInstaller.h"
#include "gallery/mainmenu/UICollectionItem.h"
#include "gallery/mainmenu/UIMainMenu.h"
#include "gallery/reminders/LocalPushesManager.h"
#include "gallery/settings/SettingsInstaller.h"
#include "gallery/settings/SettingsMenuBuilder.h"
#include "gallery/settings/UISettingsMenu.h"
#include "gallery/sharing/OfferWindowsBuilder.h"
#include "ui_toolkit/overlay/BlackoutBuilder.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"
#include "ui_toolkit/overlay/UITweenLinker.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"
#include "ui_toolkit/windows/BannersInstaller.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using Mode = GameEnums::ImageListMode;
namespace layout = gallery_layout;

namespace {

constexpr float TileSide = 340.0f;
constexpr float RowTitleHeight = 100.0f;
// A picture row comes to 100 + 340 + 40 = 480 high: the title band, the tile, and 40 left over in
// the scroll area.
constexpr float RowHeight = RowTitleHeight + TileSide + 40.0f;
constexpr float HeaderHeight = 200.0f;
// The top banners are 1000 x 400 pictures.
constexpr float TopBannersHeight = 420.0f;
constexpr float CollectionSide = 300.0f;
// 300 for the square part and 70 for the name make 370. The tile's name label takes its height
// from the difference between the two constants, so changing the 70 resizes the label as well.
constexpr float CollectionHeight = CollectionSide + 70.0f;
constexpr float Spacing = 24.0f;
constexpr float Padding = 32.0f;
// A row holds at most 20 pictures: one page makes them all.
constexpr int TilesPerPage = 20;

// Written in one place only, at the end of a build, so it keeps the previous scene's handles while
// a new one is being put together.
MainMenuSceneContent g_current;

// A block of the page: its root keeps its place in the page's layout, its body (the first child) is what
// the page's occlusion hides while the block is out of view.
RectTransform* PageBlock(const char* name, engine::Transform* page, float height) {
    RectTransform* root = RectTransform::CreateChild(name, page);
    root->SetSizeDelta({1080.0f, height});
    auto* element = root->GetGameObject()->AddComponent<engine::LayoutElement>();
    // The page's column takes each block's height from its layout element, so this value, and not
    // the size set above, decides how much room the block gets.
    element->SetPreferredHeight(height);
    // Callers receive the body to fill and reach the root through its parent; anything put on the
    // root instead stays active when the body is hidden.
    RectTransform* body = layout::Rect("Body", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    return body;
}

// The pieces of a row frame that still need wiring. The pointers are borrowed from scene objects
// and are used only while the row is being built.
struct RowParts {
    RectTransform* root = nullptr;
    engine::Text* title = nullptr;
    engine::Button* seeAll = nullptr;
    layout::Scroll scroll;
};

// Lays out the title, the see-all button and the scroll area inside a page block. On a body 1080
// wide the title is 1080 - 64 - 300 = 716 wide and ends at 32 + 716 = 748; the button is 260 wide,
// ends 32 short of the right edge and so begins at 788, which leaves a gap of 40 between them.
RowParts RowFrame(const char* name, engine::Transform* parent, const std::string& title) {
    RowParts parts;
    RectTransform* body = PageBlock(name, parent, RowHeight);
    parts.root = dynamic_cast<RectTransform*>(body->parent());
    RectTransform* titleRect = layout::Rect("Title", body, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f},
                                            {-2.0f * Padding - 300.0f, RowTitleHeight}, {Padding, 0.0f});
    parts.title = layout::Label(titleRect, title, 52, layout::Ink, false);
    RectTransform* seeAllRect = layout::Rect("SeeAll", body, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f},
                                             {260.0f, 80.0f}, {-Padding, -10.0f});
    parts.seeAll =
        layout::TextButton(seeAllRect, LocalizationManager::GetValue(GameEnums::LocalizationKey::SeeAll), 36,
                           Color(1.0f, 1.0f, 1.0f, 0.0f), layout::Accent);
    // Stretched over the body less the title band, which leaves 480 - 100 = 380 for the tiles. The
    // root is passed along below because the list component goes on the root and needs the scroll
    // view on the same object.
    RectTransform* scrollRect = layout::Rect("Row", body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f},
                                             {0.0f, -RowTitleHeight}, {0.0f, 0.0f});
    parts.scroll = layout::HorizontalScroll(scrollRect, Spacing, Padding, parts.root);
    return parts;
}

// Builds a row frame and turns it into a working list of type Row. Rows made for the categories
// pass the template row's tile as sharedTemplate, while the fixed rows and the template row itself
// leave it null. The returned component belongs to the row's root object and lives no longer than
// that object.
template <class Row>
Row* BuildPictureRow(const char* name, engine::Transform* parent, Mode mode, const std::string& title,
                     engine::ScrollRect* pageScroll, UIImageItem* sharedTemplate = nullptr) {
    RowParts parts = RowFrame(name, parent, title);
    // On the row's root, beside its scroll view: the list hears the row's drags, and the root is what
    // the menu names and switches on.
    auto* row = parts.root->GetGameObject()->template AddComponent<Row>();
    layout::SetUpPictureList(row, parts.scroll, mode, TileSide, TilesPerPage, sharedTemplate);
    row->SetSeeAllButton(parts.seeAll);
    parts.root->GetGameObject()->AddComponent<NestedScrollRelay>()->SetParentScroll(pageScroll);
    // Category rows are built with an empty title, so they keep the label in order to fill it in
    // later. The test is made at compile time, so a Row type outside that family needs no
    // SetTitleText.
    if constexpr (std::is_base_of_v<UICategoryImagesList, Row>) {
        row->SetTitleText(parts.title);
    }
    return row;
}

// A collection tile: its picture over its name.
UICollectionItem* BuildCollectionTile(engine::Transform* parent) {
    GameObject* object = GameObject::Create<RectTransform>("UICollectionItem", parent);
    // Switched off before its components are added, so the tile does not wake until its picture,
    // button and label are set. It is returned in that state, and whoever asked for it has to
    // switch it on.
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->SetSizeDelta({CollectionSide, CollectionHeight});
    engine::Image* background = layout::Fill(root, layout::TileBack, true);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    // A margin of 6 on every side but the bottom: both width and height come to 300 - 12 = 288, so
    // the picture is square.
    RectTransform* pictureRect = layout::Rect("Picture", root, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                              {-12.0f, CollectionSide - 12.0f}, {0.0f, -6.0f});
    auto* picture = pictureRect->GetGameObject()->AddComponent<engine::RawImage>();
    // Alpha 0 hides the picture as built; until its colour is changed the tile shows only its
    // background and name.
    picture->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    picture->SetRaycastTarget(false);
    RectTransform* nameRect = layout::Rect("Name", root, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                           {-12.0f, CollectionHeight - CollectionSide});
    engine::Text* name = layout::Label(nameRect, "", 34, layout::Ink, true);
    auto* tile = object->AddComponent<UICollectionItem>();
    tile->SetRawImage(picture);
    tile->SetButton(button);
    tile->SetNameText(name);
    return tile;
}

// Builds the collection strip and returns its list, while block receives the root of its page
// block. The two are different objects here: this list sits on the scroll viewport inside the
// body, not on the root as in the picture rows, so moving or hiding the whole strip takes the
// block and not the list.
UICollectionList* BuildCollectionStrip(engine::Transform* page, engine::ScrollRect* pageScroll,
                                       RectTransform*& block) {
    RectTransform* body = PageBlock("UICollectionList", page, RowTitleHeight + CollectionHeight + 40.0f);
    block = dynamic_cast<RectTransform*>(body->parent());
    RectTransform* titleRect = layout::Rect("Title", body, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f},
                                            {-2.0f * Padding, RowTitleHeight}, {Padding, 0.0f});
    layout::Label(titleRect, LocalizationManager::GetValue(GameEnums::LocalizationKey::Collections), 52,
                  layout::Ink, false);
    RectTransform* scrollRect = layout::Rect("Row", body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f},
                                             {0.0f, -RowTitleHeight}, {0.0f, 0.0f});
    layout::Scroll scroll = layout::HorizontalScroll(scrollRect, Spacing, Padding);
    auto* list = scroll.viewport->GetGameObject()->AddComponent<UICollectionList>();
    scroll.viewport->GetGameObject()->AddComponent<NestedScrollRelay>()->SetParentScroll(pageScroll);
    list->SetScrollView(scroll.scrollRect);
    list->SetListType(Mode::Collections);
    // The template hangs under the scroll area's rect and not under the scroll content, which
    // keeps it out of the line of copies.
    UICollectionItem* baseItem = BuildCollectionTile(scrollRect);
    baseItem->GetGameObject()->SetName("UICollectionItemTemplate");
    baseItem->GetGameObject()->SetActive(true);
    list->SetBaseItem(baseItem);
    // The factory captures nothing, so the list can keep it without depending on any object of
    // this build.
    list->SetItemFactory([](engine::Transform* parent) { return BuildCollectionTile(parent); });
    return list;
}

} // namespace

// Records the installers, builds the objects and publishes the result. The optional
// installSceneServices is called first, so whatever it adds to the context comes ahead of this
// scene's installers.
MainMenuSceneContent
BuildMainMenuScene(const std::function<void(engine::SceneContext&)>& installSceneServices) {
    // Shared ownership, because the installer lambdas keep using it after this function has
    // returned. When they capture it, its members are still empty.
    auto held = std::make_shared<MainMenuSceneContent>();
    // What the container injects: the lists, the template tiles and the template row.
    auto injected = std::make_shared<std::vector<std::function<void(engine::Container&)>>>();
    engine::SceneContext::Create([held, injected, installSceneServices](engine::SceneContext& context) {
        if (installSceneServices) {
            installSceneServices(context);
        }
        context.AddInstaller<ImageListInstaller>();
        context.AddInstaller<MainMenuInstaller>();
        // The offer windows' signal.
        context.AddInstaller<BannersInstaller>();
        // Relies on the build below having filled held and injected. Run any earlier, it would
        // find no injection steps and empty handles, and would skip them without an error. Each
        // handle is tested for the same reason: a part that is gone by now gets no binding.
        context.AddInstaller([held, injected](engine::Container& container) {
            BindGalleryOfferWindows(container, held->offers);
            for (const auto& inject : *injected) {
                inject(container);
            }
            if (PreviewViewerLoader* loader = held->previewLoader.Get()) {
                container.Bind<PreviewViewerLoader>()
                    .FromInstance(loader)
                    .As<IPreviewViewerLoader>()
                    .AsSingle();
            }
            if (UIMainMenu* menu = held->menu.Get()) {
                container.Bind<UIMainMenu>().FromInstance(menu).AsSingle();
            }
            if (UIBlackoutImage* blackout = held->blackout.Get()) {
                container.Bind<UIBlackoutImage>().FromInstance(blackout).AsSingle();
            }
            SettingsInstaller().InstallBindings(container);
            if (UISettingsMenu* settings = held->settingsMenu.Get()) {
                container.Bind<UISettingsMenu>().FromInstance(settings).AsSingle();
            }
            // Queued for injection but not bound here; the menu receives the daily reward through
            // SetDailyReward instead of from the container.
            if (UIDailyReward* reward = held->dailyReward.Get()) {
                container.QueueForInject(reward);
            }
            if (UITopBannersManager* banners = held->topBanners.Get()) {
                container.Bind<UITopBannersManager>().FromInstance(banners).AsSingle();
            }
            // NonLazy makes the container create the manager even when nothing asks for it.
            container.Bind<LocalPushesManager>().AsSingle().NonLazy();
            if (ListSharingMenu* sharing = held->sharing.Get()) {
                sharing->Bind(container);
            }
        });
    });

    RectTransform* canvas = layout::BuildCanvas();
    RectTransform* pageRect = layout::Rect("Page", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    layout::Scroll page;
    page.viewport = pageRect;
    layout::Fill(pageRect, layout::Paper, true);
    // Anchored and pivoted at the top, the content starts with no height and grows downwards as
    // the fitter below follows the preferred heights of the blocks. The scroll range thus follows
    // when rows are added or switched off.
    page.content = RectTransform::CreateChild("Content", pageRect);
    page.content->SetAnchorMin({0.0f, 1.0f});
    page.content->SetAnchorMax({1.0f, 1.0f});
    page.content->SetPivot({0.5f, 1.0f});
    page.content->SetSizeDelta({0.0f, 0.0f});
    auto* column = page.content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(Spacing);
    column->SetPadding({0, 0, 0, static_cast<int>(Padding) * 4});
    column->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // Blocks keep their own width of 1080 and take their height from their layout elements. With
    // expansion off, spare room is not shared out among them.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    auto* fitter = page.content->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    page.scrollRect = pageRect->GetGameObject()->AddComponent<engine::ScrollRect>();
    page.scrollRect->SetContent(page.content);
    page.scrollRect->SetViewport(pageRect);
    page.scrollRect->SetHorizontal(false);
    page.scrollRect->SetVertical(true);
    page.scrollRect->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    // The rows centre on the page through it (coming back to the row the player left from).
    pageRect->GetGameObject()->AddComponent<ScrollRectEnsureVisible>()->SetScrollRect(page.scrollRect);
    auto* occlusion = pageRect->GetGameObject()->AddComponent<UI_ScrollRectOcclusion>();
    // The page's blocks keep their layout places; only their bodies hide out of view.
    occlusion->InitByUser = true;
    occlusion->disableChild = true;
    occlusion->needDisabledGridComponents = false;
    occlusion->hasDisabledGridComponents = false;

    // Blocks stand on the page in the order in which they are created under the content, so the
    // calls from here to the settings block give the order: header, banners, the three fixed rows,
    // collections, settings. Category rows are created later through the factory given to the
    // menu; a new one joins at the end, behind the settings block, unless it is moved.
    RectTransform* header = PageBlock("Header", page.content, HeaderHeight);
    layout::Label(
        layout::Rect("Title", header, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-2.0f * Padding, 0.0f}),
        LocalizationManager::GetValue(GameEnums::LocalizationKey::library), 72, layout::Ink, false);
    engine::Button* share =
        layout::TextButton(layout::Rect("ShareButton", header, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f},
                                        {240.0f, 90.0f}, {-Padding, 0.0f}),
                           LocalizationManager::GetValue(GameEnums::LocalizationKey::SettingsShare), 34,
                           layout::Accent, Color::White());

    RegisterTopBannerArchiveKinds();
    held->topBanners = BuildTopBannersCarousel(PageBlock("TopBanners", page.content, TopBannersHeight));

    auto* popular = BuildPictureRow<UIPreviewImagesList>(
        "Populars", page.content, Mode::Populars,
        LocalizationManager::GetValue(GameEnums::LocalizationKey::popular), page.scrollRect);
    auto* newImages = BuildPictureRow<UIPreviewImagesList>(
        "NewImages", page.content, Mode::NewImages,
        LocalizationManager::GetValue(GameEnums::LocalizationKey::new_images), page.scrollRect);
    auto* workHistory = BuildPictureRow<UIPreviewImagesList>(
        "WorkHistory", page.content, Mode::WorkHistory,
        LocalizationManager::GetLocalLocalizationValue(GameEnums::LocalizationKey::WorkHistory),
        page.scrollRect);

    // The template row stands outside the page: it registers itself and never shows.
    RectTransform* templates = layout::Rect("Templates", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Zero scale hides the row while it stays switched on. Switching it off would keep it from
    // waking, and so from registering itself.
    templates->SetLocalScale({0.0f, 0.0f, 1.0f});
    auto* templateRow = BuildPictureRow<UICategoryImagesList>("UICategoryImagesList", templates,
                                                              Mode::CategoryImages, "", page.scrollRect);
    engine::Ref<UICategoryImagesList> templateRef(templateRow);

    RectTransform* collectionBlock = nullptr;
    UICollectionList* collections = BuildCollectionStrip(page.content, page.scrollRect, collectionBlock);
    RectTransform* settingsBody = PageBlock("Settings", page.content, 160.0f);
    engine::Button* settings =
        layout::TextButton(layout::Rect("SettingsButton", settingsBody, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0.5f, 0.5f}, {420.0f, 110.0f}),
                           LocalizationManager::GetValue(GameEnums::LocalizationKey::Settings), 40,
                           layout::Accent, Color::White());

    // Each by its own type, so that its own Construct runs.
    const auto queue = [&injected](auto* object) {
        using T = std::remove_pointer_t<decltype(object)>;
        // The pointer's static type picks T, so popular is queued as UIPreviewImagesList and a
        // template tile as UIImageItem. The handle is read only when the installer runs, so an
        // object destroyed in between, or a null one, is skipped.
        injected->push_back([handle = engine::Ref<T>(object)](engine::Container& container) {
            if (T* live = handle.Get()) {
                container.QueueForInject(live);
            }
        });
    };
    queue(popular);
    queue(newImages);
    queue(workHistory);
    queue(templateRow);
    // Each list's template tile is a separate object and needs an injection step of its own. The
    // steps run in the order of insertion, so these follow the four lists.
    for (UIImageList* list : std::vector<UIImageList*>{popular, newImages, workHistory, templateRow}) {
        queue(list->baseItem());
    }
    queue(collections);
    queue(collections->baseItem());

    auto* menu = canvas->GetGameObject()->AddComponent<UIMainMenu>();
    menu->SetSettingsButton(settings);
    menu->SetShareAppButton(share);
    menu->SetContentScrollRect(page.scrollRect);
    menu->SetContentScrollRectOcclusion(occlusion);
    menu->SetContent(page.content);
    menu->SetRows(popular, newImages, workHistory);
    menu->SetCollectionList(collections, collectionBlock);
    // The root is handed over, not the body, because the root is what holds the block's place in
    // the column.
    menu->SetSettingsBlock(dynamic_cast<RectTransform*>(settingsBody->parent()));
    engine::Ref<engine::ScrollRect> pageScroll(page.scrollRect);
    // The factory lives on in the menu after this function returns, so it holds the template row
    // and the page's scroll view as Refs and looks them up at each call. If the template row is
    // gone, source is null and the new row is built without a shared tile.
    menu->SetCategoryRows(
        page.content, [templateRef, pageScroll](engine::Transform* parent) -> UICategoryImagesList* {
            UICategoryImagesList* source = templateRef.Get();
            auto* row = BuildPictureRow<UICategoryImagesList>("UICategoryImagesList", parent,
                                                              Mode::CategoryImages, "", pageScroll.Get(),
                                                              source ? source->baseItem() : nullptr);
            row->SetTemplate(source);
            // Rows start switched off; the menu switches each on once it is set up.
            row->GetGameObject()->SetActive(false);
            return row;
        });
    // The windows over the page, under the dimming they share.
    held->blackout = BuildBlackoutOverlay(canvas);
    held->settingsMenu = BuildSettingsMenu(canvas);
    held->dailyReward = BuildDailyReward(canvas);
    // Has to follow BuildDailyReward, since the handle is empty until then.
    menu->SetDailyReward(held->dailyReward.Get());
    // A started tile of the player's rows opens the result menu over the page.
    held->sharing = ListSharingMenu::Build(canvas);
    held->offers = BuildGalleryOfferWindows(canvas, true);
    AddGalleryReport(canvas, "MainMenu");
    held->previewLoader = AddPreviewViewerLoader(canvas);
    held->menu = menu;
    // Copied only after the last member is set, so readers of CurrentMainMenuScene get the old
    // content or the whole new one. The shared object itself stays with the installers.
    g_current = *held;
    return *held;
}

// Registers the build under the name the config gives to the ProjectList scene. Without such an
// entry nothing is registered, and the caller is not told.
void RegisterMainMenuScene(const GameConfig& gameConfig,
                           std::function<void(engine::SceneContext&)> installSceneServices) {
    const std::string* name = gameConfig.Scenes.Find(GameEnums::Scenes::ProjectList);
    if (!name) {
        return;
    }
    // Every run of the stored lambda builds a fresh tree, so the services function is kept inside
    // it for repeated use. The returned content is dropped here, because it can be read through
    // CurrentMainMenuScene.
    engine::SceneManager::RegisterScene(
        *name, [installSceneServices = std::move(installSceneServices)](engine::Scene&) {
            BuildMainMenuScene(installSceneServices);
        });
}

// The reference is to the file-wide variable, not to a snapshot: after the next build it shows the
// new scene's parts. Before the first build it gives a default-constructed content, so its handles
// need testing. Copy the result to hold on to one particular build.
const MainMenuSceneContent& CurrentMainMenuScene() {
    return g_current;
}
