/*
 * Runs the music list and the page that announces a newly unlocked track. Construct collects the
 * services, then Initialize builds one row per track and subscribes to the signals. Opening runs
 * as a coroutine that shows the window and slides the list to page 1. Closing only starts the
 * slide back to page 0, and OnPageEnd finishes the work once that slide ends. An unlock request
 * marks a random locked track, saves it and opens the announcement page, and the requester's
 * callback waits until that page is dismissed. _hasClose ties these paths together, since it
 * decides whether an open, a close or a page end is acted on.
 */
#include "gallery/music/UIMusicMenu.h"

#include "ads_analytics/AnalyticsManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/backkey/BackButtonManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/files/FileManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "gallery/NativePopupManager.h"
#include "gallery/menuparts/MenuParts.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/windows/IBannerAds.h"

void UIMusicMenu::SetButtonTweeners(std::vector<UICanvasAlphaTween*> tweeners) {
    // A second call replaces the earlier list. The tweens are held through Ref and looked up again
    // at each use, so one that has gone is skipped.
    _buttonTweeners.clear();
    for (UICanvasAlphaTween* tween : tweeners) {
        _buttonTweeners.emplace_back(tween);
    }
}

// Has to run before Initialize, which hands _rowServices to the rows. A service may be absent, so
// later code tests each one before calling into it. loadClip is left alone here, so a loader given
// through SetClipLoader beforehand is kept.
void UIMusicMenu::Construct(engine::Container& container) {
    _coroutineManager = container.TryResolve<CoroutineManager>();
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    _blur = container.TryResolve<UIBlackoutImage>();
    _adsManager = container.TryResolve<IBannerAds>();
    _backButtonManager = container.TryResolve<BackButtonManager>();
    _signalBus = container.TryResolve<engine::SignalBus>();
    _rowServices.fileManager = container.TryResolve<FileManager>();
    _rowServices.runtimeGameConfig = _runtimeGameConfig;
    _rowServices.audioManager = container.TryResolve<AudioManager>();
    _rowServices.nativePopupManager = container.TryResolve<NativePopupManager>();
    _rowServices.coroutineManager = _coroutineManager.Get();
    _rowServices.signalBus = _signalBus;
}

void UIMusicMenu::Awake() {
    // Wires one closing button. The owner is the key its action has on the back-button stack, and
    // direct is the fallback when there is no manager or no action registered under that owner. A
    // view without the button is skipped.
    const auto press = [this](engine::Button* button, const void* owner, std::function<void()> direct) {
        if (!button) {
            return;
        }
        _clicks.push_back(button->onClick().Subscribe(this, [this, owner, direct = std::move(direct)] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            // Through the back-key stack, so the on-screen buttons and the back key take one path.
            if (_backButtonManager && _backButtonManager->HasAction(owner)) {
                _backButtonManager->OnClick(owner);
            } else {
                direct();
            }
        }));
    };
    if (engine::Button* open = _openButton.Get()) {
        _clicks.push_back(open->onClick().Subscribe(this, [this] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            Open();
        }));
    }
    // The owners are addresses of two separate char members. Only their identity matters: it keeps
    // the list's action and the unlocked page's action apart on the stack.
    press(_views.closeButton, backObject(), [this] { OnCloseClick(); });
    // OK and close on the unlocked page share one owner and one handler, so both finish the page
    // in the same way.
    press(_views.unlockedOkButton, backUnlockedObject(), [this] { OnOkClickUnlocked(); });
    press(_views.unlockedCloseButton, backUnlockedObject(), [this] { OnOkClickUnlocked(); });
    if (engine::ScrollSnap* snap = _views.scrollSnap) {
        _pageEnd = snap->OnSelectionChangeEndEvent().Subscribe(this, [this](int page) { OnPageEnd(page); });
    }
}

void UIMusicMenu::Start() {
    if (_disableIfClose) {
        StartTask(DisableNextFrame());
    }
    if (DebugModeManager::isDebugBuild()) {
        StartTask(ReportButtonSoon());
    }
}

