/*
 * Fills a scrolling gallery list with picture tiles page by page and coordinates its look while a
 * tapped tile is shown in the sharing menu. Initialize filters and orders the keys and builds the
 * first page; later pages are built when an enable signal arrives from a tile near the end. Paging
 * rests on _keys, the cursor _nextKeyIndex and the tile map _items, which ClearItems resets
 * together. Selection sets _previewActive, and the zoom handlers read that flag to tell the list
 * that owns the tapped tile from the others on the same bus, until the zoom-out finishes.
 */
#include "gallery/lists/UIImageList.h"

#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gallery/lists/StartPicturesOrder.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/overlay/UIWhiteBackgroundImage.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"
#include "ui_toolkit/tweens/IUITweener.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"

#include <algorithm>
#include <utility>

// The first two services are required by the list, while the backdrop is looked up with TryResolve
// and may be absent, so its users test for null.
void UIImageList::Construct(engine::Container& container) {
    UIImageLoadingList::Construct(container);
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _gameConfig = container.Resolve<GameConfig>();
    _whiteBackgroundTweener = container.TryResolve<UIWhiteBackgroundImage>();
}

// Injected services are read from the template list rather than from this object's own fields, so
// a copy that never went through Construct still reaches them. The result is null when the
// template is not a UIImageList; the next two getters follow the same rule.
RuntimeGameConfig* UIImageList::runtimeGameConfig() const {
    const auto* list = dynamic_cast<const UIImageList*>(templateList());
    return list ? list->_runtimeGameConfig : nullptr;
}

GameConfig* UIImageList::gameConfig() const {
    const auto* list = dynamic_cast<const UIImageList*>(templateList());
    return list ? list->_gameConfig : nullptr;
}

UIWhiteBackgroundImage* UIImageList::whiteBackground() const {
    const auto* list = dynamic_cast<const UIImageList*>(templateList());
    return list ? list->_whiteBackgroundTweener.Get() : nullptr;
}

// Refills the list from scratch. The keys arrive by value because they are reordered and moved
// from here. The callback receives false when no tile was made, for example when no key passed the
// filter.
void UIImageList::Initialize(const std::string& categoryId, std::vector<std::string> keys,
                             std::function<void(bool)> callback) {
    // Stored before any tile is made, since CreateItem hands it to every tile.
    _categoryId = categoryId;
    Initialize();
    if (!keys.empty()) {
        if (const GameConfig* config = gameConfig()) {
            OrderStartPictures(keys, _categoryId, *config);
        }
    }
    RuntimeGameConfig* runtime = runtimeGameConfig();
    _keys.clear();
    // Only pictures with a record that are unlocked are kept, in their sorted order. Without the
    // runtime config nothing is kept and the list stays empty.
    for (std::string& key : keys) {
        if (runtime && runtime->Images().GetImage(key) && runtime->CheckUnlocked(key)) {
            _keys.push_back(std::move(key));
        }
    }
    if (!_keys.empty()) {
        const std::size_t page = std::min(_keys.size(), static_cast<std::size_t>(_countItemsPerPage));
        // The cursor moves past the page before its tiles exist, so an enable signal arriving
        // during creation cannot request the same page again.
        _nextKeyIndex = page;
        CreateItems(
            std::vector<std::string>(_keys.begin(), _keys.begin() + static_cast<std::ptrdiff_t>(page)), true);
    }
    if (callback) {
        callback(Count() > 0);
    }
}

