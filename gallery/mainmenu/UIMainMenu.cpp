/*
 * Builds the start page over several frames and connects it to the buttons, signals and services
 * around it. Construct fetches the services, Start subscribes the handlers, and Initialize starts
 * BuildCoroutine, which fills the rows, waits until they have answered or time runs out, and then
 * reveals the page. Rows report through OnRowDone, which lowers the counter _pendingRows that the
 * coroutine waits on. The scroll position and the notification flag live in static fields of
 * RuntimeGameConfig, so they outlast one menu and are found again by the next.
 */
#include "gallery/mainmenu/UIMainMenu.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AdsSignals.h"
#include "ads_analytics/AnalyticsManager.h"
#include "colouring/dailyreward/UIDailyReward.h"
#include "core/backkey/BackButtonManager.h"
#include "core/content/DatabaseManager.h"
#include "core/debug/DebugManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/CheckUnlockedImageSignal.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gallery/UISplashScreen.h"
#include "gallery/imagelist/ImageListKeys.h"
#include "gallery/lists/GallerySignals.h"
#include "gallery/lists/UICategoryImagesList.h"
#include "gallery/lists/UICategoryLists.h"
#include "gallery/lists/UIPreviewImagesList.h"
#include "gallery/mainmenu/MainMenuRows.h"
#include "gallery/reminders/LocalPushesManager.h"
#include "gallery/settings/UISettingsMenu.h"
#include "gallery/sharing/UIShareApp.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/offers/UIHiddenImageBanner.h"
#include "ui_toolkit/overlay/UITweenLinker.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"

using Mode = GameEnums::ImageListMode;

namespace {

// The content tables are refreshed when the last refresh is older than this.
constexpr double RefreshAfterHours = 1.0;
// A row that never answers must not keep the page (and the splash over it) waiting for ever.
constexpr double RowsTimeoutSeconds = 3.0;

} // namespace

// Has to run before Start and Initialize: both skip a service that is still null, so a late call
// would leave the menu without signals, back key or build.
void UIMainMenu::Construct(engine::Container& container) {
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
    // Optional: a scene without the ad policy (tests) shows no banner.
    _adsManager = container.TryResolve<AdsManager>();
    _coroutineManager = container.Resolve<CoroutineManager>();
    _splashScreen = container.TryResolve<UISplashScreen>();
    _backButtonManager = container.Resolve<BackButtonManager>();
    _databaseManager = container.TryResolve<DatabaseManager>();
    // Optional: the screen's windows and reminders (tests build the menu without them).
    _settingsMenu = container.TryResolve<UISettingsMenu>();
    _localPushesManager = container.TryResolve<LocalPushesManager>();
    _hiddenImageBanner = container.TryResolve<UIHiddenImageBanner>();
    _shareApp = container.TryResolve<UIShareApp>();
}

void UIMainMenu::Start() {
    if (engine::Button* button = _settingsButton.Get()) {
        _settingsClick = button->onClick().Subscribe(this, [this] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            if (UISettingsMenu* settings = _settingsMenu.Get()) {
                settings->Open();
            }
        });
    }
    if (engine::Button* button = _shareAppButton.Get()) {
        _shareClick = button->onClick().Subscribe(this, [this] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            if (_shareApp) {
                _shareApp->OnOpenClick();
            }
        });
    }
    if (_backButtonManager) {
        _backButtonManager->AddAction([] { CloseApplication(); }, &_backObject, 2);
    }
    if (_signalBus) {
        _checkUnlockedImage =
            _signalBus->Subscribe<CheckUnlockedImageSignal>(this, [this] { CheckUnlockedImage(); });
        _hideCompletedToggle =
            _signalBus->Subscribe<HideCompletedToggleSignal>(this, [this] { ReinitWorkHistoryList(); });
    }
}

void UIMainMenu::Initialize() {
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        _build = runner->StartTask(BuildCoroutine());
    }
    RuntimeGameConfig::ViewMode = Mode::WorkHistory;
    if (_databaseManager &&
        RuntimeGameConfig::TimeLastUpdateDataBase < engine::DateTime::UtcNow().AddHours(-RefreshAfterHours)) {
        _databaseManager->ReadConfigs();
    }
}

