/*
 * Runs the splash overlay: which of its three screens is current, when it may go, and the flight
 * of a picture preview into the viewer screen. Show activates the object and starts the current
 * screen's spinners; a scene load sets _canHide, and the Hide overloads end the overlay at once,
 * after a delay, or after the viewer's tweens. At most one pending hide is tracked in
 * _hideCoroutine, and a new Show or Hide cancels it. Callbacks waiting for a flight share one
 * queue. Hiding puts the initialize screen back as current, so SetScreens must come before any of
 * this.
 */
#include "gallery/UISplashScreen.h"

#include "core/localization/LocalizationManager.h"
#include "core/wiring/AppLifecycleManager.h"
#include "engine/di/Container.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Awaitables.h"

namespace {

void SetShown(const UISplashScreen::Screen& screen, bool shown) {
    if (engine::RectTransform* root = screen.Transform.Get()) {
        root->GetGameObject()->SetActive(shown);
    }
}

// A missing tween, or a component that is no IUITweener, counts as finished, so it cannot hold up
// the waits built on ViewerTweensActive.
bool Active(const engine::Component* tween) {
    const auto* tweener = dynamic_cast<const IUITweener*>(tween);
    return tweener != nullptr && tweener->Active();
}

} // namespace

void UISplashScreen::Construct(engine::Container& container) {
    _lifecycle = container.TryResolve<AppLifecycleManager>();
}

void UISplashScreen::SetScreens(Screen initialize, Screen defaultScreen, ViewerScreen viewer) {
    _initializeSplashScreen = std::move(initialize);
    _defaultSplashScreen = std::move(defaultScreen);
    _viewerSplashScreen = std::move(viewer);
    // Points into this object's own members, so which screen is current is told by comparing
    // addresses.
    _currentSplashScreen = &_initializeSplashScreen;
}

void UISplashScreen::Awake() {
    Hide(false);
}

void UISplashScreen::Initialize() {
    if (!_instance) {
        // The static makes the registration happen once per process, even when a later overlay
        // becomes the instance after a reset.
        static const bool resetRegistered = (engine::Engine::AddRunStateReset([] { ResetForTests(); }), true);
        (void)resetRegistered;
        _instance = this;
        engine::DontDestroyOnLoad(GetGameObject());
        _currentSplashScreen = &_initializeSplashScreen;
        SetShown(_defaultSplashScreen, false);
        SetShown(_viewerSplashScreen, false);
    }
    // Without a lifecycle manager no scene load is heard, so _canHide is not set from here and an
    // overlay opened by Show needs a forced Hide.
    if (auto* lifecycle = _lifecycle.Get()) {
        _sceneLoaded = lifecycle->OnSceneLoadedSignal.Subscribe(this, [this] { OnSceneLoaded(); });
    }
    SetShown(*_currentSplashScreen, true);
}

bool UISplashScreen::IsShown() const {
    return GetGameObject()->activeSelf();
}

// Gives 0 for initialize, 1 for default and 2 for viewer, or -1 when the current screen's root is
// gone.
int UISplashScreen::currentScreen() const {
    if (_currentSplashScreen == &_viewerSplashScreen) {
        return _viewerSplashScreen.Transform.Get() ? 2 : -1;
    }
    if (_currentSplashScreen == &_defaultSplashScreen) {
        return _defaultSplashScreen.Transform.Get() ? 1 : -1;
    }
    return _initializeSplashScreen.Transform.Get() ? 0 : -1;
}

void UISplashScreen::OnSceneLoaded() {
    _canHide = true;
    if (_autoHide) {
        // The float picks the delayed overload. Hide(false) and Hide(1.0f) are different methods,
        // so the argument's type matters here.
        Hide(1.0f);
    }
}

void UISplashScreen::MakeCurrent(Screen* screen) {
    // Leaves visibility and background untouched when the screen is already current; AfterHidden
    // allows for this.
    if (_currentSplashScreen == screen) {
        return;
    }
    SetShown(*_currentSplashScreen, false);
    _currentSplashScreen = screen;
    SetShown(*_currentSplashScreen, true);
    // The viewer screen brings its own background, which fades to uncover the colouring screen.
    if (engine::Image* background = _background.Get()) {
        background->SetEnabled(screen != &_viewerSplashScreen);
    }
}

void UISplashScreen::Show(bool autoHide, bool blackScreen) {
    // Comes before the early return so that a Show during a pending hide keeps the overlay up. In
    // that case the flags of the earlier Show stay in force, including its autoHide.
    StopHidding();
    if (IsShown()) {
        return;
    }
    _canHide = false;
    _autoHide = autoHide;
    _blackScreen = blackScreen;
    if (engine::Text* title = _title.Get()) {
        const std::string key = LocalizationManager::GetKey(GameEnums::LocalizationKey::Title);
        const std::string text = LocalizationManager::GetValue(GameEnums::LocalizationKey::Title);
        title->SetText(text == key ? std::string() : text); // nothing rather than the bare key
    }
    GetGameObject()->SetActive(true);
    // Leaves the plain background: both ring screens are switched off, though the current one
    // stays current and its spinners still start.
    if (blackScreen) {
        SetShown(_initializeSplashScreen, false);
        SetShown(_defaultSplashScreen, false);
    }
    for (const engine::Ref<UIRectTransformTweenRotate>& spinner : _currentSplashScreen->Tweeners) {
        if (UIRectTransformTweenRotate* tween = spinner.Get()) {
            tween->Reset();
            tween->Play(true, nullptr);
        }
    }
}

