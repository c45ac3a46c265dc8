/*
 * Extends the button's own state change to a list of graphics, each cross-faded to its own colour
 * for the new state. The base transition runs first, and the list follows only for an active
 * button in colour-tint mode.
 */
#include "ui_toolkit/widgets/MultiImageButton.h"

#include "engine/scene/GameObject.h"

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    if (GetGameObject()->activeInHierarchy() && transition() == Transition::ColorTint) {
        ColorTween(state, colors().colorMultiplier, instant);
    }
}

void MultiImageButton::ColorTween(SelectionState state, float, bool instant) {
    // The target graphic is just a switch here: without one, none of the listed graphics is
    // tinted.
    if (!targetGraphic()) {
        return;
    }
    for (const GraphicModel& model : _graphics) {
        if (model.Graphic) {
            // The fade time comes from the button's own colours and is shared by the whole list.
            model.Graphic->CrossFadeColor(GetTargetColor(state, model),
                                          instant ? 0.0f : colors().fadeDuration, true, true);
        }
    }
}

engine::Color MultiImageButton::GetTargetColor(SelectionState state, const GraphicModel& model) {
    switch (state) {
    case SelectionState::Normal:
        return model.Colors.normalColor;
    case SelectionState::Highlighted:
        return model.Colors.highlightedColor;
    case SelectionState::Pressed:
        return model.Colors.pressedColor;
    case SelectionState::Disabled:
        return model.Colors.disabledColor;
    default:
        return engine::Color::Black();
    }
}