engine::Task UIMusicMenu::ReportButtonSoon() {
    // After the layout has placed it.
    co_await engine::WaitForSeconds{0.5f};
    // The button is fetched after the wait, not before, because it may have gone during that half
    // second.
    if (engine::Button* open = _openButton.Get()) {
        engine::Log::Info(
            "[UIMusicMenu] music button" +
            menu_parts::WindowSpot(dynamic_cast<const engine::RectTransform*>(open->GetTransform())));
    }
}

void UIMusicMenu::ReportSpots() const {
    if (!DebugModeManager::isDebugBuild()) {
        return;
    }
    for (const engine::Ref<UIMusicItem>& row : _rows) {
        const UIMusicItem* item = row.Get();
        if (!item) {
            continue;
        }
        // A row without a play button is still logged, with its key and status but no position.
        const engine::Button* play = item->playButton();
        engine::Log::Info(
            "[UIMusicMenu] row " + item->key() + " status " +
            std::to_string(static_cast<int>(item->status())) +
            (play ? menu_parts::WindowSpot(dynamic_cast<const engine::RectTransform*>(play->GetTransform()))
                  : std::string()));
    }
}

engine::Task UIMusicMenu::DisableNextFrame() {
    co_await engine::NextFrame{};
    // A menu opened during the waited frame has already set _hasClose, and hiding its window now
    // would undo that opening.
    if (!_hasClose) {
        DisableWindow(_views.listWindow, _views.musicCanvasGroup);
        DisableWindow(_views.unlockWindow, _views.musicUnlockCanvasGroup);
    }
}

void UIMusicMenu::Initialize() {
    if (!_signalBus) {
        return;
    }
    // This branch has to come first and return: it leaves _rows empty and makes the tutorial's
    // handler the only subscription.
    if (RuntimeGameConfig::TutorialActive()) {
        // No rows and no resume in the tutorial; an unlock request is still answered so the result menu
        // goes on.
        _unlockSignal = _signalBus->Subscribe<UnlockMusicSignal>(this, [](const UnlockMusicSignal& signal) {
            if (signal.Callback) {
                signal.Callback();
            }
        });
        return;
    }
    if (_runtimeGameConfig && !_runtimeGameConfig->Musics().Items.Empty()) {
        RebuildItems();
        UpdateBadge();
    }
    _unlockSignal =
        _signalBus->Subscribe<UnlockMusicSignal>(this, [this](const UnlockMusicSignal& s) { OnUnlock(s); });
    // The viewer and sharing signals are subscribed only where the bus declares them, so the menu
    // also works in a context that lacks them.
    if (_signalBus->IsDeclared<PlayViewerTweenSignal>()) {
        _viewerTween = _signalBus->Subscribe<PlayViewerTweenSignal>(
            this, [this](const PlayViewerTweenSignal& s) { OnViewerTween(s); });
    }
    if (_signalBus->IsDeclared<OnSharingZoominSignal>()) {
        // The flag only decides whether a finished close brings the banner back. Zooming out does
        // not show the banner by itself.
        _zoomIn = _signalBus->Subscribe<OnSharingZoominSignal>(this, [this] { _canShowBanner = false; });
    }
    if (_signalBus->IsDeclared<OnSharingZoomoutSignal>()) {
        _zoomOut = _signalBus->Subscribe<OnSharingZoomoutSignal>(this, [this] { _canShowBanner = true; });
    }
}

void UIMusicMenu::Dispose() {
    // Rows are told first, while the services still exist. Clearing _rowServices afterwards also
    // drops the clip loader, so rows built after this point would get no services.
    for (const engine::Ref<UIMusicItem>& row : _rows) {
        if (UIMusicItem* item = row.Get()) {
            item->ReleaseServices();
        }
    }
    _rowServices = {};
}

