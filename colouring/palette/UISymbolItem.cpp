/*
 * Drives one colour's item in the palette, from taking its symbol to leaving the strip when the
 * colour is complete. SetSymbol fills the visuals and subscribes to zoom, progress, view and hint
 * signals, whose handlers do the later work. Progress raises a shared target that one fill task
 * follows; at 1 the item is marked done and a second task shrinks, moves and hides it. These tasks
 * are started through StartOnRunner and check after a wait that the item still exists. Cameras are
 * reached through the template item, since copies are not injected.
 */
#include "colouring/palette/UISymbolItem.h"

#include "colouring/camera/CameraManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Mathf.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float LightLuminance = 0.6f;
constexpr float CompleteShrinkSpeed = 5.0f;
constexpr float PressedEffectSeconds = 1.0f;

// Accepts null, so callers can pass a visual part that was not configured.
void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->GetGameObject()->SetActive(shown);
    }
}

} // namespace

void UISymbolItem::Construct(engine::Container& container) {
    UIActionItem::Construct(container);
    _cameraManager = container.TryResolve<CameraManager>();
    _pinchZoom = container.TryResolve<ViewerCameraManager>();
}

// Gives null when no template has woken or it has no camera, so callers must check the result.
CameraManager* UISymbolItem::cameraManager() {
    UISymbolItem* item = _instance.Get();
    return item ? item->_cameraManager.Get() : nullptr;
}

ViewerCameraManager* UISymbolItem::pinchZoom() {
    UISymbolItem* item = _instance.Get();
    return item ? item->_pinchZoom : nullptr;
}

void UISymbolItem::Awake() {
    UIActionItem::Awake();
    // A missing symbol is what marks the template, so a copy must get its symbol before it wakes
    // or it would hide itself here.
    if (!_symbol) {
        // The template: it lends its cameras to the copies and stays out of sight.
        if (!_instance) {
            _instance = this;
        }
        GetGameObject()->SetActive(false);
    }
}

void UISymbolItem::OnDisable() {
    // Unsubscribing comes first so that no later zoom event overrides the reset to 1. The template
    // has no symbol and skips this.
    if (_symbol) {
        UnsubscribeZooming();
        OnZoomingTexture(1.0f);
    }
}

void UISymbolItem::OnDestroy() {
    UIActionItem::OnDestroy();
    UnsubscribeZooming();
    // The tasks may run on the shared runner instead of this item, so they are stopped here
    // explicitly.
    _backgroundPressedEffectCoroutine.Stop();
    _progressCoroutine.Stop();
    _completeCoroutine.Stop();
}

// Drops the two zoom sources and leaves the search, progress and view subscriptions in place.
void UISymbolItem::UnsubscribeZooming() {
    _zoomingSubscription = {};
    _cameraZoomSubscription.Unsubscribe();
}

void UISymbolItem::SetSymbol(LayerSymbolItem* symbol, int index) {
    UIActionItem::SetSymbol(symbol, index);
    if (!symbol) {
        return;
    }
    if (engine::RawImage* raw = _rawImage.Get()) {
        const std::shared_ptr<engine::Texture2D> texture = symbol->Texture();
        raw->SetTexture(texture);
    }
    if (engine::Text* text = _numberText.Get()) {
        // The index counts from 0 and the label from 1, so index 0 shows "1".
        text->SetText(std::to_string(index + 1));
        SetShown(text, false);
    }
    if (engine::Image* background = _backgroundImage.Get()) {
        background->SetColor(symbol->Color);
    }
    ApplyContrastColors();
    if (engine::Image* pressed = _pressedBackground.Get()) {
        // The tint is taken from the bar background that ApplyContrastColors has just recoloured,
        // so this must stay after that call. Without a bar background the image keeps its own
        // colour at half opacity.
        Color colour = _progressBarBackground ? _progressBarBackground->color() : pressed->color();
        colour.a = 0.5f;
        pressed->SetColor(colour);
        if (UIImageColorTween* tween = _pressedBackgroundColorTweener.Get()) {
            tween->InitializeValues(true);
        }
    }
    OnZoomingTexture(1.0f);
    if (ViewerCameraManager* zoom = pinchZoom()) {
        _zoomingSubscription =
            zoom->onZooming.Subscribe(this, [this](float value) { OnZoomingTexture(value); });
    }
    // The signal is fired on a switch, so an item set up later has to take the present view from
    // the flag.
    OnSwitchNumberView(SwitchNumberViewSignal{RuntimeGameConfig::Numbers});
    if (engine::SignalBus* bus = _signalBus()) {
        _searchSubscription = bus->Subscribe<StartSearchLayerImageBySymbolSignal>(
            this, [this](const StartSearchLayerImageBySymbolSignal& signal) { StartSearching(signal); });
        _cameraZoomSubscription = bus->Subscribe<CameraZoomSignal>(
            this, [this](const CameraZoomSignal& signal) { OnZoomingTexture(signal); });
        _progressSubscription = bus->Subscribe<ProgressSymbolSignal>(
            this, [this](const ProgressSymbolSignal& signal) { OnProgressSymbol(signal); });
        _switchSubscription = bus->Subscribe<SwitchNumberViewSignal>(
            this, [this](const SwitchNumberViewSignal& signal) { OnSwitchNumberView(signal); });
    }
}

