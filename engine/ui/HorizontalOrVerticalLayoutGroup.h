/*
 * Declares the shared row and column layout and its two concrete groups. The base class keeps the
 * spacing and the size flags, and its setters mark the layout dirty. HorizontalLayoutGroup and
 * VerticalLayoutGroup differ only in the isVertical flag they pass on to the shared routines. The
 * horizontal measuring pass must come first, since it collects the children that the other passes
 * walk through.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, `spacing` apart. With childControlWidth/Height the group sets their
// sizes from their layout sizes (min, preferred, then flexible share of the surplus); with
// childForceExpand they take the surplus as if flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float v) {
        _spacing = v;
        SetDirty();
    }
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool v) {
        _childForceExpandWidth = v;
        SetDirty();
    }
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool v) {
        _childForceExpandHeight = v;
        SetDirty();
    }
    bool childControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool v) {
        _childControlWidth = v;
        SetDirty();
    }
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool v) {
        _childControlHeight = v;
        SetDirty();
    }

protected:
    // Axis 0 is width and 1 is height; isVertical tells whether the children form a column.
    // Together they decide whether sizes add up or the largest counts.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float _spacing = 0.0f;
    // With these four defaults children are resized and share the surplus, so they fill the group
    // on both axes.
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        // The base call must come first: it refills _rectChildren, which CalcAlongAxis reads.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    // Uses the child list gathered in the horizontal pass and doesn't collect it again.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    // Same order as in the row: collect the children, then measure. Here width runs across the
    // line, so the widest child decides it.
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace engine
