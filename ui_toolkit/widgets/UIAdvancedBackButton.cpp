/*
 * Decides on each scroll change whether the back button should be seen, and hands the change to a
 * short task that switches input and plays the fade. A newer decision replaces a task still
 * waiting.
 */
#include "ui_toolkit/widgets/UIAdvancedBackButton.h"

#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "ui_toolkit/tweens/IUITweener.h"

#include <cmath>

void UIAdvancedBackButton::Initialize(engine::RectTransform* rect0, engine::RectTransform* rect2) {
    if (rect0) {
        _startPosition = rect0->position().y;
    }
    _rect = rect2;
    if (_scrollRect) {
        _scrollSubscription = _scrollRect->onValueChanged().Subscribe(
            this, [this](engine::Vector2 position) { OnScroll(position); });
    }
}

void UIAdvancedBackButton::OnScroll(engine::Vector2 position) {
    if (!_rect) {
        return;
    }
    const bool unrestricted =
        _scrollRect && _scrollRect->movementType() == engine::ScrollRect::MovementType::Unrestricted;
    if (unrestricted || _rect->position().y <= _startPosition) {
        Activate(false);
    } else {
        const float velocity = _scrollRect ? std::fabs(_scrollRect->velocity().y) : 0.0f;
        // Slow scrolling shows the button, as does a rising `position.y`: with an item 200 high, a
        // speed of 150 counts as slow. Otherwise it hides, except at or below 0, where it stays as
        // it is.
        if (_rect->rect().height >= velocity || position.y > _currentPosition.y) {
            Activate(true);
        } else if (position.y > 0.0f) {
            Activate(false);
        }
    }
    _currentPosition = position;
}

void UIAdvancedBackButton::Activate(bool show) {
    if (_showHideCoroutine.IsRunning()) {
        StopTask(_showHideCoroutine);
    }
    if (!GetGameObject()->activeInHierarchy()) {
        return;
    }
    _showHideCoroutine = StartTask(ShowHide(show));
}

engine::Task UIAdvancedBackButton::ShowHide(bool show) {
    // `interactable` doubles as the shown state, so repeated scroll events do not restart the
    // fade.
    if (!_canvasGroup || _canvasGroup->interactable() == show) {
        co_return;
    }
    if (!show) {
        // The frame's wait lets a show that arrives meanwhile cancel the hide before input is
        // switched off.
        co_await engine::NextFrame{};
    }
    if (!_canvasGroup) {
        co_return;
    }
    _canvasGroup->SetBlocksRaycasts(show);
    _canvasGroup->SetInteractable(show);
    if (_tweener) {
        _tweener->Play(show, nullptr);
    }
}
