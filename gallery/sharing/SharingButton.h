#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui_toolkit/tweens/IUITweener.h"

class CoroutineManager;

// One export button of the result menu (save, share, video): usable or greyed, and a spinner shown in
// place of its icon while its work is pending.
class SharingButton {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> BackgroundImage;
    engine::Ref<engine::Image> Image;
    engine::Ref<IUITweener> Tweener;

    // The button's object is active and it is usable.
    bool Active() const;
    // Usable or not; usable also hides the spinner.
    void SetActive(bool value);
    void PlayTween(CoroutineManager* coroutineManager);
    void StopTweener();
    // Usable at full alpha, or greyed (alpha 0.3).
    void Show();
    void Hide();

    bool spinning() const;
    bool isActiveFlag() const { return _isActive; }

private:
    void SetBackgroundAlpha(float alpha);
    engine::GameObject* SpinnerObject() const;

    bool _isActive = true;
};
