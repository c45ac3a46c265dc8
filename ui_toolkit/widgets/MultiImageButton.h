#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <vector>

// A button that tints several graphics at once, each with its own state colours.
class MultiImageButton : public engine::Button {
public:
    struct GraphicModel {
        struct ColorsModel {
            engine::Color normalColor = engine::Color::White();
            engine::Color highlightedColor = engine::Color::White();
            engine::Color pressedColor = engine::Color::White();
            engine::Color disabledColor = engine::Color::White();
        };
        engine::Ref<engine::Graphic> Graphic;
        ColorsModel Colors;
    };

    void SetGraphics(std::vector<GraphicModel> graphics) { _graphics = std::move(graphics); }

    // Black for a state the colours do not name (selected).
    static engine::Color GetTargetColor(SelectionState state, const GraphicModel& model);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    // `colorMultiplier` is not used.
    void ColorTween(SelectionState state, float colorMultiplier, bool instant);

private:
    std::vector<GraphicModel> _graphics;
};