// Runs on every refill, but subscribes only once: a second subscription would run each handler
// twice per signal. With no bus the flag stays false, so the next call tries again.
void UIImageList::Initialize() {
    ClearItems();
    if (_initializeSignals) {
        return;
    }
    engine::SignalBus* bus = signalBus();
    if (!bus) {
        return;
    }
    _initializeSignals = true;
    // Owned by the list: no handler runs once it is destroyed.
    _subscriptions.push_back(bus->Subscribe<OnUIImageEnableSignal>(
        this, [this](const OnUIImageEnableSignal& signal) { OnImageEnable(signal); }));
    _subscriptions.push_back(bus->Subscribe<OnUIImageItemSelectSignal>(
        this, [this](const OnUIImageItemSelectSignal& signal) { OnImageItemSelect(signal); }));
    _subscriptions.push_back(bus->Subscribe<OnSharingZoominSignal>(this, [this] { OnSharingZoomin(); }));
    _subscriptions.push_back(bus->Subscribe<OnSharingZoomoutSignal>(this, [this] { OnSharingZoomout(); }));
    _subscriptions.push_back(
        bus->Subscribe<OnSharingZoomoutFinishedSignal>(this, [this] { OnSharingZoomoutFinished(); }));
}

// Empties tiles, keys and cursor together; a cursor left over from the old keys would make the
// next paging step start at the wrong place. The occlusion drops its items first, while the tiles
// still exist.
void UIImageList::ClearItems() {
    if (UI_ScrollRectOcclusion* occlusion = _scrollViewOcclusion.Get()) {
        occlusion->ClearItems();
        occlusion->SetStatusGridComponents(true);
    }
    for (const auto& [key, handle] : _items) {
        UIImageItem* cell = handle.Get();
        if (!cell) {
            continue;
        }
        engine::GameObject* object = cell->GetGameObject();
        // Out of the layout now: the object itself goes only at the end of the frame.
        auto* layout = object->GetComponent<engine::LayoutElement>();
        if (!layout) {
            layout = object->AddComponent<engine::LayoutElement>();
        }
        if (layout) {
            layout->SetIgnoreLayout(true);
        }
        engine::Object::Destroy(object);
    }
    _items.Clear();
    _keys.clear();
    _nextKeyIndex = 0;
}

// Makes a tile for each key that has a record and no live tile yet, so a repeated key gives one
// tile. An entry whose tile has been destroyed is replaced. Only the first page activates its
// tiles here, fires the end-drag signal and reinitialises the occlusion; the content size is
// updated for every page.
void UIImageList::CreateItems(const std::vector<std::string>& keys, bool first) {
    RuntimeGameConfig* runtime = runtimeGameConfig();
    UI_ScrollRectOcclusion* occlusion = _scrollViewOcclusion.Get();
    for (const std::string& key : keys) {
        const ImageModel* record = runtime ? runtime->Images().GetImage(key) : nullptr;
        if (!record) {
            continue;
        }
        if (_items.Find(key) && _items.Find(key)->Get()) {
            continue;
        }
        UIImageItem* cell = CreateItem(Entry{key, *record});
        if (!cell) {
            continue;
        }
        _items.Set(key, engine::Ref<UIImageItem>(cell));
        if (first) {
            cell->GetGameObject()->SetActive(true);
        }
        if (occlusion) {
            occlusion->AddItem(dynamic_cast<engine::RectTransform*>(cell->GetTransform()));
        }
    }
    if (first) {
        if (engine::SignalBus* bus = signalBus()) {
            bus->Fire(OnUIImageListEndDragSignal{_listType});
        }
    }
    if (occlusion) {
        if (first && Count() > 0) {
            occlusion->ReInit();
        }
        occlusion->UpdateContentSize();
    }
}

// Only the last centring component is considered: if it is gone or has no scroll rect, the loop
// breaks and the list's own scroll view is used.
engine::RectTransform* UIImageList::ImpressionViewport() const {
    for (auto it = _scrollRectEnsureVisible.rbegin(); it != _scrollRectEnsureVisible.rend(); ++it) {
        if (ScrollRectEnsureVisible* centring = it->Get()) {
            if (engine::ScrollRect* scroll = centring->scrollRect()) {
                return dynamic_cast<engine::RectTransform*>(scroll->GetTransform());
            }
        }
        break;
    }
    // No centring component: the list's own view, not an index past the end.
    engine::ScrollRect* scroll = _scrollView.Get();
    return scroll ? dynamic_cast<engine::RectTransform*>(scroll->GetTransform()) : nullptr;
}