// Fills the page, waits for the rows and then reveals it. After each suspension the Ref is tested
// before members are used, because the menu may have been destroyed in the meantime.
engine::Task UIMainMenu::BuildCoroutine() {
    engine::Ref<UIMainMenu> self(this);
    co_await engine::NextFrame{};
    if (!self || !_runtimeGameConfig) {
        co_return;
    }
    // Counts the rows that still owe an answer. A row that answers inside its own Initialize may
    // push the count below zero for a moment, which does no harm: it is only tested once the rows
    // are started.
    _pendingRows = 0;
    if (InitializePopulars()) {
        ++_pendingRows;
    }
    if (InitializeNewImages()) {
        ++_pendingRows;
    }
    // Counted up front and taken back when the row is not started, because then its callback never
    // runs.
    ++_pendingRows;
    if (!InitializeWorkHistory([this](bool) { OnRowDone(); })) {
        --_pendingRows;
    }

    const auto rows = main_menu_rows::PictureRows(*_runtimeGameConfig);
    for (const main_menu_rows::Row& row : rows) {
        if (row.mode != Mode::CategoryImages || !_rowFactory) {
            continue;
        }
        // A key without a category, or a factory that returns null, drops the row before it is
        // counted, so the wait does not depend on it.
        const CategoryModel* category = _runtimeGameConfig->Categories().GetItem(row.key);
        UICategoryImagesList* copy = category ? _rowFactory(_categoryImagesListParent.Get()) : nullptr;
        if (!copy) {
            continue;
        }
        ++_pendingRows;
        engine::GameObject* object = copy->GetGameObject();
        object->SetName(object->name() + row.key);
        copy->SetGlobalScrollView(_contentScrollRect.Get());
        object->SetActive(true);
        _categoryRows.emplace_back(copy);
        copy->Initialize({row.key, *category}, row.keys, [this](bool) { OnRowDone(); });
    }

    const auto& collectionEntries = _runtimeGameConfig->Collections().Collections;
    if (UICollectionList* collections = _collectionList.Get(); collections && !collectionEntries.Empty()) {
        ++_pendingRows;
        collections->Initialize(collectionEntries, [this] { OnRowDone(); });
    }
    // The strip and the settings block follow the category rows; without collections the strip, empty,
    // closes up.
    if (engine::RectTransform* block = _collectionBlock.Get()) {
        block->SetAsLastSibling();
        block->GetGameObject()->SetActive(!collectionEntries.Empty());
    }
    // Moved after the strip, which makes the final order category rows, collection strip, settings
    // block.
    if (engine::RectTransform* block = _settingsBlock.Get()) {
        block->SetAsLastSibling();
    }

    const double giveUpAt = engine::Time::timeAsDouble() + RowsTimeoutSeconds;
    // Ends when the menu is destroyed, the last row answers or the time is up: started at 12.0 s,
    // it gives up at the first check from 15.0 s on. The locals can be captured by reference
    // because they live in the coroutine frame, which is kept during the suspension.
    co_await engine::WaitUntil{[this, &self, &giveUpAt] {
        return !self || _pendingRows <= 0 || engine::Time::timeAsDouble() >= giveUpAt;
    }};
    if (!self) {
        co_return;
    }
    if (_pendingRows > 0) {
        DebugManager::LogWarning("[UIMainMenu] " + std::to_string(_pendingRows) + " rows did not answer");
    }
    co_await engine::NextFrame{};
    if (!self) {
        co_return;
    }
    // Nothing suspends from here to the end, so the splash starts to hide and the saved scroll
    // position is restored in the same step.
    if (UI_ScrollRectOcclusion* occlusion = _contentScrollRectOcclusion.Get()) {
        occlusion->ReInit();
    }
    if (UITweenLinker* linker = _backgroundTweenLinker.Get()) {
        linker->Initialize(_settingsBlock.Get());
    }
    if (AdsManager::IsAdPlaying() && _signalBus) {
        _interstitialClosed =
            _signalBus->Subscribe<OnInterstitialClosedSignal>(this, [this] { OnInterstitialClosed(); });
    } else {
        OnInterstitialClosed();
    }
    if (_splashScreen) {
        _splashScreen->Hide(0.5f);
    }
    CheckUnlockedImage();
    ReportFirstOpen();
    if (_signalBus) {
        // Subscribed only after the wait, so a picture chosen earlier does not overwrite the saved
        // position with that of a half-filled page.
        _chooseImage = _signalBus->Subscribe<OnChooseImage>(this, [this] { GetPosition(); });
    }
    if (_adsManager) {
        _adsManager->ShowBanner();
    }
    if (engine::RectTransform* content = _content.Get()) {
        content->SetLocalPosition(RuntimeGameConfig::UIMainMenuPosition);
    }
    // The flag is static and set before the call, so a menu built later in the same run does not
    // start the notifications again.
    if (!RuntimeGameConfig::UIMainMenuNotificationDeclare && _localPushesManager) {
        RuntimeGameConfig::UIMainMenuNotificationDeclare = true;
        _localPushesManager->StartCreateNotifications();
    }
    // The daily reward is offered once the menu stands.
    if (UIDailyReward* reward = _dailyReward.Get()) {
        reward->CheckDailyReward();
    }
    _built = true;
    engine::Log::Info("[UIMainMenu] built " + std::to_string(_categoryRows.size()) + " category rows");
}

