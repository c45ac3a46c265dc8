/*
 * Sets up the picture list screen from the static ViewMode and CategoryItemKey. Construct collects
 * the services, then Initialize wires the back actions, restores a kept place, fills the list and
 * links the header to its first tiles. A category or collection icon loads asynchronously and is
 * held through _iconKey until ReleaseIcon returns it. Choosing a picture stores the content's
 * place for the next visit, and Dispose cuts off late icon answers before releasing the icon.
 */
#include "gallery/imagelist/UIImagesMenu.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsManager.h"
#include "core/backkey/BackButtonManager.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gallery/UISplashScreen.h"
#include "gallery/imagelist/ImageListKeys.h"
#include "gallery/imagelist/ListScrollMemory.h"
#include "gallery/lists/GallerySignals.h"
#include "gallery/lists/UIImageList.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/overlay/UITweenLinker.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/widgets/UIAdvancedBackButton.h"

#include <array>

using Mode = GameEnums::ImageListMode;

void UIImagesMenu::Construct(engine::Container& container) {
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _gameConfig = container.Resolve<GameConfig>();
    _fileManager = container.Resolve<FileManager>();
    // The splash screen is optional; Initialize hides it only when one is bound.
    _splashScreen = container.TryResolve<UISplashScreen>();
    _backButtonManager = container.Resolve<BackButtonManager>();
    _sceneLoader = container.Resolve<SceneLoader>();
    // Optional: a scene without the ad policy (tests) shows no banner.
    _adsManager = container.TryResolve<AdsManager>();
    _coroutineManager = container.Resolve<CoroutineManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

void UIImagesMenu::Initialize() {
    if (_backButtonManager && _sceneLoader) {
        // The action captures a copy of the loader pointer, so it does not reach through this
        // component. The address of _backObject identifies the action, and PressBack passes the
        // same address.
        SceneLoader* loader = _sceneLoader;
        _backButtonManager->AddAction([loader] { loader->BackToPreviousScene(); }, &_backObject, 1);
    }
    if (engine::Button* button = _backButton.Get()) {
        _backClick = button->onClick().Subscribe(this, [this] { PressBack(); });
    }
    if (UIAdvancedBackButton* button = _advancedBackButton.Get()) {
        _advancedBackClick = button->onClick().Subscribe(this, [this] { PressBack(); });
    }

    const Mode mode = RuntimeGameConfig::ViewMode;
    // Recall forgets the place as it returns it, so this is asked once per entry. The move itself
    // waits a frame in RestorePlace, by which time the list below has been filled.
    if (const auto place = list_scroll_memory::Recall(mode, RuntimeGameConfig::CategoryItemKey)) {
        StartTask(RestorePlace({place->x, place->y}));
    }

    ShowTitle(mode);
    if (_runtimeGameConfig) {
        Fill fill = ChooseFill(*_runtimeGameConfig);
        // An empty list key means the mode has no fill here, and the list is then left
        // uninitialized. A category or collection whose CategoryItemKey is empty ends up the same
        // way.
        if (UIImageList* list = _imageList.Get(); list && !fill.listKey.empty()) {
            list->Initialize(fill.listKey, std::move(fill.keys), nullptr);
        }
        switch (mode) {
        case Mode::Categories:
        case Mode::CategoryImages:
            FillGroup(false);
            AnalyticsManager::LogShowCategory(RuntimeGameConfig::CategoryItemKey);
            break;
        case Mode::Collections:
            FillGroup(true);
            AnalyticsManager::LogShowCollection(RuntimeGameConfig::CategoryItemKey);
            break;
        case Mode::WorkHistory:
        case Mode::NewImages:
        case Mode::Populars:
            AnalyticsManager::LogShowImages(GameEnums::ToString(mode));
            break;
        default:
            break;
        }
    }

    if (_signalBus) {
        _chooseImage = _signalBus->Subscribe<OnChooseImage>(this, [this] { GetPosition(); });
    }
    // Has to follow the list's Initialize above, because it links to tiles that exist only once
    // the list is filled.
    LinkHeaderToList();
    if (_splashScreen) {
        _splashScreen->Hide(true);
    }
    if (_adsManager) {
        _adsManager->ShowBanner();
    }
}

// The list key is the category or collection key for the grouped modes and the mode's name for the
// others, the same split that ListKey makes for scroll places. The record from GetItem goes to
// GroupKeys as it comes, without a check here.
UIImagesMenu::Fill UIImagesMenu::ChooseFill(RuntimeGameConfig& runtimeGameConfig) const {
    const Mode mode = RuntimeGameConfig::ViewMode;
    const std::string& key = RuntimeGameConfig::CategoryItemKey;
    ImagesModel& catalogue = runtimeGameConfig.Images();
    const auto& progress = runtimeGameConfig.ProgressImagesGlobal();
    switch (mode) {
    case Mode::Categories:
    case Mode::CategoryImages:
        return {key, image_list_keys::GroupKeys(catalogue, key, runtimeGameConfig.Categories().GetItem(key),
                                                false)};
    case Mode::Collections:
        return {key, image_list_keys::GroupKeys(catalogue, key, runtimeGameConfig.Collections().GetItem(key),
                                                true)};
    case Mode::WorkHistory:
        return {GameEnums::ToString(mode),
                image_list_keys::WorkHistoryKeys(progress, runtimeGameConfig.Settings().HideCompleted, 0)};
    case Mode::NewImages:
        return {GameEnums::ToString(mode), image_list_keys::NewImageKeys(catalogue, progress)};
    case Mode::Populars:
        return {GameEnums::ToString(mode), image_list_keys::PopularListKeys(catalogue, progress)};
    default:
        return {};
    }
}

// Reads ViewMode and CategoryItemKey at the moment of choosing, so they must still describe this
// list. The z part is stored as zero, and RestorePlace uses only x and y.
void UIImagesMenu::GetPosition() {
    if (engine::RectTransform* content = _content.Get()) {
        const engine::Vector2 place = content->anchoredPosition();
        list_scroll_memory::Remember({place.x, place.y, 0.0f}, RuntimeGameConfig::ViewMode,
                                     RuntimeGameConfig::CategoryItemKey);
    }
}

engine::Task UIImagesMenu::RestorePlace(engine::Vector2 place) {
    // Once the list has been laid out (its content has its size), or the scroll view would pull the
    // content back into the empty bounds.
    co_await engine::NextFrame{};
    // The content is looked up after the wait, since it may have gone during that frame.
    if (engine::RectTransform* content = _content.Get()) {
        content->SetAnchoredPosition(place);
    }
}

void UIImagesMenu::PressBack() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    if (_backButtonManager) {
        // Goes through the back button manager instead of calling the scene loader, so the
        // on-screen buttons use the action registered in Initialize.
        _backButtonManager->OnClick(&_backObject);
    }
}