namespace {

// Where the content's row or column layout puts its first cell: the occlusion places the others from
// it by the pitch, without a layout pass (the tiles of one page are made before any layout runs).
void PlaceFirstCell(engine::RectTransform* content, engine::RectTransform* cell, bool vertical) {
    // The pivot is the cell's centre, so half its size is added to the padding. A top padding of
    // 20 and a height of 200 give y = -120; a left padding of 16 and a width of 300 give x = 166.
    const engine::Vector2 size = cell->sizeDelta();
    if (vertical) {
        const auto* column = content->GetComponent<engine::VerticalLayoutGroup>();
        const float top = column ? static_cast<float>(column->padding().top) : 0.0f;
        cell->SetAnchorMin({0.5f, 1.0f});
        cell->SetAnchorMax({0.5f, 1.0f});
        cell->SetPivot({0.5f, 0.5f});
        cell->SetAnchoredPosition({0.0f, -(top + size.y * 0.5f)});
    } else {
        const auto* row = content->GetComponent<engine::HorizontalLayoutGroup>();
        const float left = row ? static_cast<float>(row->padding().left) : 0.0f;
        cell->SetAnchorMin({0.0f, 0.5f});
        cell->SetAnchorMax({0.0f, 0.5f});
        cell->SetPivot({0.5f, 0.5f});
        cell->SetAnchoredPosition({left + size.x * 0.5f, 0.0f});
    }
}

} // namespace

UIImageItem* UIImageList::CreateItem(const Entry& entry) {
    UI_ScrollRectOcclusion* occlusion = _scrollViewOcclusion.Get();
    const bool placeAfterLast = occlusion && Count() > 0;
    // Read before the new tile is made and added to the occlusion, so the slot is worked out from
    // the tiles already there.
    const engine::Vector2 slot = placeAfterLast ? occlusion->GetPosition() : engine::Vector2{};
    UIImageItem* cell = MakeCell();
    if (!cell) {
        return nullptr;
    }
    cell->SetImageListRectTransform(ImpressionViewport());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(cell->GetTransform()); rect && occlusion) {
        engine::ScrollRect* scroll = _scrollView.Get();
        // Run for later tiles too, because it also sets their anchors and pivot; the slot then
        // replaces only the position.
        PlaceFirstCell(scroll->content(), rect, scroll->vertical());
        if (placeAfterLast) {
            rect->SetAnchoredPosition(slot);
        }
    }
    cell->SetItem(_listType, _categoryId, entry);
    return cell;
}

void UIImageList::OnImageEnable(const OnUIImageEnableSignal& signal) {
    auto it = std::find(_keys.begin(), _keys.end(), signal.ImageId);
    if (it == _keys.end() || !_items.Find(signal.ImageId)) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(it - _keys.begin());
    // With 10 tiles, index 6 gives 9 < 10 and stops here, while indexes 7, 8 and 9 go on to load.
    const std::size_t count = Count();
    // One of the last three tiles showed: the next page. The cursor counts keys, not tiles, so keys
    // skipped for a missing record are never taken again.
    if (index + 1 + 2 < count || _nextKeyIndex >= _keys.size()) {
        return;
    }
    // The last page may be short: with 25 keys, a page size of 10 and the cursor at 20, the end is
    // 25, and later signals then stop at the cursor test above.
    const std::size_t end =
        std::min(_keys.size(), _nextKeyIndex + static_cast<std::size_t>(_countItemsPerPage));
    std::vector<std::string> page(_keys.begin() + static_cast<std::ptrdiff_t>(_nextKeyIndex),
                                  _keys.begin() + static_cast<std::ptrdiff_t>(end));
    _nextKeyIndex = end;
    CreateItems(page, false);
}

