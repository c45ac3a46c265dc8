#pragma once

namespace engine {

// What a component that takes part in automatic layout gives. Sizes below 0 are "not given". Among the
// elements of one object the highest layoutPriority that gives a value wins.
struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the sizes are read: horizontal first, then vertical.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// Sets rects: its children's (a layout group) or its own (a self controller). Called top-down, width
// first, then height.
struct ILayoutController {
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// A controller of its own rect (ContentSizeFitter); runs before the other controllers of its object.
struct ILayoutSelfController : ILayoutController {};
// A layout group: marks the rects it places as driven.
struct ILayoutGroup : ILayoutController {};
// A child that layout groups leave alone.
struct ILayoutIgnorer {
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace engine
