#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/base/Mathf.h"
#include "engine/base/OrderedMap.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gallery/lists/GallerySignals.h"
#include "gallery/lists/IUIImageLoadingList.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

// A list that makes one cell per entry of a dictionary (key → record), in the dictionary's order. The
// engine has no deep copy of components, so a cell's copy comes from the template's factory (the
// builder that made the template); every copy is told its template explicitly.
template <class TItem, class TRecord>
class UIImageLoadingList : public IUIImageLoadingList, public engine::IDragHandler {
public:
    using Entry = std::pair<std::string, TRecord>;
    using Items = engine::OrderedMap<std::string, TRecord>;
    // Builds a fresh, inactive cell under `parent`.
    using ItemFactory = std::function<TItem*(engine::Transform* parent)>;

    // Fills the list on the shared runner; `callback` (optional) runs once at the end.
    virtual void Initialize(Items items, std::function<void()> callback) {
        CoroutineManager* runner = coroutineManager();
        if (runner) {
            runner->StartTask(InitializeCoroutine(std::move(items), std::move(callback)));
        } else if (GetGameObject()->activeInHierarchy()) {
            StartTask(InitializeCoroutine(std::move(items), std::move(callback)));
        } else if (callback) {
            callback();
        }
    }

    virtual engine::Task InitializeCoroutine(Items items, std::function<void()> callback) {
        engine::Ref<IUIImageLoadingList> self(this);
        for (const auto& [key, record] : items) {
            if (TItem* cell = CreateItem(Entry{key, record})) {
                cell->GetGameObject()->SetActive(true);
                _items.Set(key, engine::Ref<TItem>(cell));
            }
        }
        if (_items.Count() == 0) {
            if (callback) {
                callback();
            }
            co_return;
        }
        if (_scrollViewOcclusion) {
            co_await engine::NextFrame{};
            if (!self) {
                co_return;
            }
            if (UI_ScrollRectOcclusion* occlusion = _scrollViewOcclusion.Get()) {
                occlusion->SetStatusGridComponents(false);
                occlusion->ReInit();
            }
        }
        if (callback) {
            callback();
        }
    }

    // A copy of the template cell under the content, bound to `entry`, still switched off.
    virtual TItem* CreateItem(const Entry& entry) {
        TItem* cell = MakeCell();
        if (cell) {
            cell->SetItem(_listType, entry);
        }
        return cell;
    }

    // Every drag movement over the list: the first announces the drag, and a wait for the list to
    // come to rest announces its end.
    void OnDrag(engine::PointerEventData&) override {
        if (_scrollingCoroutine.IsRunning()) {
            return;
        }
        if (!_draging) {
            _draging = true;
            if (engine::SignalBus* bus = signalBus()) {
                bus->Fire(OnUIImageListStartDragSignal{_listType});
            }
        }
        if (CoroutineManager* runner = coroutineManager()) {
            _scrollingCoroutine = runner->StartTask(WaitStoppedScrollRect());
        } else {
            _scrollingCoroutine = StartTask(WaitStoppedScrollRect());
        }
    }

    virtual engine::Task WaitStoppedScrollRect() {
        engine::Ref<IUIImageLoadingList> self(this);
        co_await engine::WaitUntil{[this, &self] {
            return !self || IsResting();
        }};
        if (!self) {
            co_return;
        }
        _draging = false;
        _scrollingCoroutine = {};
        if (engine::SignalBus* bus = signalBus()) {
            bus->Fire(OnUIImageListEndDragSignal{_listType});
        }
    }

    // The list counts as resting once its speed along its axis is at most a hundredth of the screen
    // height per second.
    bool IsResting() const {
        engine::ScrollRect* scroll = _scrollView.Get();
        if (!scroll) {
            return true;
        }
        const engine::Vector2 velocity = scroll->velocity();
        const float along = scroll->vertical() ? velocity.y : velocity.x;
        return std::abs(along) <= static_cast<float>(engine::Screen::height()) / 100.0f;
    }

    // --- State ---
    bool draging() const { return _draging; }
    // Live cells in creation order.
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& entry : _items) {
            if (entry.second) {
                ++count;
            }
        }
        return count;
    }
    TItem* FindItem(const std::string& key) const {
        const engine::Ref<TItem>* cell = _items.Find(key);
        return cell ? cell->Get() : nullptr;
    }

    // --- Configuration (before the object wakes) ---
    void SetBaseItem(TItem* baseItem) { _baseItem = baseItem; }
    void SetItemFactory(ItemFactory factory) { _itemFactory = std::move(factory); }
    TItem* baseItem() const { return _baseItem.Get(); }

protected:
    // A fresh copy of the template under the content, told its template; null without either.
    TItem* MakeCell() {
        engine::ScrollRect* scroll = _scrollView.Get();
        engine::RectTransform* content = scroll ? scroll->content() : nullptr;
        if (!content || !_itemFactory) {
            return nullptr;
        }
        TItem* cell = _itemFactory(content);
        if (cell) {
            cell->SetTemplate(_baseItem.Get());
        }
        return cell;
    }

    engine::Ref<TItem> _baseItem;
    ItemFactory _itemFactory;
    bool _draging = false;
    engine::TaskHandle _scrollingCoroutine;
    engine::OrderedMap<std::string, engine::Ref<TItem>> _items;
};
