#pragma once

#include "colouring/dailyreward/UIDailyReward.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "gallery/lists/UICategoryImagesList.h"
#include "gallery/lists/UICategoryLists.h"
#include "gallery/lists/UIPreviewImagesList.h"
#include "gallery/settings/UISettingsMenu.h"
#include "ui_toolkit/overlay/UITweenLinker.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Container;
class RectTransform;
class ScrollRect;
class SignalBus;
class Transform;
} // namespace engine
class AdsManager;
class BackButtonManager;
class CoroutineManager;
class DatabaseManager;
class RuntimeGameConfig;
class UISplashScreen;
class LocalPushesManager;
class UIHiddenImageBanner;
class UIShareApp;

// The gallery's start screen (scene ProjectList): one vertical page of horizontal rows (popular
// pictures, new pictures, the player's work, one row per category) and the strip of collection tiles.
// It remembers how far the page was scrolled when the player leaves for a picture, refreshes the content
// tables when they are older than an hour, and quits on a double press of the back key.
class UIMainMenu : public engine::Component, public engine::IInitializable {
public:
    // Makes a category row under `parent`, a copy of the template row (the engine copies no components).
    using RowFactory = std::function<UICategoryImagesList*(engine::Transform* parent)>;

    void Construct(engine::Container& container);
    // Starts the build, marks the work history as the list mode and refreshes old content tables.
    void Initialize() override;

    // Rebuilds the work-history row (the hide-completed setting changed).
    void ReinitWorkHistoryList();
    // Keeps the page's local position (a picture was chosen).
    void GetPosition();
    // A picture was unlocked: its window is not part of this screen yet, so there is nothing to show.
    void CheckUnlockedImage();
    static void CloseApplication();

    // Layout, set by the scene builder.
    void SetSettingsButton(engine::Button* button) { _settingsButton = button; }
    void SetShareAppButton(engine::Button* button) { _shareAppButton = button; }
    void SetDailyReward(UIDailyReward* reward) { _dailyReward = reward; }
    void SetContentScrollRect(engine::ScrollRect* scrollRect) { _contentScrollRect = scrollRect; }
    void SetContentScrollRectOcclusion(UI_ScrollRectOcclusion* occlusion) {
        _contentScrollRectOcclusion = occlusion;
    }
    void SetBackgroundTweenLinker(UITweenLinker* linker) { _backgroundTweenLinker = linker; }
    void SetContent(engine::RectTransform* content) { _content = content; }
    void SetRows(UIPreviewImagesList* popular, UIPreviewImagesList* newImages,
                 UIPreviewImagesList* workHistory) {
        _popularImageList = popular;
        _newImageList = newImages;
        _workHistoryList = workHistory;
    }
    // The strip and the page block that holds it.
    void SetCollectionList(UICollectionList* list, engine::RectTransform* block) {
        _collectionList = list;
        _collectionBlock = block;
    }
    void SetCategoryRows(engine::Transform* parent, RowFactory factory) {
        _categoryImagesListParent = parent;
        _rowFactory = std::move(factory);
    }
    // The block of the settings button among the rows (after the collection strip).
    void SetSettingsBlock(engine::RectTransform* block) { _settingsBlock = block; }

    // --- State (tests) ---
    bool built() const { return _built; }
    const std::vector<engine::Ref<UICategoryImagesList>>& categoryRows() const { return _categoryRows; }

protected:
    void Start() override;

private:
    engine::Task BuildCoroutine();
    bool InitializePopulars();
    bool InitializeNewImages();
    bool InitializeWorkHistory(std::function<void(bool)> callback);
    void OnRowDone();
    void OnInterstitialClosed();
    void ReportFirstOpen();

    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _shareAppButton;
    engine::Ref<UIDailyReward> _dailyReward;
    engine::Ref<UISettingsMenu> _settingsMenu;
    LocalPushesManager* _localPushesManager = nullptr;
    engine::Ref<engine::ScrollRect> _contentScrollRect;
    engine::Ref<UI_ScrollRectOcclusion> _contentScrollRectOcclusion;
    engine::Ref<UITweenLinker> _backgroundTweenLinker;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<UIPreviewImagesList> _workHistoryList;
    engine::Ref<UIPreviewImagesList> _newImageList;
    engine::Ref<UIPreviewImagesList> _popularImageList;
    engine::Ref<UICollectionList> _collectionList;
    engine::Ref<engine::RectTransform> _collectionBlock;
    engine::Ref<engine::Transform> _categoryImagesListParent;
    engine::Ref<engine::RectTransform> _settingsBlock;
    RowFactory _rowFactory;

    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    AdsManager* _adsManager = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    UISplashScreen* _splashScreen = nullptr;
    UIHiddenImageBanner* _hiddenImageBanner = nullptr;
    UIShareApp* _shareApp = nullptr;
    BackButtonManager* _backButtonManager = nullptr;
    DatabaseManager* _databaseManager = nullptr;

    // The menu's key in the back-key stack.
    const char _backObject = 0;
    int _pendingRows = 0;
    bool _built = false;
    engine::TaskHandle _build;
    std::vector<engine::Ref<UICategoryImagesList>> _categoryRows;
    engine::EventSubscription _settingsClick;
    engine::EventSubscription _shareClick;
    engine::SignalSubscription _checkUnlockedImage;
    engine::SignalSubscription _hideCompletedToggle;
    engine::SignalSubscription _chooseImage;
    engine::SignalSubscription _interstitialClosed;
};