void UIImagesMenu::ShowTitle(Mode mode) {
    engine::Text* title = _titleText.Get();
    if (!title) {
        return;
    }
    // Stays empty for an unknown category or collection and for modes without a title, which
    // clears whatever text the label held.
    std::string text;
    if (mode == Mode::Categories || mode == Mode::CategoryImages || mode == Mode::Collections) {
        const CategoryModel* record =
            !_runtimeGameConfig ? nullptr
            : mode == Mode::Collections
                ? _runtimeGameConfig->Collections().GetItem(RuntimeGameConfig::CategoryItemKey)
                : _runtimeGameConfig->Categories().GetItem(RuntimeGameConfig::CategoryItemKey);
        if (record) {
            text = LocalizationManager::GetValue(std::string_view(record->Localization));
        }
    } else if (mode == Mode::Populars) {
        text = LocalizationManager::GetValue(GameEnums::LocalizationKey::popular);
    } else if (mode == Mode::NewImages) {
        text = LocalizationManager::GetValue(GameEnums::LocalizationKey::new_images);
    } else if (mode == Mode::WorkHistory) {
        text = LocalizationManager::GetLocalLocalizationValue(GameEnums::LocalizationKey::WorkHistory);
    }
    title->SetText(text);
}

// Loads the icon of the current category or collection. The caller must have checked
// _runtimeGameConfig, which is used here without a test; a missing record, an empty icon name or a
// missing service just leaves the screen without an icon.
void UIImagesMenu::FillGroup(bool collections) {
    const std::string& key = RuntimeGameConfig::CategoryItemKey;
    const CategoryModel* record = collections ? _runtimeGameConfig->Collections().GetItem(key)
                                              : _runtimeGameConfig->Categories().GetItem(key);
    if (!record || record->Icon.empty() || !_fileManager || !_gameConfig) {
        return;
    }
    // A copy, because the callback may run after the record reference is no longer usable.
    const std::string icon = record->Icon;
    // The weak pointer lets the callback learn whether the screen was disposed without keeping
    // anything of it alive. The file manager is captured separately for the same reason: it is
    // needed on the path where this must not be touched.
    std::weak_ptr<bool> alive = _alive;
    FileManager* files = _fileManager;
    auto onIcon = [this, alive, files, icon](std::shared_ptr<engine::Texture2D> texture) {
        if (!texture) {
            return;
        }
        // Tested before OnIcon, the first use of this in the callback.
        if (alive.expired()) {
            // The screen went while the icon loaded: its count is given back at once.
            files->UnloadImageTexture(icon);
            return;
        }
        OnIcon(icon, std::move(texture));
    };
    const std::vector<int>& sizes =
        collections ? _gameConfig->CollectionIconSize : _gameConfig->CategoryIconSize;
    // Missing entries become 0, so a configured size of {128} gives {128, 0} and an empty one
    // gives {0, 0}.
    const std::array<int, 2> size{sizes.size() > 0 ? sizes[0] : 0, sizes.size() > 1 ? sizes[1] : 0};
    // A format name that is not recognised falls back to RGBA32.
    const engine::TextureFormat format =
        FileManager::TextureFormatByName(collections ? _gameConfig->CollectionIconFormat
                                                     : _gameConfig->CategoryIconFormat)
            .value_or(engine::TextureFormat::RGBA32);
    // The icon name serves as both of the first two arguments, and the same name is later given to
    // UnloadImageTexture.
    if (collections) {
        _fileManager->LoadCollectionTexture(icon, icon, size, format, onIcon);
    } else {
        _fileManager->LoadCategoryTexture(icon, icon, size, format, onIcon);
    }
}

