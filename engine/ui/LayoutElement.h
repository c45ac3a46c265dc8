/*
 * Lets an object state its own layout sizes by hand. The getters hand the stored values to the
 * layout system through ILayoutElement and ILayoutIgnorer, and each setter stores its value and
 * requests a rebuild through SetDirty. Values are stored unchecked, because a negative size has a
 * meaning of its own.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Overrides the layout sizes of its object (priority 1, above graphics' own sizes); -1 leaves a size
// to the others. ignoreLayout takes the object out of its parent group's layout.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    float minWidth() const override { return _minWidth; }
    float preferredWidth() const override { return _preferredWidth; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleHeight() const override { return _flexibleHeight; }
    // Raise it to win over another element on the same object that gives the same size.
    int layoutPriority() const override { return _layoutPriority; }
    bool ignoreLayout() const override { return _ignoreLayout; }

    void SetMinWidth(float v) {
        _minWidth = v;
        SetDirty();
    }
    void SetPreferredWidth(float v) {
        _preferredWidth = v;
        SetDirty();
    }
    void SetFlexibleWidth(float v) {
        _flexibleWidth = v;
        SetDirty();
    }
    void SetMinHeight(float v) {
        _minHeight = v;
        SetDirty();
    }
    void SetPreferredHeight(float v) {
        _preferredHeight = v;
        SetDirty();
    }
    void SetFlexibleHeight(float v) {
        _flexibleHeight = v;
        SetDirty();
    }
    void SetLayoutPriority(int v) {
        _layoutPriority = v;
        SetDirty();
    }
    // LayoutGroup reads this flag when it collects its children, so the change shows after the
    // next rebuild.
    void SetIgnoreLayout(bool v) {
        _ignoreLayout = v;
        SetDirty();
    }

protected:
    void OnEnable() override { SetDirty(); }
    // Disabling matters as much as enabling: a group heeds ignoreLayout only on an enabled
    // component, so the object may rejoin the layout.
    void OnDisable() override { SetDirty(); }
    void SetDirty();

private:
    // Negative means not given, while 0 is a real size: a min width of 0 counts as an answer, -1
    // passes the question on.
    float _minWidth = -1.0f;
    float _preferredWidth = -1.0f;
    float _flexibleWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleHeight = -1.0f;
    // One above the interface's default of 0, so sizes given here beat those of elements that keep
    // the default.
    int _layoutPriority = 1;
    bool _ignoreLayout = false;
};

} // namespace engine