void UISplashScreen::Show(engine::RawImage* image, engine::Vector2 sizeDelta, engine::Vector2 position,
                          std::function<void()> callback, std::function<void()> releasePreview) {
    StopHidding();
    if (IsShown() || !image) {
        // The overlay already covers the screen: this opening goes on once the flight under way ends
        // (at once when there is none); the preview stays with its owner.
        if (callback) {
            _flightCallbacks.push_back(std::move(callback));
        }
        // A running flight task will take the queued callback with the rest. Otherwise a new task
        // is started, which waits only if a viewer tween is still active.
        if (!_flightCoroutine.IsRunning()) {
            _flightCoroutine = StartTask(CallBackAfterFlight());
        }
        return;
    }
    ViewerScreen& viewer = _viewerSplashScreen;
    auto* rect = dynamic_cast<engine::RectTransform*>(image->GetTransform());
    engine::RawImage* previous = viewer._rawImage.Get();
    // The new preview takes the old one's parent, else the viewer screen's root, else the overlay
    // itself.
    auto* place = previous ? dynamic_cast<engine::RectTransform*>(previous->GetTransform()) : nullptr;
    engine::Transform* parent =
        place ? place->parent() : (viewer.Transform.Get() ? viewer.Transform.Get() : GetTransform());
    if (rect) {
        // With both anchors on the centre, sizeDelta is the full size and the anchored position
        // counts from the parent's middle.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        // The preview's world position (screen pixels) in the local space of its new parent.
        engine::Vector2 local = position;
        if (auto* parentRect = dynamic_cast<engine::RectTransform*>(parent)) {
            const engine::Rect world = parentRect->worldRect();
            const float localWidth = parentRect->rect().width;
            // Pixels per local unit. A parent 1080 units wide covering 2160 pixels gives 2; with
            // its centre at (1080, 1920), a preview at (540, 2880) is (-540, 960) pixels away and
            // lands at (-270, 480). A zero width falls back to a scale of 1 instead of dividing by
            // zero.
            const float scale = localWidth > 0.0f ? world.width / localWidth : 1.0f;
            local = (position - world.center()) * (scale > 0.0f ? 1.0f / scale : 1.0f);
        }
        rect->SetParent(parent, false);
        rect->SetAnchoredPosition(local);
        rect->SetSizeDelta(sizeDelta);
        // The preview flies with tweens of its own, towards where the viewer screen's tweens go.
        auto* positionTween = image->GetComponent<UIRectTransformTweenPositition>();
        if (!positionTween) {
            positionTween = image->GetGameObject()->AddComponent<UIRectTransformTweenPositition>();
        }
        auto* sizeTween = image->GetComponent<UIRectTransformTweenScale>();
        if (!sizeTween) {
            sizeTween = image->GetGameObject()->AddComponent<UIRectTransformTweenScale>();
        }
        positionTween->SetTarget(rect);
        sizeTween->SetTarget(rect);
        // The models may sit on the previous preview, so their settings are copied before it is
        // destroyed below. The new tweens then take their place and become the models for the next
        // preview, which passes the same target on.
        if (UIRectTransformTweenPositition* model = viewer._imagePositionTweener.Get()) {
            positionTween->SetDuration(model->duration());
            positionTween->SetSpeedCurve(model->speedCurve());
            positionTween->SetFinishValue(model->GetFinishValue());
        }
        if (UIRectTransformTweenScale* model = viewer._imageScaleTweener.Get()) {
            sizeTween->SetDuration(model->duration());
            sizeTween->SetSpeedCurve(model->speedCurve());
            sizeTween->SetFinishValue(model->GetFinishValue());
        }
        viewer._imagePositionTweener = positionTween;
        viewer._imageScaleTweener = sizeTween;
    }
    // The previous preview goes; its texture goes back through whoever lent it, never destroyed here.
    if (previous && previous != image) {
        engine::Object::Destroy(previous->GetGameObject());
    }
    if (_releasePreview) {
        // Moved out and cleared before the call, so the release runs once even if it leads back
        // here. The explicit null is needed because a moved-from std::function has no guaranteed
        // state.
        std::function<void()> release = std::move(_releasePreview);
        _releasePreview = nullptr;
        release();
    }
    viewer._rawImage = image;
    _releasePreview = std::move(releasePreview);

    // Rewound before the viewer screen appears, so the loading row does not flash at its last
    // alpha.
    if (UICanvasAlphaTween* loading = viewer._loadingPositionTweener.Get()) {
        loading->Reset();
    }
    // Before Show, which starts the spinners of whichever screen is current. Show(false, false)
    // then leaves a scene load to permit hiding without starting it.
    MakeCurrent(&_viewerSplashScreen);
    Show(false, false);
    for (engine::Component* tween : {static_cast<engine::Component*>(viewer._imagePositionTweener.Get()),
                                     static_cast<engine::Component*>(viewer._imageScaleTweener.Get())}) {
        if (auto* tweener = dynamic_cast<IUITweener*>(tween)) {
            tweener->Reset();
            tweener->Play(true, nullptr);
        }
    }
    if (UICanvasAlphaTween* loading = viewer._loadingPositionTweener.Get()) {
        loading->Play(true, nullptr);
    }
    // Only rewound, not played: the backdrop has to stay until Hide with a callback fades it.
    if (UICanvasAlphaTween* background = viewer._loadingBackgroundTweener.Get()) {
        background->Reset();
    }
    if (callback) {
        _flightCallbacks.push_back(std::move(callback));
    }
    // Started after the tweens play; earlier, the wait could find none active and run the
    // callbacks before the flight.
    _flightCoroutine = StartTask(CallBackAfterFlight());
}

