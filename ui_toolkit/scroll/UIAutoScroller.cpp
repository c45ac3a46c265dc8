/*
 * Lowers both normalised axes every frame; a speed of 0.1 covers the full range in ten seconds.
 */
#include "ui_toolkit/scroll/UIAutoScroller.h"

#include "engine/tasks/Time.h"

void UIAutoScroller::Update() {
    if (!_scrollRect) {
        return;
    }
    const float step = _speed * engine::Time::deltaTime();
    const engine::Vector2 position = _scrollRect->normalizedPosition();
    _scrollRect->SetNormalizedPosition({position.x - step, position.y - step});
}