void UIMusicMenu::RebuildItems() {
    // Old rows are destroyed before the factory check, so without a factory or a config the list
    // ends up empty rather than stale.
    for (const engine::Ref<UIMusicItem>& row : _rows) {
        if (UIMusicItem* item = row.Get()) {
            engine::Object::Destroy(item->GetGameObject());
        }
    }
    _rows.clear();
    if (!_rowFactory || !_runtimeGameConfig) {
        return;
    }
    engine::Transform* parent =
        _views.listContent ? static_cast<engine::Transform*>(_views.listContent) : GetTransform();
    for (const auto& [key, track] : _runtimeGameConfig->Musics().Items) {
        UIMusicItem* row = _rowFactory(parent);
        if (!row) {
            continue;
        }
        row->Setup(_rowServices);
        // Setup has to come before SetItem. The last argument is true for the first row really
        // created: if the factory returns null for the first track, the second track's row counts
        // as first. Activation comes last, once the row has its track.
        row->SetItem(key, track, _rows.empty());
        row->GetGameObject()->SetActive(true);
        _rows.emplace_back(row);
    }
}

// Linear search by track key. Returns null for an unknown key or when the row has gone, so callers
// must check.
UIMusicItem* UIMusicMenu::RowOf(const std::string& key) const {
    for (const engine::Ref<UIMusicItem>& row : _rows) {
        if (UIMusicItem* item = row.Get(); item && item->key() == key) {
            return item;
        }
    }
    return nullptr;
}

void UIMusicMenu::UpdateBadge() {
    engine::Text* count = _views.unlockedCountText;
    if (!count) {
        return;
    }
    engine::Transform* badge = count->GetTransform()->parent();
    // With a count of 2 the text becomes "2" and the badge shows. With 0 the badge is hidden and
    // the old text stays, unseen, until the next unlock.
    const bool shown = RuntimeGameConfig::NewUnlockedMusics > 0;
    if (shown) {
        count->SetText(std::to_string(RuntimeGameConfig::NewUnlockedMusics));
    }
    if (badge) {
        badge->GetGameObject()->SetActive(shown);
    }
}

// A canvas group takes priority: alpha and raycasts change while the game object's active state is
// left alone. The object is switched on only when there is no group. DisableWindow mirrors this,
// so both must be given the same pair.
void UIMusicMenu::EnableWindow(engine::Component* go, engine::CanvasGroup* canvasGroup) {
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
        canvasGroup->SetBlocksRaycasts(true);
    } else if (go) {
        go->GetGameObject()->SetActive(true);
    }
}

void UIMusicMenu::DisableWindow(engine::Component* go, engine::CanvasGroup* canvasGroup) {
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
        canvasGroup->SetBlocksRaycasts(false);
    } else if (go) {
        go->GetGameObject()->SetActive(false);
    }
}

void UIMusicMenu::HideBanner() {
    if (_adsManager) {
        _adsManager->HideBanner();
    }
}

void UIMusicMenu::ShowBanner() {
    if (_adsManager) {
        _adsManager->ShowBanner();
    }
}

void UIMusicMenu::Open() {
    if (_hasClose) {
        return;
    }
    HideBanner();
    // _hasClose means the menu is open. It is set before the coroutine starts, so a second tap
    // returns at the top of Open and DisableNextFrame leaves the window visible.
    _hasClose = true;
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        runner->StartTask(OpenCoroutine());
    } else {
        StartTask(OpenCoroutine());
    }
}

engine::Task UIMusicMenu::OpenCoroutine() {
    if (_backButtonManager) {
        // The action sits in the back-button manager and may outlive the menu, so it holds a Ref
        // and does nothing once the menu has gone.
        engine::Ref<UIMusicMenu> self(this);
        _backButtonManager->AddAction(
            [self] {
                if (UIMusicMenu* menu = self.Get()) {
                    menu->OnCloseClick();
                }
            },
            backObject(), 1);
    }
    if (UIBlackoutImage* blur = _blur.Get()) {
        blur->Activate();
    }
    if (_disableIfClose) {
        EnableWindow(_views.listWindow, _views.musicCanvasGroup);
        // Gives the window one frame of being shown before the list is scrolled.
        co_await engine::NextFrame{};
    }
    // Opening the list counts as having seen the new tracks, so the counter is reset before the
    // badge is refreshed, which hides it.
    RuntimeGameConfig::NewUnlockedMusics = 0;
    UpdateBadge();
    // Needed when _disableIfClose is false, as the earlier call is then skipped. Otherwise it
    // repeats the same state harmlessly.
    EnableWindow(_views.listWindow, _views.musicCanvasGroup);
    if (engine::ScrollSnap* snap = _views.scrollSnap) {
        snap->GoToScreen(1);
    }
    AnalyticsManager::LogOpenMusicMenu();
    engine::Log::Info("[UIMusicMenu] opened with " + std::to_string(_rows.size()) + " tracks");
}

