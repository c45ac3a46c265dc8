#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "gallery/settings/AreaSizeChange.h"
#include "gallery/settings/BackColorCHange.h"
#include "gallery/settings/DevelopmentTapCounter.h"
#include "gallery/settings/FrontColorChange.h"
#include "gallery/settings/UIOurGamesList.h"
#include "gallery/settings/UIResetProgressWindow.h"
#include "gallery/settings/UISettingsToggler.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BackButtonManager;
class GameConfig;
class RuntimeGameConfig;
class SceneLoader;
namespace engine {
class Container;
class SignalBus;
} // namespace engine

// The main menu's settings: switches for the player's settings, help, sharing, the maker's other apps,
// the privacy policy, the tutorial again, resetting all progress, and two hidden tap targets (debug mode,
// clearing the content cache). Open() is the main menu's settings button; the back key and the back
// button close it; the settings are saved when it closes.
class UISettingsMenu : public engine::Component, public engine::IInitializable, public engine::IDisposable {
public:
    using DevelopmentButton = DevelopmentTapCounter::DevelopmentButton;

    // The switches, in the order they are initialised.
    enum class Switch {
        VibrationRight,
        VibrationWrong,
        OneHand,
        GreenMode,
        HideCompleted,
        HardMode,
        Sounds,
        Musics
    };

    struct Buttons {
        engine::Button* contactUs = nullptr;
        engine::Button* helpCenter = nullptr;
        engine::Button* tutorial = nullptr;
        engine::Button* resetProgress = nullptr;
        engine::Button* share = nullptr;
        engine::Button* policy = nullptr;
        engine::Button* back = nullptr;
        engine::Button* ourApps = nullptr;
        engine::Button* developmentMode = nullptr;
        engine::Button* clearCache = nullptr;
    };

    void Construct(engine::Container& container);
    void Initialize() override;
    // The screen's context ends before its objects: the app icons let go of its file manager first.
    void Dispose() override;

    void Open();
    void Close();
    bool HasClose() const;

    virtual void EnableWindow();
    virtual void DisableWindow();

    // A tap on a hidden target.
    void OnDevelopmentButtonClick(DevelopmentButton button);

    // Configuration (the builder).
    void SetToggler(Switch which, UISettingsToggler* toggler);
    UISettingsToggler* toggler(Switch which) const;
    void SetButtons(const Buttons& buttons);
    void SetCanvases(engine::Canvas* mainCanvas, engine::Canvas* settingCanvas) {
        _mainCanvas = mainCanvas;
        _settingCanvas = settingCanvas;
    }
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }
    void SetAreaSizeChange(AreaSizeChange* field) { _areaSizeChage = field; }
    void SetColourChanges(BackColorCHange* back, FrontColorChange* front) {
        _backColorChange = back;
        _frontColorChange = front;
    }
    void SetResetProgressWindow(UIResetProgressWindow* window) { _uiResetProgressWindow = window; }
    void SetOurGamesList(UIOurGamesList* list) { _ourGamesList = list; }
    void SetDisableIfClose(bool value) { _disableIfClose = value; }
    // What a hidden target's action does to restart the game (the first scene unless set; tests).
    void SetRestart(std::function<void()> restart) { _restart = std::move(restart); }

    const DevelopmentTapCounter& tapCounter() const { return _tapCounter; }
    const void* backObject() const { return _backObject.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    struct BackObject {};

    void Wire(engine::Button* button, std::function<void()> action);
    void InitializeToggler(Switch which, bool state, std::function<void(bool)> callback);
    void OnTutorial();
    void OnOurApps();
    void OnPolicy();
    void SwitchDebugMode();
    void ClearCache();
    void Restart();
    engine::Task DisableNextFrame();
    // In debug mode, where the switches and buttons are in the window once laid out (the window tests
    // click by it).
    engine::Task ReportSpotsSoon();
    bool CoveredByOverlay() const;

    std::vector<engine::Ref<UISettingsToggler>> _togglers = std::vector<engine::Ref<UISettingsToggler>>(8);
    Buttons _buttons;
    engine::Ref<engine::Canvas> _mainCanvas;
    engine::Ref<engine::Canvas> _settingCanvas;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<AreaSizeChange> _areaSizeChage;
    engine::Ref<BackColorCHange> _backColorChange;
    engine::Ref<FrontColorChange> _frontColorChange;
    engine::Ref<UIResetProgressWindow> _uiResetProgressWindow;
    engine::Ref<UIOurGamesList> _ourGamesList;
    bool _disableIfClose = true;
    GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    SceneLoader* _sceneLoader = nullptr;
    engine::Ref<UIBlackoutImage> _blur;
    BackButtonManager* _backButtonManager = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::SignalBus* _signalBus = nullptr;
    std::unique_ptr<BackObject> _backObject = std::make_unique<BackObject>();
    bool _manualClose = false;
    // Without a canvas group or canvases: whether the window is shown.
    bool _open = false;
    DevelopmentTapCounter _tapCounter;
    std::function<void()> _restart;
    std::vector<engine::EventSubscription> _clicks;
};
