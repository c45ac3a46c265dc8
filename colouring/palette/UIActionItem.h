#pragma once

#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class GameConfig;
class TutorialManager;

// A button of the palette strip that stands for one tool (a colour or a booster). Pressing it makes
// its tool the current one; the current item grows, the others keep their rest size.
//
// Items copied from a template at run time are not injected: the first item that woke in the scene
// (the one the container injected) is kept class-wide and every item reaches the services through it.
class UIActionItem : public engine::Component {
public:
    // GameConfig, CoroutineManager, SignalBus; TutorialManager optional.
    virtual void Construct(engine::Container& container);

    LayerSymbolItem* Symbol() const { return _symbol.Get(); }
    int index() const { return _index; }
    // This item's tool is the current one.
    bool isActive() const { return _isActive; }
    bool firstStart() const { return _firstStart; }
    bool scaling() const { return _scalingCoroutine.IsRunning(); }
    bool mooving() const { return _moovingCoroutine.IsRunning(); }

    // Runs `callback` when the tool may be used now; the base allows every use.
    virtual void CanUseChecker(std::function<void()> callback);
    virtual void SetSymbol(LayerSymbolItem* symbol, int index);
    // Only the first signal with `Full` false slides the item in.
    virtual void PlayViewerTween(const PlayViewerTweenSignal& signal);
    virtual engine::Task MoovingEffectCoroutine(engine::Vector3 startPosition, engine::Vector3 finishPosition,
                                                bool waiting);
    // Fires SetSymbolSignal for this item's tool.
    virtual void SelectSymbol();
    virtual void OnSetSymbol(const SetSymbolSignal& signal);
    virtual void OnSetSymbol(LayerSymbolItem* symbol);
    // Stops a running grow effect and starts a new one towards `scale` (a size delta).
    virtual void OnScaleSymbolItem(engine::Vector2 scale, bool fakeScale, float speed,
                                   std::function<void()> callback);
    virtual engine::Task OnScaleSymbolItemCoroutine(engine::Vector2 scale, bool fakeScale, float speed,
                                                    std::function<void()> callback);

    // Configuration (set before the object wakes).
    void SetButton(engine::Button* button) { _button = button; }
    void SetBackgroundImage(engine::Image* image) { _backgroundImage = image; }
    void SetContainer(engine::RectTransform* container) { _container = container; }
    void SetStartPosition(engine::Vector3 position) { _startPosition = position; }
    void SetFinishPosition(engine::Vector3 position) { _finishPosition = position; }
    void SetRectTransform(engine::RectTransform* rect) { _rectTransform = rect; }
    void SetShadowImage(engine::Image* image) { _shadowImage = image; }
    void SetMovementSpeed(float speed) { _movementSpeed = speed; }
    void SetAutoSelect(bool value) { _autoSelect = value; }

    engine::Button* button() const { return _button.Get(); }
    engine::Image* backgroundImage() const { return _backgroundImage.Get(); }
    engine::RectTransform* container() const { return _container.Get(); }
    engine::RectTransform* rectTransform() const { return _rectTransform.Get(); }
    engine::Image* shadowImage() const { return _shadowImage.Get(); }
    engine::Vector3 startPosition() const { return _startPosition; }
    engine::Vector3 finishPosition() const { return _finishPosition; }

    // The services of the class-wide first item (null when there is none or it was not injected).
    static UIActionItem* instance() { return _instance.Get(); }
    static GameConfig* _gameConfig();
    static CoroutineManager* _coroutineManager();
    static TutorialManager* _tutorialManager();
    static engine::SignalBus* _signalBus();

protected:
    void Awake() override;
    void OnDestroy() override;

    // Starts the slide-in on the class-wide runner (or on the item itself without one).
    void StartMooving(engine::Vector3 startPosition, engine::Vector3 finishPosition, bool waiting);
    engine::TaskHandle StartOnRunner(engine::Task task);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::RectTransform> _container;
    engine::Vector3 _startPosition{0.0f, -100.0f, 0.0f};
    engine::Vector3 _finishPosition{};
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _shadowImage;
    float _movementSpeed = 2.0f;
    bool _autoSelect = true;

    // Injected; read through the class-wide accessors.
    GameConfig* gameConfig = nullptr;
    engine::Ref<CoroutineManager> coroutineManager;
    TutorialManager* tutorialManager = nullptr;
    engine::SignalBus* signalBus = nullptr;

    engine::Ref<LayerSymbolItem> _symbol;
    int _index = 0;
    bool _firstStart = true;
    bool _isActive = false;
    engine::TaskHandle _scalingCoroutine;
    engine::TaskHandle _moovingCoroutine;

private:
    static inline engine::Ref<UIActionItem> _instance;

    engine::SignalSubscription _setSymbolSubscription;
    engine::SignalSubscription _playViewerTweenSubscription;
    engine::EventSubscription _clickSubscription;
};
