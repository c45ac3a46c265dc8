/*
 * Writes the current language's form of the rectangle's anchors, position, scale and pivot,
 * computed from a stored copy of its original values.
 */
#include "ui_toolkit/localization/UILocalizationPivot.h"

#include "core/localization/LocalizationManager.h"

void UILocalizationPivot::Localize() {
    if (!_rect) {
        return;
    }
    // Must be captured before the first setter below runs; a later capture would take mirrored
    // values as the base. All five values are stored whatever the flags say, so a flag switched on
    // later still finds its base.
    if (!_base) {
        _base = Base{_rect->anchorMin(), _rect->anchorMax(), _rect->anchoredPosition(), _rect->localScale(),
                     _rect->pivot()};
    }
    if (_rectAnchor) {
        _rect->SetAnchorMin(LocalizationManager::GetRectAnchor(_base->anchorMin));
        _rect->SetAnchorMax(LocalizationManager::GetRectAnchor(_base->anchorMax));
    }
    if (_position) {
        _rect->SetAnchoredPosition(LocalizationManager::GetRectAnchoredPosition(_base->anchoredPosition));
    }
    if (_scale) {
        const engine::Vector2 scale =
            LocalizationManager::GetRectScale(engine::Vector2{_base->scale.x, _base->scale.y});
        _rect->SetLocalScale(engine::Vector3{scale.x, scale.y, 0.0f});
    }
    if (_pivot) {
        _rect->SetPivot(LocalizationManager::GetRectAnchor(_base->pivot));
    }
}