// The index counts keys, not tiles. Null comes back for a key whose page has not been reached and
// for one that has no tile.
engine::RectTransform* UIImageList::GetItem(std::size_t index) const {
    if (index >= _keys.size() || index >= _nextKeyIndex) {
        return nullptr;
    }
    UIImageItem* cell = FindItem(_keys[index]);
    return cell ? dynamic_cast<engine::RectTransform*>(cell->GetTransform()) : nullptr;
}

bool UIImageList::HoldsTile(const UIImageItem* tile) const {
    if (!tile) {
        return false;
    }
    // Compares the object as well as the id, since a tile in another list can show the same
    // picture.
    const UIImageItem* held = FindItem(tile->GetItemId());
    return held == tile;
}

void UIImageList::OnImageItemSelect(const OnUIImageItemSelectSignal& signal) {
    OnImageItemSelect(signal.ImageItem, signal.Texture, signal.Completed);
}

void UIImageList::OnImageItemSelect(UIImageItem* tile, std::shared_ptr<engine::Texture2D> texture,
                                    bool finished) {
    // The signal reaches every subscribed list; only the one holding this very tile goes on and
    // marks itself as the owner of the preview.
    if (!tile || tile->GetListType() != _listType || !HoldsTile(tile)) {
        return;
    }
    _previewActive = true;
    auto* tileRect = dynamic_cast<engine::RectTransform*>(tile->GetTransform());
    if (!_scrollRectEnsureVisible.empty()) {
        // Changes the tile's place among its siblings only; GetItem and paging go by _keys and are
        // not affected.
        tile->GetTransform()->SetAsLastSibling();
        if (UIWhiteBackgroundImage* backdrop = whiteBackground()) {
            backdrop->Activate(tile->GetTransform());
        }
        for (const auto& handle : _scrollRectEnsureVisible) {
            if (ScrollRectEnsureVisible* centring = handle.Get()) {
                centring->CenterOnItem(tileRect);
            }
        }
    }
    if (engine::SignalBus* bus = signalBus()) {
        bus->Fire(ShowSharingMenuWithImageSignal{finished ? SharingMenuStatus::CompleteImage
                                                          : SharingMenuStatus::AlreadyStarted,
                                                 std::move(texture), tile->GetImageRectTransform()});
    }
}

// The owning list skips its own canvas group tween, which relies on the selection having been
// handled before the zoom-in. The preview tweeners play in either case.
void UIImageList::OnSharingZoomin() {
    if (!_previewActive) {
        if (UICanvasAlphaTween* tween = _canvasGroupTweener.Get()) {
            tween->Play(true, coroutineManager());
        }
    }
    PreviewTweeners(true);
}

// Mirrors the zoom-in. The flag stays set here because OnSharingZoomoutFinished still needs it:
// cleared now, that handler would return early and the backdrop would not be reset.
void UIImageList::OnSharingZoomout() {
    if (_previewActive) {
        if (UIWhiteBackgroundImage* backdrop = whiteBackground()) {
            backdrop->Deactivate();
        }
        for (const auto& handle : _scrollRectEnsureVisible) {
            if (ScrollRectEnsureVisible* centring = handle.Get()) {
                centring->ResetPosition();
            }
        }
    } else if (UICanvasAlphaTween* tween = _canvasGroupTweener.Get()) {
        tween->Play(false, coroutineManager());
    }
    PreviewTweeners(false);
}

void UIImageList::PreviewTweeners(bool forward) {
    for (const auto& handle : _previewTweeners) {
        if (IUITweener* tween = handle.Get()) {
            tween->Play(forward, coroutineManager());
        }
    }
}

void UIImageList::OnSharingZoomoutFinished() {
    if (!_previewActive) {
        return;
    }
    if (UIWhiteBackgroundImage* backdrop = whiteBackground()) {
        backdrop->Reset();
    }
    _previewActive = false;
}

void UIImageList::OnDestroy() {
    _subscriptions.clear();
}
