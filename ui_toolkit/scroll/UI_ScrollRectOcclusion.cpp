#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

using engine::RectTransform;
using engine::Vector2;

namespace {

// A cached vector counts as unset while it is (nearly) zero.
bool IsUnset(Vector2 value) {
    return value.x * value.x + value.y * value.y < 1e-10f;
}

} // namespace

void UI_ScrollRectOcclusion::Awake() {
    _scrollRect = GetComponent<engine::ScrollRect>();
    if (!_scrollRect) {
        return;
    }
    _isVertical = _scrollRect->vertical();
    _isHorizontal = _scrollRect->horizontal();
    if (RectTransform* content = Content()) {
        _verticalLayoutGroup = content->GetComponent<engine::VerticalLayoutGroup>();
        _horizontalLayoutGroup = content->GetComponent<engine::HorizontalLayoutGroup>();
        _gridLayoutGroup = content->GetComponent<engine::GridLayoutGroup>();
        _contentSizeFitter = content->GetComponent<engine::ContentSizeFitter>();
    }
}

void UI_ScrollRectOcclusion::Start() {
    if (!InitByUser) {
        Init();
    }
}

RectTransform* UI_ScrollRectOcclusion::Content() const {
    return _scrollRect ? _scrollRect->content() : nullptr;
}

void UI_ScrollRectOcclusion::ReInit() {
    Init();
    UpdateItemsVisibility();
}

void UI_ScrollRectOcclusion::Init() {
    if (!_hasInit) {
        UpdateItems();
        return;
    }
    if (!_scrollRect) {
        engine::Log::Error("UI_ScrollRectOcclusion => No ScrollRect component found");
        return;
    }
    UpdateItems();
    if (items.empty()) {
        return;
    }
    _hasInit = false;
    _scrollSubscription =
        _scrollRect->onValueChanged().Subscribe(this, [this](Vector2 position) { OnScroll(position); });

    auto* view = dynamic_cast<RectTransform*>(_scrollRect->GetTransform());
    const engine::Rect viewRect = view ? view->rect() : engine::Rect{};
    float largestWidth = 0.0f;
    float largestHeight = 0.0f;
    for (const auto& item : items) {
        if (item) {
            largestWidth = std::max(largestWidth, item->rect().width);
            largestHeight = std::max(largestHeight, item->rect().height);
        }
    }
    if (_isVertical) {
        _disableMarginY = viewRect.height * 0.5f + largestHeight * SizeKoef;
        _disableMarginYWithoutSizeKoef = (viewRect.height * 0.5f + largestHeight) * 0.5f;
    }
    if (_isHorizontal) {
        _disableMarginX = viewRect.width * 0.5f + largestWidth * SizeKoef;
        _disableMarginXWithoutSizeKoef = (viewRect.width * 0.5f + largestWidth) * 0.5f;
    }
}

void UI_ScrollRectOcclusion::UpdateItems() {
    RectTransform* content = Content();
    if (!content) {
        return;
    }
    for (int i = static_cast<int>(items.size()); i < content->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(content->GetChild(i));
        if (!child) {
            continue;
        }
        // Cells on their way out are taken out of the layout first; they are not registered.
        if (auto* element = child->GetComponent<engine::LayoutElement>();
            element && element->ignoreLayout()) {
            continue;
        }
        const bool known = std::any_of(items.begin(), items.end(),
                                       [child](const auto& item) { return item.Get() == child; });
        if (!known) {
            items.emplace_back(child);
        }
    }
}

void UI_ScrollRectOcclusion::UpdateItemsVisibility() {
    for (const auto& item : items) {
        if (!item) {
            continue;
        }
        engine::Transform* target = item.Get();
        if (disableChild) {
            target = item->childCount() > 0 ? item->GetChild(0) : nullptr;
        }
        if (!target) {
            continue;
        }
        const bool visible = GetStatusItem(item.Get(), true);
        if (target->GetGameObject()->activeSelf() != visible) {
            target->GetGameObject()->SetActive(visible);
        }
    }
}

