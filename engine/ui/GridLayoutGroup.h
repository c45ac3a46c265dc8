/*
 * Holds the settings of a grid layout and ties them to the layout passes. Each setter stores its
 * value and calls SetDirty, so a change takes effect through a layout rebuild rather than at once.
 * Both placing passes share one routine, told apart by axis: 0 for the horizontal pass, 1 for the
 * vertical one.
 */
#pragma once

#include "engine/base/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled along the start axis from the start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    // The low bit stands for right and the next bit for lower, so LowerRight is 1 + 2 = 3; keep
    // the numbers if corners are reordered.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 v) {
        _cellSize = v;
        SetDirty();
    }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 v) {
        _spacing = v;
        SetDirty();
    }
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner v) {
        _startCorner = v;
        SetDirty();
    }
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis v) {
        _startAxis = v;
        SetDirty();
    }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint v) {
        _constraint = v;
        SetDirty();
    }
    int constraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int v) {
        // Zero and negative counts become 1, so the stored count can't be a zero divisor.
        _constraintCount = v < 1 ? 1 : v;
        SetDirty();
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 _cellSize = {100.0f, 100.0f};
    Vector2 _spacing;
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine
