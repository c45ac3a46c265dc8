/*
 * Derives one visible state from the interactable flag, the canvas groups and two pointer flags,
 * and tints the target graphic to match. The pointer handlers change a flag and call Refresh,
 * which starts a transition when the state differs from the one last shown. Update calls it too.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!_targetGraphic) {
        _targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    if (!value) {
        // Drops the press, so that enabling the control again does not show it pressed.
        _pointerDown = false;
    }
    Refresh(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && _groups.AllowsInteraction(GetGameObject());
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats highlighted,
// so a held control stays pressed when the pointer slides off it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_pointerDown) {
        return SelectionState::Pressed;
    }
    if (_pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
    if (!isActiveAndEnabled()) {
        return;
    }
    const SelectionState state = currentSelectionState();
    // Without this test the call from Update would restart the fade each frame; instant forces the
    // state to be shown again.
    if (_hasShown && state == _shown && !instant) {
        return;
    }
    _shown = state;
    _hasShown = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = _targetGraphic.Get();
    if (_transition != Transition::ColorTint || !graphic) {
        return;
    }
    Color target = _colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        target = _colors.normalColor;
        break;
    case SelectionState::Highlighted:
        target = _colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        target = _colors.pressedColor;
        break;
    case SelectionState::Selected:
        target = _colors.selectedColor;
        break;
    case SelectionState::Disabled:
        target = _colors.disabledColor;
        break;
    }
    const float m = _colors.colorMultiplier;
    // The multiplier scales alpha as well: alpha 0.5 with multiplier 2 gives 1.
    graphic->CrossFadeColor({target.r * m, target.g * m, target.b * m, target.a * m},
                            instant ? 0.0f : _colors.fadeDuration, true, true);
}

void Selectable::OnEnable() {
    // OnDisable left the tint white, so the state shown before no longer counts.
    _hasShown = false;
    Refresh(true);
}

void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
    if (Graphic* graphic = _targetGraphic.Get(); graphic && _transition == Transition::ColorTint) {
        graphic->CrossFadeColor(Color::White(), 0.0f, true, true);
    }
}

void Selectable::Update() {
    // Canvas groups change without telling: pick that up here.
    Refresh(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    _pointerDown = true;
    Refresh(false);
}

// Not guarded by IsInteractable, so a press also ends if the control was disabled while held.
void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    Refresh(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    Refresh(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    Refresh(false);
}

} // namespace engine