void UIMusicMenu::OnCloseClick() {
    if (_hasClose) {
        Close();
    }
}

bool UIMusicMenu::unlockedPageShown() const {
    // Without a snap the answer is false, and Close then takes the plain list path.
    const engine::ScrollSnap* snap = _views.scrollSnapUnlocked;
    return snap != nullptr && snap->CurrentPage() == 0;
}

void UIMusicMenu::Close() {
    if (!_hasClose) {
        return;
    }
    // Cleared before the slide starts, because OnPageEnd ignores page 0 while the menu still
    // counts as open.
    _hasClose = false;
    if (unlockedPageShown()) {
        // Finished as its OK button does, which also lifts the overlay the page holds.
        if (_backButtonManager) {
            // Close can be called without going through the back-button stack, so the page's
            // action is taken off here. Left there, it could run again for a page that is already
            // finished.
            _backButtonManager->RemoveAction(backUnlockedObject());
        }
        OnOkClickUnlocked();
        return;
    }
    if (UIBlackoutImage* blur = _blur.Get()) {
        blur->Deactivate();
    }
    // Slides only from page 1. The end of that slide raises OnPageEnd(0), which hides the window
    // and restores the banner.
    if (engine::ScrollSnap* snap = _views.scrollSnap; snap && snap->CurrentPage() == 1) {
        snap->GoToScreen(0);
    }
    engine::Log::Info("[UIMusicMenu] closed");
}

void UIMusicMenu::OnPageEnd(int page) {
    if (page == 1 && _hasClose) {
        ReportSpots();
        return;
    }
    // Closing is completed only at page 0 with the menu closed. If the user reopens during the
    // slide out, _hasClose is true again and the window must stay.
    if (page != 0 || _hasClose) {
        return;
    }
    // A non-empty key means a track is current, and that decides whether the music buttons are
    // tweened in or out.
    const bool current = !RuntimeGameConfig::MusicItemKey.empty();
    for (const engine::Ref<UICanvasAlphaTween>& tween : _buttonTweeners) {
        if (UICanvasAlphaTween* t = tween.Get()) {
            t->Play(current, _coroutineManager.Get());
        }
    }
    if (_disableIfClose) {
        DisableWindow(_views.listWindow, _views.musicCanvasGroup);
    }
    if (_canShowBanner) {
        ShowBanner();
    }
}

// Picks among the tracks missing from UnlockedMusics. The callback is kept for the unlocked page
// when a track is granted. If every track is already unlocked, or the pick has no row, it runs at
// once so the requester is not left waiting.
void UIMusicMenu::OnUnlock(const UnlockMusicSignal& signal) {
    std::vector<std::string> candidates;
    if (_runtimeGameConfig) {
        for (const auto& [key, track] : _runtimeGameConfig->Musics().Items) {
            if (!_runtimeGameConfig->UnlockedMusics().ContainsKey(key)) {
                candidates.push_back(key);
            }
        }
    }
    if (!candidates.empty()) {
        engine::Random& random = _random ? *_random : engine::Random::Default();
        // The index must stay below the size: with 3 candidates it may be 0, 1 or 2, so Range is
        // relied on to exclude its upper bound.
        const std::string key =
            candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
        if (UIMusicItem* row = RowOf(key)) {
            row->SetStatus(UIMusicItem::Status::Unlocked);
            _runtimeGameConfig->UnlockedMusics().Set(key, engine::DateTime::UtcNow());
            _runtimeGameConfig->SaveUserData(true);
            // Stored before the coroutine starts, so that dismissing the page finds it.
            _unlockCallback = signal.Callback;
            if (CoroutineManager* runner = _coroutineManager.Get()) {
                runner->StartTask(OpenUnlockedCoroutine(key));
            } else {
                StartTask(OpenUnlockedCoroutine(key));
            }
            RuntimeGameConfig::NewUnlockedMusics += 1;
            UpdateBadge();
            AnalyticsManager::LogUnlockMusic(key);
            AnalyticsManager::LogSSRewardedMelodyGet(key);
            engine::Log::Info("[UIMusicMenu] unlocked " + key);
            return;
        }
    }
    if (signal.Callback) {
        signal.Callback();
    }
}