void UISymbolItem::ApplyContrastColors() {
    const LayerSymbolItem* symbol = _symbol.Get();
    if (!symbol) {
        return;
    }
    const Color c = symbol->Color;
    // Weighted brightness, from 0 to 1 for components in that range. Yellow (1, 1, 0) gives 0.89
    // and counts as light; pure green gives 0.59, just under the limit, and gets white marks.
    const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const bool light = luminance > LightLuminance;
    const Color black = Color::Black();
    const Color white = Color::White();
    const Color mark = light ? Color(0.0f, 0.0f, 0.0f, 0.5f) : white;
    if (engine::RawImage* raw = _rawImage.Get()) {
        raw->SetColor(mark);
    }
    if (engine::Text* text = _numberText.Get()) {
        text->SetColor(mark);
    }
    if (engine::Image* fill = _progressBarImage.Get()) {
        // The fill ends up darker than its background in both cases: white gives 0.65 on 0.85,
        // black gives 0.3 on 0.5.
        fill->SetColor(light ? Color::Lerp(c, black, 0.35f) : Color::Lerp(c, white, 0.3f));
    }
    if (engine::Image* background = _progressBarBackground.Get()) {
        background->SetColor(light ? Color::Lerp(c, black, 0.15f) : Color::Lerp(c, white, 0.5f));
    }
}

void UISymbolItem::SelectSymbol() {
    TutorialManager* tutorial = _tutorialManager();
    if (tutorial && TutorialManager::Activate()) {
        // While the tutorial is active, items past the second are refused because no action is
        // checked for them.
        bool allowed = false;
        if (_index == 0) {
            allowed = tutorial->CheckAction(GameEnums::TutorialAction::SymbolSelect);
        } else if (_index == 1) {
            allowed = tutorial->CheckAction(GameEnums::TutorialAction::Symbol2Select);
        }
        if (!allowed) {
            return;
        }
    }
    AudioManager::PlayOneShot(GameEnums::Sounds::SelectItem);
    UIActionItem::SelectSymbol();
}

void UISymbolItem::OnSetSymbol(LayerSymbolItem* symbol) {
    // A completed item skips the base reaction, which could otherwise resize it during its closing
    // effect.
    if (_done) {
        return;
    }
    UIActionItem::OnSetSymbol(symbol);
}

void UISymbolItem::OnSwitchNumberView(const SwitchNumberViewSignal& signal) {
    SetShown(_numberText.Get(), signal.Enable);
    SetShown(_rawImage.Get(), !signal.Enable);
    // The symbol is switched along with the item, so the picture and the palette show the same
    // kind of mark.
    if (LayerSymbolItem* symbol = _symbol.Get()) {
        if (signal.Enable) {
            symbol->EnableNumbers();
        } else {
            symbol->EnableSymbols();
        }
    }
}

void UISymbolItem::OnZoomingTexture(const CameraZoomSignal& signal) {
    OnZoomingTexture(signal.ZoomCoef);
}

void UISymbolItem::OnZoomingTexture(float zoom) {
    _currentZoom = zoom;
    if (LayerSymbolItem* symbol = _symbol.Get()) {
        symbol->SetZoom(zoom);
    }
}

void UISymbolItem::OnProgressSymbol(const ProgressSymbolSignal& signal) {
    OnProgressSymbol(signal.SymbolItem, signal.Progress);
}

void UISymbolItem::OnProgressSymbol(LayerSymbolItem* symbol, float progress) {
    const LayerSymbolItem* own = _symbol.Get();
    // Symbols are matched by Key, not by address. The done test makes completion start once, even
    // if full progress is reported again.
    if (symbol == nullptr || own == nullptr || symbol->Key != own->Key || _done) {
        return;
    }
    // One fill task per bar: a later target joins the running one instead of racing it, which would
    // fill the bar at twice the speed.
    _progressTarget = std::max(_progressTarget, progress);
    if (!_progressCoroutine.IsRunning()) {
        _progressCoroutine = StartOnRunner(OnProgressSetCoroutine(progress));
    }
    if (progress >= 1.0f) {
        // Marked done before the closing task starts, so selection changes are ignored from its
        // first step. The closing task does not wait for the bar to fill.
        _done = true;
        _isActive = false;
        _completeCoroutine = StartOnRunner(OnCompleteSymbolEffect());
    }
}

engine::Task UISymbolItem::OnProgressSetCoroutine(float progress) {
    engine::Ref<UISymbolItem> self(this);
    // Repeated here so that the target also holds when the coroutine is started directly. Lower
    // progress cannot pull it back.
    _progressTarget = std::max(_progressTarget, progress);
    while (true) {
        engine::Slider* bar = _progressBar.Get();
        if (!bar || bar->value() >= _progressTarget) {
            co_return;
        }
        // The bar gains one unit per second, so going from 0.25 to 0.75 takes half a second. The
        // minimum keeps the last step from overshooting.
        bar->SetValue(std::min(bar->value() + engine::Time::deltaTime(), _progressTarget));
        if (bar->value() >= _progressTarget) {
            co_return;
        }
        co_await engine::NextFrame{};
        // The item may be destroyed during the wait, so this check must come before members are
        // read again.
        if (!self) {
            co_return;
        }
    }
}

