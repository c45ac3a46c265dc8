/*
 * Keeps an export button's usable flag and swaps its icon for a spinner while work is pending.
 * PlayTween and StopTweener do the swap without touching the flag, while Show and Hide set the
 * flag and the background's alpha but leave the spinner alone. Parts that were not assigned are
 * skipped.
 */
#include "gallery/sharing/SharingButton.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr float GreyedAlpha = 0.3f;

} // namespace

engine::GameObject* SharingButton::SpinnerObject() const {
    // The tween is held by its interface, so a cast to Component is needed to reach its object.
    // The result is null if the reference is empty or the tween is no component.
    auto* tween = dynamic_cast<engine::Component*>(Tweener.Get());
    return tween ? tween->GetGameObject() : nullptr;
}

bool SharingButton::Active() const {
    const engine::Button* button = Button.Get();
    return button && button->GetGameObject()->activeSelf() && _isActive;
}

void SharingButton::SetActive(bool value) {
    _isActive = value;
    if (engine::Image* icon = Image.Get()) {
        icon->SetEnabled(value);
    }
    // Passing false hides the icon but leaves a visible spinner as it is.
    if (value) {
        if (engine::GameObject* spinner = SpinnerObject()) {
            spinner->SetActive(false);
        }
    }
}

void SharingButton::PlayTween(CoroutineManager* coroutineManager) {
    if (engine::Image* icon = Image.Get()) {
        icon->SetEnabled(false);
    }
    if (engine::GameObject* spinner = SpinnerObject()) {
        spinner->SetActive(true);
    }
    if (IUITweener* tween = Tweener.Get()) {
        tween->Play(true, coroutineManager);
    }
}

void SharingButton::StopTweener() {
    if (IUITweener* tween = Tweener.Get()) {
        tween->Stop(true);
    }
    if (engine::GameObject* spinner = SpinnerObject()) {
        spinner->SetActive(false);
    }
    if (engine::Image* icon = Image.Get()) {
        icon->SetEnabled(true);
    }
}

bool SharingButton::spinning() const {
    const engine::GameObject* spinner = SpinnerObject();
    return spinner && spinner->activeSelf();
}

void SharingButton::Show() {
    _isActive = true;
    SetBackgroundAlpha(1.0f);
}

void SharingButton::Hide() {
    _isActive = false;
    SetBackgroundAlpha(GreyedAlpha);
}

void SharingButton::SetBackgroundAlpha(float alpha) {
    if (engine::Image* background = BackgroundImage.Get()) {
        // Only the alpha changes, so the button keeps its own tint.
        engine::Color colour = background->color();
        colour.a = alpha;
        background->SetColor(colour);
    }
}
