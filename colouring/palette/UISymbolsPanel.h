#pragma once

#include "colouring/palette/UISymbolItem.h"
#include "colouring/picture/ISymbolsPanel.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/ScrollRect.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"

#include <functional>
#include <vector>

namespace engine {
class Container;
class SignalBus;
class Transform;
} // namespace engine
class RuntimeGameConfig;

// The strip of palette items under the picture: one item per colour, rebuilt from the picture's
// palette, sliding away when the picture is complete.
class UISymbolsPanel : public engine::Component, public ISymbolsPanel {
public:
    // Builds a fresh, inactive copy of the template item under `parent` (the engine has no deep copy
    // of components, so the look of an item is a factory).
    using SymbolItemFactory = std::function<UISymbolItem*(engine::Transform* parent)>;

    // CoroutineManager, SignalBus, RuntimeGameConfig.
    void Construct(engine::Container& container);

    // Rebuilds the items on the runner: the previous ones are destroyed first.
    void SetSymbols(const std::vector<LayerSymbolItem*>& symbols) override;
    engine::Task SetSymbolsCoroutine(std::vector<engine::Ref<LayerSymbolItem>> symbols);
    void OnCompleteImage();

    // The items of the last build that are still alive, in palette order.
    const std::vector<UISymbolItem*>& symbolItems() const;

    // Configuration (set before the object wakes).
    void SetScrollRect(engine::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    void SetBaseSymbolItem(UISymbolItem* item) { _baseSymbolItem = item; }
    void SetSymbolItemFactory(SymbolItemFactory factory) { _symbolItemFactory = std::move(factory); }
    void SetBlockScrollRect(engine::ScrollRect* scrollRect) { _blockScrollRect = scrollRect; }
    void SetScrollRectOcclusion(UI_ScrollRectOcclusion* occlusion) { _scrollRectOcclusion = occlusion; }
    void SetScrollRectEnsureVisible(ScrollRectEnsureVisible* ensureVisible) {
        _scrollRectEnsureVisible = ensureVisible;
    }
    void SetPositionTweener(UIRectTransformTweenPositition* tweener) { _positionTweener = tweener; }

    engine::ScrollRect* scrollRect() const { return _scrollRect.Get(); }
    UISymbolItem* baseSymbolItem() const { return _baseSymbolItem.Get(); }
    engine::ScrollRect* blockScrollRect() const { return _blockScrollRect.Get(); }
    UI_ScrollRectOcclusion* scrollRectOcclusion() const { return _scrollRectOcclusion.Get(); }
    ScrollRectEnsureVisible* scrollRectEnsureVisible() const { return _scrollRectEnsureVisible.Get(); }
    UIRectTransformTweenPositition* positionTweener() const { return _positionTweener.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task StartCoroutine();

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<UISymbolItem> _baseSymbolItem;
    SymbolItemFactory _symbolItemFactory;
    engine::Ref<engine::ScrollRect> _blockScrollRect;
    engine::Ref<UI_ScrollRectOcclusion> _scrollRectOcclusion;
    engine::Ref<ScrollRectEnsureVisible> _scrollRectEnsureVisible;
    engine::Ref<UIRectTransformTweenPositition> _positionTweener;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::SignalBus* _signalBus = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    std::vector<engine::Ref<UISymbolItem>> _symbolItems;
    // The live items of _symbolItems, for readers that want plain pointers.
    mutable std::vector<UISymbolItem*> _symbolItemPointers;

    engine::SignalSubscription _completeImageSubscription;
};