bool UI_ScrollRectOcclusion::GetStatusItem(RectTransform* item, bool withSizeKoef) const {
    if (!item || !_scrollRect) {
        return false;
    }
    const float mx = withSizeKoef ? _disableMarginX : _disableMarginXWithoutSizeKoef;
    const float my = withSizeKoef ? _disableMarginY : _disableMarginYWithoutSizeKoef;
    const engine::Vector3 p = _scrollRect->GetTransform()->InverseTransformPoint(item->position());
    const bool insideX = -mx <= p.x && p.x <= mx;
    const bool insideY = -my <= p.y && p.y <= my;
    if (_isVertical && _isHorizontal) {
        return insideX && insideY;
    }
    if (_isVertical) {
        return insideY;
    }
    if (_isHorizontal) {
        return insideX;
    }
    return false;
}

void UI_ScrollRectOcclusion::AddItem(RectTransform* rect) {
    if (hasDisabledGridComponents && items.size() >= 2) {
        SetStatusGridComponents(false);
    }
    items.emplace_back(rect);
}

void UI_ScrollRectOcclusion::RemoveItem(RectTransform* rect) {
    auto found =
        std::find_if(items.begin(), items.end(), [rect](const auto& item) { return item.Get() == rect; });
    if (found != items.end()) {
        items.erase(found);
    }
}

void UI_ScrollRectOcclusion::SetStatusGridComponents(bool status) {
    if (_verticalLayoutGroup) {
        _verticalLayoutGroup->SetEnabled(status);
    }
    if (_horizontalLayoutGroup) {
        _horizontalLayoutGroup->SetEnabled(status);
    }
    if (_contentSizeFitter) {
        _contentSizeFitter->SetEnabled(status);
    }
    if (_gridLayoutGroup) {
        _gridLayoutGroup->SetEnabled(status);
    }
    hasDisabledGridComponents = status && needDisabledGridComponents;
}

Vector2 UI_ScrollRectOcclusion::GetDistance() {
    if (!IsUnset(_distance) || items.empty() || !items.front()) {
        return _distance;
    }
    const Vector2 size = items.front()->sizeDelta();
    _distance.x = _horizontalLayoutGroup ? size.x + _horizontalLayoutGroup->spacing() : 0.0f;
    _distance.y = _verticalLayoutGroup ? size.y + _verticalLayoutGroup->spacing() : 0.0f;
    return _distance;
}

Vector2 UI_ScrollRectOcclusion::GetPadding() {
    if (!IsUnset(_padding) || items.empty()) {
        return _padding;
    }
    _padding.x =
        _horizontalLayoutGroup ? static_cast<float>(_horizontalLayoutGroup->padding().horizontal()) : 0.0f;
    _padding.y = _verticalLayoutGroup ? static_cast<float>(_verticalLayoutGroup->padding().vertical()) : 0.0f;
    return _padding;
}

Vector2 UI_ScrollRectOcclusion::GetPosition() {
    if (hasDisabledGridComponents) {
        if (items.empty()) {
            RectTransform* content = Content();
            return content ? content->anchoredPosition() : Vector2{};
        }
        SetStatusGridComponents(false);
    }
    if (items.empty() || !items.back()) {
        return {};
    }
    const float sign = _isVertical ? -1.0f : 1.0f;
    const Vector2 pitch = GetDistance();
    return items.back()->anchoredPosition() + Vector2{pitch.x * sign, pitch.y * sign};
}

void UI_ScrollRectOcclusion::UpdateContentSize() {
    RectTransform* content = Content();
    if (!content) {
        return;
    }
    Vector2 size{1.0f, 1.0f};
    if (!items.empty()) {
        const Vector2 pitch = GetDistance();
        const Vector2 padding = GetPadding();
        const float count = static_cast<float>(items.size());
        size = Vector2{pitch.x * count + padding.x, pitch.y * count + padding.y};
    }
    Vector2 current = content->sizeDelta();
    if (_isHorizontal) {
        current.x = size.x;
    }
    if (_isVertical) {
        current.y = size.y;
    }
    content->SetSizeDelta(current);
}

void UI_ScrollRectOcclusion::OnScroll(Vector2) {
    UpdateItemsVisibility();
}

engine::Task UI_ScrollRectOcclusion::ReInitCoroutine() {
    co_await engine::NextFrame{};
    UpdateItemsVisibility();
}