// The key is taken by value because the coroutine continues after a frame, when the caller's local
// string no longer exists.
engine::Task UIMusicMenu::OpenUnlockedCoroutine(std::string key) {
    if (_backButtonManager) {
        engine::Ref<UIMusicMenu> self(this);
        _backButtonManager->AddAction(
            [self] {
                if (UIMusicMenu* menu = self.Get()) {
                    menu->OnOkClickUnlocked();
                }
            },
            backUnlockedObject(), 1);
    }
    if (UIBlackoutImage* blur = _blur.Get()) {
        blur->Activate();
    }
    if (_disableIfClose) {
        EnableWindow(_views.unlockWindow, _views.musicUnlockCanvasGroup);
        co_await engine::NextFrame{};
    }
    // The row is looked up after the wait, as it may have gone meanwhile. A cover that has not
    // arrived yet leaves the page's image as it was.
    if (UIMusicItem* row = RowOf(key)) {
        if (_views.unlockedNameText) {
            _views.unlockedNameText->SetText(
                LocalizationManager::GetValue(std::string_view(row->track().Localization)));
        }
        if (_views.unlockedImage && row->cover()) {
            _views.unlockedImage->SetTexture(row->cover());
        }
    }
    EnableWindow(_views.unlockWindow, _views.musicUnlockCanvasGroup);
    if (engine::ScrollSnap* snap = _views.scrollSnapUnlocked) {
        snap->GoToScreen(0);
    }
    // From here Close and OnCloseClick act on the page, and Open returns early while it is up.
    _hasClose = true;
}

void UIMusicMenu::OnOkClickUnlocked() {
    if (engine::ScrollSnap* snap = _views.scrollSnapUnlocked) {
        snap->GoToScreen(1);
    }
    // The page is finished: unless the list is open under it, nothing of the menu is open any more, and
    // the next Open must open the list.
    if (engine::ScrollSnap* list = _views.scrollSnap; !list || list->CurrentPage() != 1) {
        _hasClose = false;
    }
    // The callback is moved out and the member emptied before the call, so a second tap cannot run
    // it twice, and a new callback stored during the call is not wiped afterwards.
    if (std::function<void()> callback = std::move(_unlockCallback)) {
        _unlockCallback = nullptr;
        callback();
    }
    if (UIBlackoutImage* blur = _blur.Get()) {
        blur->Deactivate();
    }
}

void UIMusicMenu::OnViewerTween(const PlayViewerTweenSignal& signal) {
    if (!signal.Full || RuntimeGameConfig::TutorialActive()) {
        return;
    }
    UIMusicItem* row =
        RuntimeGameConfig::MusicItemKey.empty() ? nullptr : RowOf(RuntimeGameConfig::MusicItemKey);
    // Resumes the remembered track only if its row is at Unlocked. With no such row the remembered
    // key is cleared, so OnPageEnd then treats no track as current.
    if (row && row->status() == UIMusicItem::Status::Unlocked) {
        row->SetStatus(UIMusicItem::Status::Plaing);
        for (const engine::Ref<UICanvasAlphaTween>& tween : _buttonTweeners) {
            if (UICanvasAlphaTween* t = tween.Get()) {
                t->Play(true, _coroutineManager.Get());
            }
        }
        return;
    }
    RuntimeGameConfig::MusicItemKey.clear();
}