engine::Task UISymbolItem::OnCompleteSymbolEffect() {
    engine::Ref<UISymbolItem> self(this);
    if (engine::Image* shadow = _shadowImage.Get()) {
        shadow->SetEnabled(false);
    }
    // Cleared before the shrink starts; clearing it afterwards could lose a callback that runs at
    // once, and the wait below would not end.
    _shrinkFinished = false;
    OnScaleSymbolItem(Vector2::Zero(), false, CompleteShrinkSpeed, [self] {
        if (UISymbolItem* item = self.Get()) {
            item->_shrinkFinished = true;
        }
    });
    // Ends a slide still in progress, so that two tasks do not move the container together.
    _moovingCoroutine.Stop();
    const Vector3 from = _container ? _container->localPosition() : Vector3{};
    // The target is the offset between the two configured positions: with the defaults, 0 - (-100)
    // gives y = 100.
    co_await MoovingEffectCoroutine(from, _finishPosition - _startPosition, false);
    if (!self) {
        co_return;
    }
    // The move and the shrink run side by side and either may end first; the item is hidden after
    // both.
    co_await engine::WaitUntil{[this] {
        return _shrinkFinished;
    }};
    if (!self) {
        co_return;
    }
    engine::RectTransform* parent = nullptr;
    if (engine::RectTransform* rect = _rectTransform.Get()) {
        parent = dynamic_cast<engine::RectTransform*>(rect->parent());
    }
    GetGameObject()->SetActive(false);
    // Marked after the item is inactive, so the strip can be laid out again without it.
    if (parent) {
        engine::LayoutRebuilder::MarkLayoutForRebuild(parent);
    }
}

void UISymbolItem::StartSearching(const StartSearchLayerImageBySymbolSignal& signal) {
    LayerSymbolItem* symbol = _symbol.Get();
    if (!symbol || signal.SymbolItem != symbol) {
        return;
    }
    if (!_isActive) {
        // Calls the base version directly, which skips the tutorial gate and the click sound of
        // this class.
        UIActionItem::SelectSymbol();
    }
    // An earlier effect must end first, or its closing Stop calls would cut the new tweens short.
    _backgroundPressedEffectCoroutine.Stop();
    _backgroundPressedEffectCoroutine = StartOnRunner(PressedEffectCoroutine());

    CameraManager* camera = cameraManager();
    ViewerCameraManager* zoom = pinchZoom();
    const LayerImageItem* image = signal.ImageItem;
    if (!camera || !zoom || !image) {
        return;
    }
    const Vector2 limits = zoom->CameraMinMaxOrthoZoom();
    // Written as a negated comparison so that NaN is refused too. The division below needs a
    // positive limit.
    if (!(limits.y > 0.0f)) {
        return;
    }
    const Vector3 size = image->GetSize();
    // Twice the larger side, scaled and kept within the limits: size 2 by 3 with coefficient 1 and
    // limits 1 to 10 gives 6, so finish is 0.6. Taking the smaller limit as lower bound keeps
    // std::clamp valid if the pair is reversed.
    const float target = std::clamp(std::max(size.x, size.y) * camera->GetScaleCoef() * 2.0f,
                                    std::min(limits.x, limits.y), limits.y);
    if (!std::isfinite(target)) {
        return;
    }
    const float finish = target / limits.y;
    const float current = zoom->ZoomCoef();
    const Vector3 centre = image->GetCenter();
    // Both calls get the same direction flag. From a current zoom of 1 to 0.6 it is true, and the
    // distance passed is 0.4.
    camera->OnZooming(current > finish, finish, -1.0f, std::fabs(finish - current));
    camera->OnTranslate(finish < current, Vector2{centre.x, centre.y}, -1.0f);
}

engine::Task UISymbolItem::PressedEffectCoroutine() {
    engine::Ref<UISymbolItem> self(this);
    CoroutineManager* runner = _coroutineManager();
    engine::Ref<UIImageColorTween> colour = _pressedBackgroundColorTweener;
    engine::Ref<UIRectTransformTweenScale> scale = _pressedBackgroundScaleTweener;
    for (IUITweener* tween :
         {static_cast<IUITweener*>(colour.Get()), static_cast<IUITweener*>(scale.Get())}) {
        if (tween) {
            // Stopped before playing, so a repeated hint starts the tweens afresh.
            tween->Stop(true);
            tween->Play(true, runner);
        }
    }
    co_await engine::WaitForSeconds{PressedEffectSeconds};
    if (!self) {
        co_return;
    }
    // The references are resolved again after the wait, as a tween may have gone in the meantime.
    for (IUITweener* tween :
         {static_cast<IUITweener*>(colour.Get()), static_cast<IUITweener*>(scale.Get())}) {
        if (tween) {
            tween->Stop(true);
        }
    }
}
