#pragma once

#include "core/models/ImageModel.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Ref.h"
#include "gallery/lists/GallerySignals.h"
#include "gallery/lists/UIImageItem.h"
#include "gallery/lists/UIImageLoadingList.h"
#include "ui_toolkit/overlay/UIWhiteBackgroundImage.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"
#include "ui_toolkit/tweens/IUITweener.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Container;
class RectTransform;
class Texture2D;
} // namespace engine
class GameConfig;
class RuntimeGameConfig;

// The picture list: the promoted pictures first, the pictures the player may not see yet left out,
// tiles created a page at a time as the player nears the end of the created ones, and a started
// picture opened over the list (centred, on a white backdrop) for the result menu.
class UIImageList : public UIImageLoadingList<UIImageItem, ImageModel> {
public:
    // The base services, then RuntimeGameConfig and GameConfig; UIWhiteBackgroundImage optional.
    void Construct(engine::Container& container) override;

    // Fills the list anew with the pictures of `keys` for the list key `categoryId` (a category or
    // collection key, or a list-mode name); `callback(created)` (optional) tells whether any tile was
    // made.
    virtual void Initialize(const std::string& categoryId, std::vector<std::string> keys,
                            std::function<void(bool)> callback);
    // Empties the list and attaches its signal handlers once.
    virtual void Initialize();
    using UIImageLoadingList<UIImageItem, ImageModel>::Initialize;

    virtual void ClearItems();
    virtual void OnImageEnable(const OnUIImageEnableSignal& signal);
    virtual void OnImageItemSelect(const OnUIImageItemSelectSignal& signal);
    virtual void OnImageItemSelect(UIImageItem* tile, std::shared_ptr<engine::Texture2D> texture,
                                   bool finished);
    virtual void OnSharingZoomin();
    virtual void OnSharingZoomout();
    virtual void PreviewTweeners(bool forward);
    virtual void OnSharingZoomoutFinished();
    // Creates the tiles of `keys` (keys without a record are skipped); `first` shows them at once and
    // lets them load without waiting for a drag.
    virtual void CreateItems(const std::vector<std::string>& keys, bool first);
    UIImageItem* CreateItem(const Entry& entry) override;

    // Number of tiles; the rect of the tile of the index-th key, or null past the created ones.
    std::size_t Count() const { return UIImageLoadingList::Count(); }
    engine::RectTransform* GetItem(std::size_t index) const;

    // --- State ---
    const std::vector<std::string>& keys() const { return _keys; }
    // How many keys of `keys()` the pages have consumed (created or skipped).
    std::size_t pagedKeys() const { return _nextKeyIndex; }
    bool previewActive() const { return _previewActive; }
    const std::string& categoryId() const { return _categoryId; }
    bool initializeSignals() const { return _initializeSignals; }

    // --- Configuration (before the object wakes) ---
    void SetCountItemsPerPage(int count) { _countItemsPerPage = count < 1 ? 1 : count; }
    int countItemsPerPage() const { return _countItemsPerPage; }
    void AddScrollRectEnsureVisible(ScrollRectEnsureVisible* centring) {
        _scrollRectEnsureVisible.emplace_back(centring);
    }
    const std::vector<engine::Ref<ScrollRectEnsureVisible>>& scrollRectEnsureVisible() const {
        return _scrollRectEnsureVisible;
    }
    void SetCanvasGroupTweener(UICanvasAlphaTween* tween) { _canvasGroupTweener = tween; }
    void AddPreviewTweener(IUITweener* tween) { _previewTweeners.emplace_back(tween); }

protected:
    void OnDestroy() override;

    // The viewport of the tiles' impressions: the scroll view of the last centring component, else the
    // list's own.
    engine::RectTransform* ImpressionViewport() const;
    RuntimeGameConfig* runtimeGameConfig() const;
    GameConfig* gameConfig() const;
    UIWhiteBackgroundImage* whiteBackground() const;
    bool HoldsTile(const UIImageItem* tile) const;

    int _countItemsPerPage = 1;
    std::vector<engine::Ref<ScrollRectEnsureVisible>> _scrollRectEnsureVisible;
    engine::Ref<UICanvasAlphaTween> _canvasGroupTweener;
    std::vector<engine::Ref<IUITweener>> _previewTweeners;
    std::vector<std::string> _keys;
    bool _previewActive = false;
    std::string _categoryId;
    bool _initializeSignals = false;
    // Index into _keys of the first key no page has taken yet.
    std::size_t _nextKeyIndex = 0;

    // Injected.
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::Ref<UIWhiteBackgroundImage> _whiteBackgroundTweener;
    GameConfig* _gameConfig = nullptr;

private:
    std::vector<engine::SignalSubscription> _subscriptions;
};
