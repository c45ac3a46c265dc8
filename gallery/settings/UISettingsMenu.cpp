/*
 * Drives the settings menu from wiring to saving. Construct looks up the services, Awake connects
 * the buttons, and Initialize loads the live settings into the switches and fields, whose
 * callbacks write straight back to the same model. Open and Close change visibility, register or
 * remove the back action and toggle the blur, and Close also requests the save. HasClose is the
 * shared test for whether the menu is open. The two hidden targets go through a tap counter and
 * end in a restart.
 */
#include "gallery/settings/UISettingsMenu.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/backkey/BackButtonManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/device/Support.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gallery/UISplashScreen.h"
#include "gallery/menuparts/MenuParts.h"
#include "gallery/settings/AreaSizeChange.h"
#include "gallery/settings/DataErase.h"
#include "gallery/settings/ExternalLinks.h"
#include "gallery/settings/SettingsSignals.h"
#include "gallery/settings/UIOurGamesList.h"
#include "gallery/settings/UIResetProgressWindow.h"
#include "gallery/settings/UISettingsToggler.h"
#include "gallery/sound/AudioManager.h"
#include "gallery/vibration/VibroWrapper.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

// A service that is not found is tolerated and checked where it is used. Without a back button
// manager, for example, the back button closes the menu directly.
void UISettingsMenu::Construct(engine::Container& container) {
    _gameConfig = container.TryResolve<GameConfig>();
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    _sceneLoader = container.TryResolve<SceneLoader>();
    _blur = container.TryResolve<UIBlackoutImage>();
    _backButtonManager = container.TryResolve<BackButtonManager>();
    _coroutineManager = container.TryResolve<CoroutineManager>();
    _signalBus = container.TryResolve<engine::SignalBus>();
}

// The enum value is the slot index. ReportSpotsSoon names the slots by the same index, so adding
// or moving a switch means changing its name table too.
void UISettingsMenu::SetToggler(Switch which, UISettingsToggler* toggler) {
    _togglers[static_cast<std::size_t>(which)] = toggler;
}

UISettingsToggler* UISettingsMenu::toggler(Switch which) const {
    return _togglers[static_cast<std::size_t>(which)].Get();
}

void UISettingsMenu::SetButtons(const Buttons& buttons) {
    _buttons = buttons;
}

// A null button is skipped, so a layout may leave buttons out. The sound plays before the action,
// and the subscription is kept in _clicks with the others.
void UISettingsMenu::Wire(engine::Button* button, std::function<void()> action) {
    if (!button) {
        return;
    }
    _clicks.push_back(button->onClick().Subscribe(this, [action = std::move(action)] {
        AudioManager::PlayOneShot(GameEnums::Sounds::Button);
        action();
    }));
}

// Reads _buttons once, so SetButtons has to be called before this runs; buttons set later are not
// wired.
void UISettingsMenu::Awake() {
    Wire(_buttons.contactUs, [] { AnalyticsManager::LogSettingsContactUsTapped(); });
    Wire(_buttons.helpCenter, [] {
        Support::SendEmail();
        AnalyticsManager::LogSettingsHelpCenterTapped();
    });
    // Sharing the app goes through the share sheet, which this build does not have yet; the tap is
    // still reported.
    Wire(_buttons.share, [] { AnalyticsManager::LogSettingsSharingApp(); });
    Wire(_buttons.ourApps, [this] { OnOurApps(); });
    Wire(_buttons.policy, [this] { OnPolicy(); });
    Wire(_buttons.tutorial, [this] { OnTutorial(); });
    Wire(_buttons.resetProgress, [this] {
        RuntimeGameConfig::CategoryItemKey = "reset_progress";
        if (UIResetProgressWindow* window = _uiResetProgressWindow.Get()) {
            window->Show();
        }
    });
    Wire(_buttons.back, [this] {
        // The manager receives the same key under which Open registered its action. That action
        // sets _manualClose and calls Close, so neither is done here.
        if (_backButtonManager) {
            _backButtonManager->OnClick(backObject());
        } else {
            _manualClose = true;
            Close();
        }
    });
    if (!VibroWrapper::IsVibroAvailable()) {
        for (Switch which : {Switch::VibrationRight, Switch::VibrationWrong}) {
            if (UISettingsToggler* t = toggler(which)) {
                t->Disable();
            }
        }
    }
    // The hidden targets count taps without a click.
    if (engine::Button* button = _buttons.developmentMode) {
        _clicks.push_back(button->onClick().Subscribe(
            this, [this] { OnDevelopmentButtonClick(DevelopmentButton::DEBUG_MODE); }));
    }
    if (engine::Button* button = _buttons.clearCache) {
        _clicks.push_back(button->onClick().Subscribe(
            this, [this] { OnDevelopmentButtonClick(DevelopmentButton::CLEAR_CACHE); }));
    }
}