void UIImagesMenu::OnIcon(const std::string& key, std::shared_ptr<engine::Texture2D> texture) {
    // The previous icon is returned first, because the next line overwrites the only record of its
    // key.
    ReleaseIcon();
    // Recorded before the image check, so the texture is still given back later when there is no
    // image to show it.
    _iconKey = key;
    engine::RawImage* image = _iconImage.Get();
    if (!image) {
        return;
    }
    image->SetTexture(texture);
    if (UIImageColorTween* tweener = _iconTweener.Get()) {
        tweener->Play(true, _coroutineManager.Get());
    }
}

void UIImagesMenu::ReleaseIcon() {
    // An empty key means no icon is held. Since the key is cleared after unloading, a second call
    // does not return the same icon twice.
    if (_iconKey.empty()) {
        return;
    }
    if (_fileManager) {
        _fileManager->UnloadImageTexture(_iconKey);
    }
    _iconKey.clear();
    if (engine::RawImage* image = _iconImage.Get()) {
        // Takes the texture off the image too, so the image stops referring to a texture already
        // given back.
        image->SetTexture(nullptr);
    }
}

void UIImagesMenu::Dispose() {
    // Expires the weak pointer held by a pending icon callback. Its answer then goes straight back
    // to the file manager instead of setting a new _iconKey after the release below.
    _alive.reset();
    ReleaseIcon();
}

void UIImagesMenu::LinkHeaderToList() {
    UIImageList* list = _imageList.Get();
    // An empty list has no first tile, so the header pieces stay unlinked.
    engine::RectTransform* first = list && list->Count() > 0 ? list->GetItem(0) : nullptr;
    if (!first) {
        return;
    }
    if (UITweenLinker* linker = _topTweener.Get()) {
        linker->Initialize(first);
    }
    if (UITweenLinker* linker = _iconTweenLinker.Get()) {
        linker->Initialize(first);
    }
    // The floating back button needs the first and third tiles (indexes 0 and 2), so a list of one
    // or two pictures leaves it uninitialized.
    if (list->Count() > 2) {
        if (engine::RectTransform* third = list->GetItem(2); third && _advancedBackButton) {
            _advancedBackButton->Initialize(first, third);
        }
    }
}
