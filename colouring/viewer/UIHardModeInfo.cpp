/*
 * Shows the hard-mode window over a blackout and hands control back to the code that opened it.
 * Open stores the callback and asks the base banner to open; the banner's open and close events
 * then run OnOpen and OnClose, which switch the blackout and play the background tween. OnClose
 * runs the stored callback last.
 */
#include "colouring/viewer/UIHardModeInfo.h"

#include "core/prefs/UserPrefsManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

void UIHardModeInfo::Construct(engine::Container& container) {
    UIScrollSnapBanner::Construct(container);
    _blur = container.TryResolve<UIBlackoutImage>();
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
}

// When Construct found no config, the first call takes the shared instance and keeps it, so
// callers get a usable reference either way.
RuntimeGameConfig& UIHardModeInfo::Runtime() {
    if (!_runtimeGameConfig) {
        _runtimeGameConfig = &RuntimeGameConfig::Instance();
    }
    return *_runtimeGameConfig;
}

void UIHardModeInfo::Awake() {
    UIScrollSnapBanner::Awake();
    if (engine::Button* button = _skipImageButton.Get()) {
        _skipClick = button->onClick().Subscribe(this, [this] { OnSkipImageButtonClick(); });
    }
    _openHook = OnOpenBanner().Subscribe(this, [this] { OnOpen(); });
    _closeHook = OnCloseBanner().Subscribe(this, [this] { OnClose(); });
}

void UIHardModeInfo::Open(std::function<void()> callback) {
    ++_openCount;
    _callback = std::move(callback);
    if (engine::Button* button = _skipImageButton.Get()) {
        // Hard mode by the player's own setting cannot be skipped for one picture.
        button->GetGameObject()->SetActive(!Runtime().Settings().HardMode);
    }
    OpenBanner();
}

void UIHardModeInfo::OnSkipImageButtonClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    // Before closing: the close hooks continue the picture's set-up, which reads the mode.
    Runtime().DisableHardMode = true;
    CloseBanner();
}

void UIHardModeInfo::OnCloseClick() {
    // Stored before the base class handles the click, so code that runs on closing already finds
    // it set. The skip button does not set it.
    UserPrefsManager::SetBoolean(GameEnums::UserPrefsKeys::hard_mode_start, true, true);
    UIScrollSnapBanner::OnCloseClick();
}

void UIHardModeInfo::OnOpen() {
    if (_blur) {
        _blur->Activate();
    }
    if (IUITweener* tweener = _backgroundTeener.Get()) {
        tweener->Play(true, _coroutineManager.Get());
    }
}

void UIHardModeInfo::OnClose() {
    if (_blur) {
        _blur->Deactivate();
    }
    if (IUITweener* tweener = _backgroundTeener.Get()) {
        tweener->Play(false, _coroutineManager.Get());
    }
    // Once per opening, whichever way the window closed.
    if (std::function<void()> callback = std::move(_callback)) {
        // A moved-from std::function has an unspecified value, so the member is emptied by hand.
        // This comes before the call, so a callback that opens the window again keeps its new
        // callback.
        _callback = nullptr;
        callback();
    }
}
