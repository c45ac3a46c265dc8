#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Colours of the selection states (multiplied by colorMultiplier), faded over fadeDuration.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = {0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor = {0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor = {0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor = {0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// A control with states (normal, highlighted under the mouse, pressed, selected, disabled) shown by a
// colour tint of its target graphic. Not interactable, or inside a non-interactable canvas group, it
// reads disabled and ignores the pointer.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Own flag and the canvas groups above.
    bool IsInteractable() const;
    Transition transition() const { return _transition; }
    void SetTransition(Transition value) { _transition = value; }
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& value) { _colors = value; }
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* value) { _targetGraphic = value; }
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows a state: the default tints the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool isPointerDown() const { return _pointerDown; }

private:
    void Refresh(bool instant);

    bool _interactable = true;
    // Asked every frame (Update).
    mutable CanvasGroup::Chain _groups;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    bool _pointerDown = false;
    bool _pointerInside = false;
    SelectionState _shown = SelectionState::Normal;
    bool _hasShown = false;
};

} // namespace engine
