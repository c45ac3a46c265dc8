#pragma once

#include "colouring/camera/CameraManager.h"
#include "colouring/palette/UIActionItem.h"
#include "colouring/signals/ViewerSignals.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

class ViewerCameraManager;

// The palette item of one colour: its pattern or its number, a bar of how much of the colour is
// filled, a short effect when the colour is complete, and the hint's zoom to an open area of it.
//
// The template item (the one without a symbol) is kept class-wide for the cameras and deactivates
// itself on waking; copies are made inactive and wake when activated after SetSymbol.
class UISymbolItem : public UIActionItem {
public:
    // The base services, then CameraManager and ViewerCameraManager (both optional).
    void Construct(engine::Container& container) override;

    void SetSymbol(LayerSymbolItem* symbol, int index) override;
    void SelectSymbol() override;
    void OnSetSymbol(LayerSymbolItem* symbol) override;
    using UIActionItem::OnSetSymbol;

    void OnSwitchNumberView(const SwitchNumberViewSignal& signal);
    virtual void OnZoomingTexture(const CameraZoomSignal& signal);
    virtual void OnZoomingTexture(float zoom);
    virtual void OnProgressSymbol(const ProgressSymbolSignal& signal);
    virtual void OnProgressSymbol(LayerSymbolItem* symbol, float progress);
    virtual engine::Task OnProgressSetCoroutine(float progress);
    virtual engine::Task OnCompleteSymbolEffect();
    void StartSearching(const StartSearchLayerImageBySymbolSignal& signal);

    bool done() const { return _done; }
    float currentZoom() const { return _currentZoom; }
    bool HardMode = false;
    // The bar's fill task is running.
    bool progressing() const { return _progressCoroutine.IsRunning(); }
    bool completing() const { return _completeCoroutine.IsRunning(); }

    // Configuration (set before the object wakes).
    void SetRawImage(engine::RawImage* image) { _rawImage = image; }
    void SetNumberText(engine::Text* text) { _numberText = text; }
    void SetProgressBar(engine::Slider* slider) { _progressBar = slider; }
    void SetProgressBarBackground(engine::Image* image) { _progressBarBackground = image; }
    void SetProgressBarImage(engine::Image* image) { _progressBarImage = image; }
    void SetPressedBackground(engine::Image* image) { _pressedBackground = image; }
    void SetPressedBackgroundColorTweener(UIImageColorTween* tween) {
        _pressedBackgroundColorTweener = tween;
    }
    void SetPressedBackgroundScaleTweener(UIRectTransformTweenScale* tween) {
        _pressedBackgroundScaleTweener = tween;
    }

    engine::RawImage* rawImage() const { return _rawImage.Get(); }
    engine::Text* numberText() const { return _numberText.Get(); }
    engine::Slider* progressBar() const { return _progressBar.Get(); }
    engine::Image* progressBarBackground() const { return _progressBarBackground.Get(); }
    engine::Image* progressBarImage() const { return _progressBarImage.Get(); }
    engine::Image* pressedBackground() const { return _pressedBackground.Get(); }
    UIImageColorTween* pressedBackgroundColorTweener() const { return _pressedBackgroundColorTweener.Get(); }
    UIRectTransformTweenScale* pressedBackgroundScaleTweener() const {
        return _pressedBackgroundScaleTweener.Get();
    }

    // The template item's cameras.
    static UISymbolItem* symbolInstance() { return _instance.Get(); }
    static CameraManager* cameraManager();
    static ViewerCameraManager* pinchZoom();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Applies the contrast colours of the symbol's colour.
    void ApplyContrastColors();
    engine::Task PressedEffectCoroutine();
    void UnsubscribeZooming();

    static inline engine::Ref<UISymbolItem> _instance;

    engine::Ref<engine::RawImage> _rawImage;
    engine::Ref<engine::Text> _numberText;
    engine::Ref<engine::Slider> _progressBar;
    engine::Ref<engine::Image> _progressBarBackground;
    engine::Ref<engine::Image> _progressBarImage;
    engine::Ref<engine::Image> _pressedBackground;
    engine::Ref<UIImageColorTween> _pressedBackgroundColorTweener;
    engine::Ref<UIRectTransformTweenScale> _pressedBackgroundScaleTweener;

    engine::Ref<CameraManager> _cameraManager;
    ViewerCameraManager* _pinchZoom = nullptr;

    bool _done = false;
    float _currentZoom = 1.0f;
    engine::TaskHandle _backgroundPressedEffectCoroutine;
    engine::TaskHandle _progressCoroutine;
    engine::TaskHandle _completeCoroutine;
    // The bar's present target: a later, higher target raises it for the running fill.
    float _progressTarget = 0.0f;
    bool _shrinkFinished = false;

    engine::EventSubscription _zoomingSubscription;
    engine::SignalSubscription _searchSubscription;
    engine::SignalSubscription _cameraZoomSubscription;
    engine::SignalSubscription _progressSubscription;
    engine::SignalSubscription _switchSubscription;
};
