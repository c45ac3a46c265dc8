/*
 * Runs one tappable palette item: a tap fires SetSymbolSignal, and the items that subscribed in
 * SetSymbol answer it by growing or shrinking. Services are read through the item held in
 * _instance, not from the item's own fields, so an injected item must be awake before SetSymbol
 * can subscribe to the bus. Two independent tasks animate the item, one sliding the container in
 * and one changing the root's size. Both prefer the shared runner and are stopped before a
 * successor starts.
 */
#include "colouring/palette/UIActionItem.h"

#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Mathf.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <utility>

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float SelectSpeed = 10.0f;
constexpr float Overshoot = 1.05f;
constexpr float CloseEnough = 1.0f;
constexpr int AnimatedItems = 10;

} // namespace

void UIActionItem::Construct(engine::Container& container) {
    gameConfig = container.Resolve<GameConfig>();
    coroutineManager = container.Resolve<CoroutineManager>();
    tutorialManager = container.TryResolve<TutorialManager>();
    signalBus = container.Resolve<engine::SignalBus>();
}

// Null while no item has registered itself, so callers check the result; the three accessors below
// work the same way.
GameConfig* UIActionItem::_gameConfig() {
    UIActionItem* item = _instance.Get();
    return item ? item->gameConfig : nullptr;
}

CoroutineManager* UIActionItem::_coroutineManager() {
    UIActionItem* item = _instance.Get();
    return item ? item->coroutineManager.Get() : nullptr;
}

TutorialManager* UIActionItem::_tutorialManager() {
    UIActionItem* item = _instance.Get();
    return item ? item->tutorialManager : nullptr;
}

engine::SignalBus* UIActionItem::_signalBus() {
    UIActionItem* item = _instance.Get();
    return item ? item->signalBus : nullptr;
}

void UIActionItem::Awake() {
    // The first item to wake supplies the services; later ones leave it in place while it lives.
    if (!_instance) {
        _instance = this;
    }
}

void UIActionItem::OnDestroy() {
    // Tasks on the shared runner outlive the item; they also check a handle after every wait.
    _scalingCoroutine.Stop();
    _moovingCoroutine.Stop();
}

// Agrees at once by running the callback. SelectSymbol passes this check along with the signal.
void UIActionItem::CanUseChecker(std::function<void()> callback) {
    if (callback) {
        callback();
    }
}

void UIActionItem::SetSymbol(LayerSymbolItem* symbol, int index) {
    _index = index;
    _symbol = symbol;
    if (symbol) {
        // OnSetSymbol reads this flag from the symbol, so it has to be set before the symbol is
        // first selected.
        symbol->AutoSelect = _autoSelect;
    }
    if (engine::Button* button = _button.Get()) {
        _clickSubscription = button->onClick().Subscribe(this, [this] { SelectSymbol(); });
    }
    if (engine::SignalBus* bus = _signalBus()) {
        _setSymbolSubscription = bus->Subscribe<SetSymbolSignal>(
            this, [this](const SetSymbolSignal& signal) { OnSetSymbol(signal); });
        _playViewerTweenSubscription = bus->Subscribe<PlayViewerTweenSignal>(
            this, [this](const PlayViewerTweenSignal& signal) { PlayViewerTween(signal); });
    }
}

void UIActionItem::PlayViewerTween(const PlayViewerTweenSignal& signal) {
    // The slide-in plays once, on the first signal whose Full is false; a full one passes without
    // using up the first start.
    if (!_firstStart || signal.Full) {
        return;
    }
    _firstStart = false;
    StartMooving(_startPosition, _finishPosition, true);
}

void UIActionItem::StartMooving(Vector3 startPosition, Vector3 finishPosition, bool waiting) {
    // Two tasks writing the same position would pull against each other, so the earlier one ends
    // first.
    _moovingCoroutine.Stop();
    _moovingCoroutine = StartOnRunner(MoovingEffectCoroutine(startPosition, finishPosition, waiting));
}

engine::TaskHandle UIActionItem::StartOnRunner(engine::Task task) {
    if (CoroutineManager* runner = _coroutineManager()) {
        return runner->StartTask(std::move(task));
    }
    return StartTask(std::move(task));
}