// Covers the opening flight and the closing fades alike, so both waiting tasks use it.
bool UISplashScreen::ViewerTweensActive() const {
    const ViewerScreen& viewer = _viewerSplashScreen;
    return Active(viewer._imageScaleTweener.Get()) || Active(viewer._imagePositionTweener.Get()) ||
           Active(viewer._loadingBackgroundTweener.Get()) || Active(viewer._loadingPositionTweener.Get());
}

engine::Task UISplashScreen::CallBackAfterFlight() {
    co_await engine::WaitWhile{[this] {
        return ViewerTweensActive();
    }};
    std::vector<std::function<void()>> callbacks;
    // Taken out of the member first, so a callback that queues another cannot change the list
    // being walked.
    callbacks.swap(_flightCallbacks);
    for (std::function<void()>& callback : callbacks) {
        callback();
    }
}

void UISplashScreen::Hide(bool force) {
    // Until a scene load sets _canHide, only force gets past this point.
    if (!_canHide && !force) {
        return;
    }
    // Must precede AfterHidden, which changes the current screen; afterwards these spinners could
    // no longer be reached through it.
    for (const engine::Ref<UIRectTransformTweenRotate>& spinner : _currentSplashScreen->Tweeners) {
        if (UIRectTransformTweenRotate* tween = spinner.Get()) {
            tween->Stop(false);
        }
    }
    StopHidding();
    _blackScreen = false;
    GetGameObject()->SetActive(false);
    AfterHidden();
}

void UISplashScreen::AfterHidden() {
    // Ready for the next plain Show: the initialize screen again, after any transition.
    MakeCurrent(&_initializeSplashScreen);
    // Needed even after MakeCurrent, which returns early when the initialize screen is already
    // current, while a black-screen Show may have switched its root off.
    SetShown(_initializeSplashScreen, true);
}

void UISplashScreen::Hide(float delay) {
    if (!GetGameObject()->activeInHierarchy()) {
        Hide(false);
        return;
    }
    StopHidding();
    _hideCoroutine = StartTask(HideAfter(delay));
}

// Fades the loading row out by playing its tween backward and the backdrop by playing its own
// forward. On the other screens nothing is started here. If the overlay is inactive, the callback
// runs at once.
void UISplashScreen::Hide(std::function<void()> callback) {
    if (_currentSplashScreen == &_viewerSplashScreen && GetGameObject()->activeInHierarchy()) {
        if (UICanvasAlphaTween* loading = _viewerSplashScreen._loadingPositionTweener.Get()) {
            loading->Play(false, nullptr);
        }
        if (UICanvasAlphaTween* background = _viewerSplashScreen._loadingBackgroundTweener.Get()) {
            background->Play(true, nullptr);
        }
    }
    if (!GetGameObject()->activeInHierarchy()) {
        if (callback) {
            callback();
        }
        return;
    }
    // Replacing a pending hide also drops its callback uncalled.
    StopHidding();
    _hideCoroutine = StartTask(HideAfterTweens(std::move(callback)));
}

void UISplashScreen::StopHidding() {
    _hideCoroutine.Stop();
    _hideCoroutine = {};
}

engine::Task UISplashScreen::HideAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Cleared before Hide, whose StopHidding would otherwise stop the very task that is running.
    _hideCoroutine = {};
    Hide(false);
}

engine::Task UISplashScreen::HideAfterTweens(std::function<void()> callback) {
    co_await engine::WaitWhile{[this] {
        return ViewerTweensActive();
    }};
    _hideCoroutine = {};
    // Still obeys _canHide, so before a scene load the overlay stays up; the callback runs either
    // way, after this attempt.
    Hide(false);
    if (callback) {
        callback();
    }
}

// Gives the last preview back to its lender, since no later Show will do it.
void UISplashScreen::OnDestroy() {
    if (_releasePreview) {
        std::function<void()> release = std::move(_releasePreview);
        _releasePreview = nullptr;
        release();
    }
}
