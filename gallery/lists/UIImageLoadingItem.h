#pragma once

#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/GameObject.h"
#include "gallery/lists/GallerySignals.h"
#include "gallery/lists/IUIImageLoadingItem.h"

#include <string>
#include <utility>

// A lazily textured cell bound to one catalogue entry (key, record). The drag signals of its list
// are heard from SetItem on, by subscriptions owned by the cell: they end with it.
template <class T>
class UIImageLoadingItem : public IUIImageLoadingItem {
public:
    using Entry = std::pair<std::string, T>;

    const Entry& imageItem() const { return _imageItem; }
    void SetImageItem(Entry entry) {
        _imageItem = std::move(entry);
        if (engine::GameObject* object = GetGameObject()) {
            object->SetName(_imageItem.first + "_" + object->name());
        }
    }
    const std::string& GetItemId() const { return _imageItem.first; }

    // Binds the cell to its entry and to its list's drag signals; called once, before it is shown.
    virtual void SetItem(GameEnums::ImageListMode listType, Entry entry) {
        _listType = listType;
        SetImageItem(std::move(entry));
        if (engine::SignalBus* bus = signalBus()) {
            _endDragSubscription = bus->Subscribe<OnUIImageListEndDragSignal>(
                this, [this](const OnUIImageListEndDragSignal& signal) { OnUIImageListEndDrag(signal); });
            _startDragSubscription = bus->Subscribe<OnUIImageListStartDragSignal>(
                this, [this](const OnUIImageListStartDragSignal& signal) { OnUIImageListStartDrag(signal); });
        }
    }

    void OnUIImageListStartDrag(const OnUIImageListStartDragSignal& signal) {
        OnUIImageListStartDrag(signal.ListType);
    }
    void OnUIImageListEndDrag(const OnUIImageListEndDragSignal& signal) {
        OnUIImageListEndDrag(signal.ListType);
    }
    using IUIImageLoadingItem::OnUIImageListEndDrag;
    using IUIImageLoadingItem::OnUIImageListStartDrag;

    bool listensToDrags() const {
        return _endDragSubscription.IsSubscribed() && _startDragSubscription.IsSubscribed();
    }

protected:
    void OnDestroy() override {
        _endDragSubscription.Unsubscribe();
        _startDragSubscription.Unsubscribe();
        IUIImageLoadingItem::OnDestroy();
    }

    Entry _imageItem;

private:
    engine::SignalSubscription _endDragSubscription;
    engine::SignalSubscription _startDragSubscription;
};
