/*
 * Reports the size a grid of equal cells needs and places the children in it. The two calculate
 * methods derive column and row counts from the constraint, and SetCellsAlongAxis works out the
 * counts again from the actual rect, then positions children on one axis per call. In the
 * unconstrained case the height depends on the current width, so the width has to be settled
 * before the vertical calculation.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// Rounds up for counts of zero or more: 7 items by 3 gives 9 / 3 = 3. A divisor of zero or less
// returns the item count instead of dividing.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(_rectChildren.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid. Seven children give 3 columns; with padding 10, cells of
        // 100 and spacing 5, the preferred width is 10 + 105 * 3 - 5 = 320 and the minimum, for
        // one column, is 110.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding().horizontal());
    SetLayoutInputForAxis(
        pad + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
        pad + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(_rectChildren.size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
        const float pitch = _cellSize.x + _spacing.x;
        // One spacing is added because n columns have n - 1 gaps, and 0.001 keeps rounding from
        // losing a column that fits exactly. Width 320 with padding 10, cells of 100 and spacing 5
        // gives 315.001 / 105, so 3 columns. A pitch of zero or less puts everything in one row.
        const int columns =
            pitch <= 0.0f
                ? std::max(1, count)
                : std::max(1, static_cast<int>(std::floor(
                                  (width - static_cast<float>(padding().horizontal()) + _spacing.x + 0.001f) /
                                  pitch)));
        minRows = CeilDiv(count, columns);
    }
    const float height = static_cast<float>(padding().vertical()) +
                         (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    RectTransform* self = rectTransform();
    const int count = static_cast<int>(_rectChildren.size());
    // Leaving on zero children also keeps the upper bounds of the clamps below at 1 or more.
    if (!self || count == 0) {
        return;
    }
    const Vector2 size = self->rect().size();
    int cellsX = 1;
    int cellsY = 1;
    auto fit = [](float available, float pad, float cell, float spacing) {
        const float pitch = cell + spacing;
        // Stands for no limit; the clamps below cut it to the child count. Half of INT_MAX leaves
        // room for the addition in CeilDiv.
        return pitch <= 0.0f
                   ? INT_MAX / 2
                   : std::max(1, static_cast<int>(std::floor((available - pad + spacing + 0.001f) / pitch)));
    };
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        cellsY = CeilDiv(count, cellsX);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = fit(size.x, static_cast<float>(padding().horizontal()), _cellSize.x, _spacing.x);
        cellsY = fit(size.y, static_cast<float>(padding().vertical()), _cellSize.y, _spacing.y);
    }
    // Splits the corner value into two flags: 1 flips only x, 2 only y, and 3 both.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (_startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        // Limits the grid to rows in use: 7 children at 3 per row need 3, even if 5 would fit.
        // Alignment and the corner flips then work on the occupied block, not the empty space.
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    // Leaves out the gap after the last cell: 3 cells of 100 with spacing 5 take 310.
    const Vector2 required{
        static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
        static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y};
    const float start = GetStartOffset(axis, required[axis]);
    for (int i = 0; i < count; ++i) {
        // Both coordinates are found on each call, though only the one for the requested axis is
        // applied.
        int posX = 0;
        int posY = 0;
        if (_startAxis == Axis::Horizontal) {
            // With 3 per row, child 5 lands in column 2, row 1; flipped in x it moves to column 3
            // - 1 - 2 = 0.
            posX = i % perMainAxis;
            posY = i / perMainAxis;
        } else {
            posX = i / perMainAxis;
            posY = i % perMainAxis;
        }
        if (cornerX == 1) {
            posX = actualX - 1 - posX;
        }
        if (cornerY == 1) {
            posY = actualY - 1 - posY;
        }
        const int cellIndex = axis == 0 ? posX : posY;
        SetChildAlongAxis(_rectChildren[static_cast<std::size_t>(i)], axis,
                          start + (_cellSize[axis] + _spacing[axis]) * static_cast<float>(cellIndex),
                          _cellSize[axis]);
    }
}

} // namespace engine