void UISettingsMenu::InitializeToggler(Switch which, bool state, std::function<void(bool)> callback) {
    if (UISettingsToggler* t = toggler(which)) {
        t->Initialize(state, _coroutineManager.Get(), std::move(callback));
    }
}

void UISettingsMenu::Initialize() {
    // Without the runtime configuration nothing below is set up, including the reset window's
    // buttons.
    if (!_runtimeGameConfig) {
        return;
    }
    // The switch callbacks capture this reference, so the runtime configuration must outlive the
    // switches. They request no save themselves; Close does that.
    SettingsModel& settings = _runtimeGameConfig->Settings();
    InitializeToggler(Switch::VibrationRight, settings.VibrationRight,
                      [&settings](bool on) { settings.VibrationRight = on; });
    InitializeToggler(Switch::VibrationWrong, settings.VibrationWrong,
                      [&settings](bool on) { settings.VibrationWrong = on; });
    InitializeToggler(Switch::OneHand, settings.OneHandControl,
                      [&settings](bool on) { settings.OneHandControl = on; });
    // The setting changes before the signal fires, so a listener that reads the model already sees
    // the new value. Hide-completed follows the same order.
    InitializeToggler(Switch::GreenMode, settings.GreenMode(), [this, &settings](bool on) {
        settings.SetGreenMode(on);
        if (_signalBus) {
            _signalBus->TryFire(GreenModeToggleSignal{on});
        }
    });
    InitializeToggler(Switch::HideCompleted, settings.HideCompleted, [this, &settings](bool on) {
        settings.HideCompleted = on;
        if (_signalBus) {
            _signalBus->TryFire(HideCompletedToggleSignal{on});
        }
    });
    InitializeToggler(Switch::HardMode, settings.HardMode, [this, &settings](bool on) {
        // Listeners read the setting before it changes.
        if (_signalBus) {
            // When the switch goes on, IsEnable is true here while settings.HardMode is still
            // false, so a listener can compare the two. Moving the assignment up would take that
            // away.
            _signalBus->TryFire(OnChangeHardModeSignal{on});
        }
        settings.HardMode = on;
    });
    InitializeToggler(Switch::Sounds, settings.Sounds, [&settings](bool on) { settings.Sounds = on; });
    InitializeToggler(Switch::Musics, settings.Musics, [&settings](bool on) { settings.Musics = on; });

    if (UIOurGamesList* list = _ourGamesList.Get()) {
        // The empty function is allowed: the list tests its callback before calling it.
        list->Initialize(_runtimeGameConfig->OurGames().Items, {});
    }
    if (AreaSizeChange* field = _areaSizeChage.Get()) {
        field->Initialize(settings.areaSize, _coroutineManager.Get(), &settings);
    }
    if (BackColorCHange* back = _backColorChange.Get()) {
        back->Initialize(settings.backColor, _coroutineManager.Get(), _runtimeGameConfig);
    }
    if (FrontColorChange* front = _frontColorChange.Get()) {
        front->Initialize(settings.frontColor, _coroutineManager.Get(), _runtimeGameConfig);
    }
    if (UIResetProgressWindow* window = _uiResetProgressWindow.Get()) {
        window->Initialize();
    }
}

// Has the app icons give back their textures while the file manager can still be used. The items
// then drop their pointer to it, so their own destruction later does not touch it.
void UISettingsMenu::Dispose() {
    if (UIOurGamesList* list = _ourGamesList.Get()) {
        list->ReleaseServices();
    }
}

void UISettingsMenu::Start() {
    if (_disableIfClose) {
        StartTask(DisableNextFrame());
    }
}

// The wait leaves room for an Open during the first frame: HasClose is then true and the window is
// left showing.
engine::Task UISettingsMenu::DisableNextFrame() {
    co_await engine::NextFrame{};
    if (!HasClose()) {
        DisableWindow();
    }
}

// True means the menu is open, despite the name. The main canvas decides when there is one, so a
// disabled canvas counts as closed even if _open is true; _open matters only without that canvas.
bool UISettingsMenu::HasClose() const {
    if (const engine::Canvas* canvas = _mainCanvas.Get()) {
        return canvas->enabled();
    }
    return _open;
}

// With a canvas group the object stays active and only the group and canvases change. Without one
// the whole object is switched on, and the canvases are not touched. DisableWindow mirrors this
// and must be kept in step.
void UISettingsMenu::EnableWindow() {
    _open = true;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        for (engine::Canvas* canvas : {_mainCanvas.Get(), _settingCanvas.Get()}) {
            if (canvas) {
                canvas->SetEnabled(true);
            }
        }
    } else {
        GetGameObject()->SetActive(true);
    }
}

void UISettingsMenu::DisableWindow() {
    _open = false;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        for (engine::Canvas* canvas : {_mainCanvas.Get(), _settingCanvas.Get()}) {
            if (canvas) {
                canvas->SetEnabled(false);
            }
        }
    } else {
        GetGameObject()->SetActive(false);
    }
}

void UISettingsMenu::Open() {
    // Cleared ahead of the early return, so a flag left by an earlier back press cannot affect the
    // next close from code.
    _manualClose = false;
    if (HasClose()) {
        return;
    }
    // The HasAction test keeps a second entry from being added under the same key, for instance
    // when an earlier one is still registered. The action captures a Ref rather than this, because
    // the manager may hold it longer than the menu lives.
    if (_backButtonManager && !_backButtonManager->HasAction(backObject())) {
        engine::Ref<UISettingsMenu> self(this);
        _backButtonManager->AddAction(
            [self] {
                if (UISettingsMenu* menu = self.Get()) {
                    menu->_manualClose = true;
                    menu->Close();
                }
            },
            backObject(), 1);
    }
    if (_disableIfClose) {
        EnableWindow();
    }
    // EnableWindow sets this as well; the line matters when _disableIfClose is off and that call
    // is skipped.
    _open = true;
    AnalyticsManager::LogSettingsTapped();
    if (UIBlackoutImage* blur = _blur.Get()) {
        blur->ActivateOnlyRaw();
    }
    engine::Log::Info("[UISettingsMenu] opened");
    // The control positions are logged only in debug mode, once per successful opening.
    if (DebugModeManager::isDebugBuild()) {
        StartTask(ReportSpotsSoon());
    }
}

// With no splash screen instance the menu counts as uncovered, so the wait in ReportSpotsSoon ends
// at once.
bool UISettingsMenu::CoveredByOverlay() const {
    const UISplashScreen* splash = UISplashScreen::Instance();
    return splash != nullptr && splash->IsShown();
}

engine::Task UISettingsMenu::ReportSpotsSoon() {
    // Once laid out and no longer under the loading overlay, which would take the taps.
    co_await engine::WaitForSecondsRealtime{0.3f};
    co_await engine::WaitWhile{[this] {
        return CoveredByOverlay();
    }};
    // Gives an empty string for a null component, so a missing reset accept button is logged by
    // name without a position.
    const auto spot = [](const engine::Component* component) {
        return component ? menu_parts::WindowSpot(
                               dynamic_cast<const engine::RectTransform*>(component->GetTransform()))
                         : std::string();
    };
    // Entry i names slot i of _togglers: i = 3 logs green_mode. The table needs a name for each
    // slot, or the loop below would read past its end.
    static constexpr const char* switchNames[] = {"vibration_right", "vibration_wrong", "one_hand",
                                                  "green_mode",      "hide_completed",  "hard_mode",
                                                  "sounds",          "musics"};
    for (std::size_t i = 0; i < _togglers.size(); ++i) {
        // Switches that are missing or hidden in the hierarchy are left out of the log. The
        // buttons below are only tested for null.
        if (const UISettingsToggler* t = _togglers[i].Get(); t && t->GetGameObject()->activeInHierarchy()) {
            engine::Log::Info(std::string("[UISettingsMenu] switch ") + switchNames[i] + spot(t->button()));
        }
    }
    const std::pair<const char*, engine::Button*> buttons[] = {
        {"back", _buttons.back},
        {"help_center", _buttons.helpCenter},
        {"contact_us", _buttons.contactUs},
        {"share", _buttons.share},
        {"policy", _buttons.policy},
        {"tutorial", _buttons.tutorial},
        {"our_apps", _buttons.ourApps},
        {"reset_progress", _buttons.resetProgress},
    };
    for (const auto& [name, button] : buttons) {
        if (button) {
            engine::Log::Info(std::string("[UISettingsMenu] button ") + name + spot(button));
        }
    }
    if (const UIResetProgressWindow* window = _uiResetProgressWindow.Get()) {
        engine::Log::Info("[UISettingsMenu] button reset_accept" + spot(window->acceptButton()));
    }
}

