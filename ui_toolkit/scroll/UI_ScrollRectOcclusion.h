#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <vector>

namespace engine {
class ContentSizeFitter;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
} // namespace engine

// Keeps only the cells of a scroll view near its viewport active, and places further cells from the
// measured pitch so that long lists grow without layout passes. On the object of the scroll view.
class UI_ScrollRectOcclusion : public engine::Component {
public:
    bool InitByUser = false;
    // Share of the largest item size added to half the viewport to form the visibility margin.
    float SizeKoef = 1.0f;
    bool needDisabledGridComponents = true;
    bool hasDisabledGridComponents = true;
    bool disableChild = false;

    void ReInit();
    void Init();
    void UpdateItemsVisibility();
    void UpdateItems();
    void ClearItems() { items.clear(); }
    void AddItem(engine::RectTransform* rect);
    void RemoveItem(engine::RectTransform* rect);
    void SetStatusGridComponents(bool status);
    void UpdateContentSize();
    engine::Vector2 GetPosition();
    bool GetStatusItem(engine::RectTransform* item, bool withSizeKoef) const;
    engine::Task ReInitCoroutine();

    bool hasInit() const { return _hasInit; }
    const std::vector<engine::Ref<engine::RectTransform>>& registeredItems() const { return items; }
    engine::Vector2 disableMargins() const { return {_disableMarginX, _disableMarginY}; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnScroll(engine::Vector2 position);
    engine::Vector2 GetDistance();
    engine::Vector2 GetPadding();
    engine::RectTransform* Content() const;

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::ContentSizeFitter> _contentSizeFitter;
    engine::Ref<engine::VerticalLayoutGroup> _verticalLayoutGroup;
    engine::Ref<engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
    bool _isVertical = false;
    bool _isHorizontal = false;
    float _disableMarginX = 0.0f;
    float _disableMarginY = 0.0f;
    float _disableMarginXWithoutSizeKoef = 0.0f;
    float _disableMarginYWithoutSizeKoef = 0.0f;
    bool _hasInit = true;
    std::vector<engine::Ref<engine::RectTransform>> items;
    engine::Vector2 _padding;
    engine::Vector2 _distance;
    engine::EventSubscription _scrollSubscription;
};