// Returns true only if the row was started and so owes a call of OnRowDone; a row without keys is
// hidden and not counted.
bool UIMainMenu::InitializePopulars() {
    UIPreviewImagesList* row = _popularImageList.Get();
    if (!row) {
        return false;
    }
    auto keys = main_menu_rows::PopularRowKeys(_runtimeGameConfig->Images(),
                                               _runtimeGameConfig->ProgressImagesGlobal());
    if (!keys) {
        row->GetGameObject()->SetActive(false);
        return false;
    }
    row->Initialize(GameEnums::ToString(Mode::Populars), std::move(*keys), [this](bool) { OnRowDone(); });
    return true;
}

bool UIMainMenu::InitializeNewImages() {
    UIPreviewImagesList* row = _newImageList.Get();
    if (!row) {
        return false;
    }
    row->Initialize(GameEnums::ToString(Mode::NewImages),
                    image_list_keys::NewImageKeys(_runtimeGameConfig->Images(),
                                                  _runtimeGameConfig->ProgressImagesGlobal()),
                    [this](bool) { OnRowDone(); });
    return true;
}

// Serves both the first build and later rebuilds. On false the callback is never called, so the
// caller must not wait for it.
bool UIMainMenu::InitializeWorkHistory(std::function<void(bool)> callback) {
    UIPreviewImagesList* row = _workHistoryList.Get();
    if (!row || !_runtimeGameConfig) {
        return false;
    }
    auto keys = main_menu_rows::WorkHistoryRowKeys(_runtimeGameConfig->ProgressImagesGlobal(),
                                                   _runtimeGameConfig->Settings().HideCompleted);
    if (!keys) {
        row->GetGameObject()->SetActive(false);
        return false;
    }
    // An earlier pass may have hidden the row, so it is shown again before it is filled.
    row->GetGameObject()->SetActive(true);
    engine::Ref<UIPreviewImagesList> handle(row);
    row->Initialize(GameEnums::ToString(Mode::WorkHistory), std::move(*keys),
                    [handle, callback = std::move(callback)](bool created) {
                        // The callback runs even when nothing was created, so a row that ends up
                        // hidden still counts as answered.
                        if (callback) {
                            callback(created);
                        }
                        if (!created && handle) {
                            handle->GetGameObject()->SetActive(false);
                        }
                    });
    return true;
}

void UIMainMenu::ReinitWorkHistoryList() {
    // No callback is passed: a rebuild is not among the counted rows, and a call of OnRowDone from
    // it could end the wait of a running build too early.
    InitializeWorkHistory(nullptr);
    if (UI_ScrollRectOcclusion* occlusion = _contentScrollRectOcclusion.Get()) {
        occlusion->ReInit();
    }
}

void UIMainMenu::OnRowDone() {
    --_pendingRows;
}

void UIMainMenu::GetPosition() {
    if (engine::RectTransform* content = _content.Get()) {
        RuntimeGameConfig::UIMainMenuPosition = content->localPosition();
    }
}

void UIMainMenu::CheckUnlockedImage() {
    // Reached by the signal and once at the end of the build, which covers an unlock signalled
    // before this menu had subscribed.
    if (_hiddenImageBanner) {
        _hiddenImageBanner->CheckUnlockHiddenImage();
    }
}

void UIMainMenu::CloseApplication() {
    engine::Application::Quit();
}

void UIMainMenu::OnInterstitialClosed() {
    DebugManager::Log("[UIMainMenu] interstitial closed");
}

// The stored preference keeps the first-open event from repeating, while the library event is
// logged on every build: a new user's first visit sends both, the second visit only the latter.
void UIMainMenu::ReportFirstOpen() {
    if (_runtimeGameConfig && _runtimeGameConfig->UserData().NewUser() &&
        !UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::first_open_main_menu)) {
        UserPrefsManager::SetBoolean(GameEnums::UserPrefsKeys::first_open_main_menu, true, true);
        AnalyticsManager::LogMainFirstOpened();
    }
    AnalyticsManager::LogOnboardingLibraryShow();
}