// Does nothing when already closed, so repeated calls do not save again or touch the blur twice.
void UISettingsMenu::Close() {
    if (!HasClose()) {
        return;
    }
    DisableWindow();
    if (_runtimeGameConfig) {
        // The point where the menu asks for its changes to be saved; switch changes made while it
        // was open have so far gone to the model.
        _runtimeGameConfig->SaveSettings(true);
    }
    if (UIBlackoutImage* blur = _blur.Get()) {
        blur->DeactivateOnlyRaw(false);
    }
    // A close from code takes the back entry out itself. After a back press _manualClose is true
    // and the entry is left to the manager; Open copes with either case through HasAction.
    if (!_manualClose && _backButtonManager) {
        _backButtonManager->RemoveAction(backObject());
    }
    engine::Log::Info("[UISettingsMenu] closed");
}

void UISettingsMenu::OnTutorial() {
    // All three services are needed. If one is missing the tap has no effect and is not reported
    // either.
    if (!_sceneLoader || !_gameConfig || !_runtimeGameConfig) {
        return;
    }
    // The key and view mode are static state, set before the load is requested so that they are in
    // place whenever the viewer starts.
    RuntimeGameConfig::CategoryItemKey = "tutorial";
    RuntimeGameConfig::ViewMode = GameEnums::ImageListMode::Tutorial;
    _sceneLoader->LoadViewer(_gameConfig->GetGameConfigValue(GameEnums::GameConfigs::tutorial_image, ""),
                             false, false);
    // A running count rather than a flag: three launches from here add 3.
    _runtimeGameConfig->UserData().TutorialComplete += 1;
    AnalyticsManager::LogSettingsTutorialTapped();
}

void UISettingsMenu::OnOurApps() {
    if (!_runtimeGameConfig) {
        return;
    }
    const std::optional<OurGamesModel::LinksModel>& links = _runtimeGameConfig->OurGames().Links;
    // Without links nothing is opened and nothing is reported, unlike OnPolicy, which reports the
    // tap even when it has no configuration.
    if (!links) {
        return;
    }
    external_links::OpenWhenOnline(links->Android);
    AnalyticsManager::LogSettingsAboutUsTapped();
}

void UISettingsMenu::OnPolicy() {
    if (_gameConfig) {
        external_links::OpenWhenOnline(
            _gameConfig->GetRemoteConfigValue(GameEnums::RemoteConfigs::link_privacy_policy, ""));
    }
    AnalyticsManager::LogSettingsPrivacyTapped();
}

// The counter is given every tap along with its target and decides when the lambda runs. Any value
// other than DEBUG_MODE leads to ClearCache, so a new hidden target needs its own branch here.
void UISettingsMenu::OnDevelopmentButtonClick(DevelopmentButton button) {
    _tapCounter.OnDevelopmentButtonClick(button, [this, button] {
        if (button == DevelopmentButton::DEBUG_MODE) {
            SwitchDebugMode();
        } else {
            ClearCache();
        }
    });
}

void UISettingsMenu::SwitchDebugMode() {
    const bool debug = !DebugModeManager::isDebugBuild();
    // Stored before Restart, so the scene that loads next already finds the new mode.
    DebugModeManager::SetDebug(debug);
    DebugManager::Log(std::string("DevelopmentMode: ") + (debug ? "True" : "False"));
    engine::Log::Info(std::string("[UISettingsMenu] debug mode ") + (debug ? "on" : "off"));
    Restart();
}

void UISettingsMenu::ClearCache() {
    DebugManager::Log("ClearCache: True");
    engine::Log::Info("[UISettingsMenu] clearing the cache");
    // The restart is requested before the erase, and also when there is no runtime configuration
    // to clear.
    Restart();
    if (_runtimeGameConfig) {
        data_erase::ClearCache(*_runtimeGameConfig);
    }
}

// A function in _restart takes the place of loading the Initialize scene. With neither that nor a
// scene loader, the call does nothing.
void UISettingsMenu::Restart() {
    if (_restart) {
        _restart();
    } else if (_sceneLoader) {
        _sceneLoader->LoadScene(GameEnums::Scenes::Initialize);
    }
}