engine::Task UIActionItem::MoovingEffectCoroutine(Vector3 startPosition, Vector3 finishPosition,
                                                  bool waiting) {
    // After a wait the item may be destroyed, so this local handle is tested before any member is
    // touched.
    engine::Ref<UIActionItem> self(this);
    engine::RectTransform* container = _container.Get();
    if (!container) {
        co_return;
    }
    // Items slide in one after another, each 0.1 s later: index 3 waits 0.3 s. From index 10 on
    // they are put in place without animation.
    if (waiting && _index >= AnimatedItems) {
        container->SetLocalPosition(finishPosition);
        co_return;
    }
    container->SetLocalPosition(startPosition);
    if (waiting) {
        co_await engine::WaitForSeconds{static_cast<float>(_index) / 10.0f};
        if (!self) {
            co_return;
        }
    }
    const float startDistance = Vector3::Distance(startPosition, finishPosition);
    while (true) {
        container = _container.Get();
        if (!container) {
            co_return;
        }
        const float distance = Vector3::Distance(container->localPosition(), finishPosition);
        // Snaps over the last unit. Equal start and finish give distance 0 and leave here, before
        // the division by startDistance below.
        if (distance <= CloseEnough) {
            container->SetLocalPosition(finishPosition);
            co_return;
        }
        // The share already covered plus this frame's step, which makes the speed even. With a way
        // of 200, 150 left, a speed of 2 and a frame of 0.05 s, t = 0.25 + 0.1 = 0.35, or 70 units
        // from the start.
        const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * _movementSpeed +
                                               (1.0f - distance / startDistance));
        container->SetLocalPosition(Vector3::Lerp(startPosition, finishPosition, t));
        co_await engine::NextFrame{};
        if (!self) {
            co_return;
        }
    }
}

void UIActionItem::SelectSymbol() {
    engine::SignalBus* bus = _signalBus();
    if (!bus) {
        return;
    }
    // The controller keeps the checker for later taps: it must not reach a destroyed item.
    engine::Ref<UIActionItem> self(this);
    // The item does not mark itself here; its state changes only when the signal comes back
    // through OnSetSymbol.
    bus->Fire(SetSymbolSignal{_symbol.Get(), [self](std::function<void()> callback) {
                                  if (UIActionItem* item = self.Get()) {
                                      item->CanUseChecker(std::move(callback));
                                  }
                              }});
}

void UIActionItem::OnSetSymbol(const SetSymbolSignal& signal) {
    OnSetSymbol(signal.SymbolItem);
}

void UIActionItem::OnSetSymbol(LayerSymbolItem* symbol) {
    // Picking a symbol without AutoSelect leaves the items as they are, the active one included. A
    // null symbol passes and deactivates it.
    if (symbol && !symbol->AutoSelect) {
        return;
    }
    const bool active = symbol != nullptr && symbol == _symbol.Get();
    // An unchanged state returns early, so a running size animation is not restarted.
    if (active == _isActive) {
        return;
    }
    _isActive = active;
    const GameConfig* config = _gameConfig();
    // Stands in when no configuration is reachable. The size is passed on by value, so the task
    // does not depend on this local.
    const GameConfig defaults;
    if (!config) {
        config = &defaults;
    }
    if (active) {
        OnScaleSymbolItem(config->UISymbolEnabledSize, true, SelectSpeed, nullptr);
    } else {
        OnScaleSymbolItem(config->UISymbolDisabledSize, false, SelectSpeed, nullptr);
    }
}

void UIActionItem::OnScaleSymbolItem(Vector2 scale, bool fakeScale, float speed,
                                     std::function<void()> callback) {
    _scalingCoroutine.Stop();
    _scalingCoroutine =
        StartOnRunner(OnScaleSymbolItemCoroutine(scale, fakeScale, speed, std::move(callback)));
}

engine::Task UIActionItem::OnScaleSymbolItemCoroutine(Vector2 scale, bool fakeScale, float speed,
                                                      std::function<void()> callback) {
    engine::Ref<UIActionItem> self(this);
    // Approaches each target by a share of the remaining way per frame, the overshoot first.
    const Vector2 overshoot = scale * Overshoot;
    // With fakeScale the first pass aims 5 % too high, for 200 at 210, and the second settles back
    // to 200; without it only the second pass runs.
    for (int pass = fakeScale ? 0 : 1; pass < 2; ++pass) {
        const Vector2 target = pass == 0 ? overshoot : scale;
        while (true) {
            engine::RectTransform* rect = _rectTransform.Get();
            if (!rect) {
                co_return;
            }
            const Vector2 size = rect->sizeDelta();
            if (Vector2::Distance(size, target) <= CloseEnough) {
                break;
            }
            // A frame of 0.02 s at speed 10 covers a fifth of the rest: from 140 towards 210 the
            // size becomes 154. The clamp makes a frame longer than 0.1 s land on the target and
            // not beyond it.
            const float step = engine::Mathf::Clamp01(engine::Time::deltaTime() * speed);
            rect->SetSizeDelta(Vector2::LerpUnclamped(size, target, step));
            if (auto* parent = dynamic_cast<engine::RectTransform*>(rect->parent())) {
                // The parent lays out its children by their size, so it has to be told of each
                // change.
                engine::LayoutRebuilder::MarkLayoutForRebuild(parent);
            }
            co_await engine::NextFrame{};
            if (!self) {
                co_return;
            }
        }
    }
    // Reached only after the last pass has finished; a stopped task or a destroyed item never
    // calls back.
    if (callback) {
        callback();
    }
}
