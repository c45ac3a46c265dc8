/*
 * Builds the strip of palette items from a list of symbols and plays its position tween when the
 * palette is rebuilt and when the picture completes. SetSymbols passes the symbols to a coroutine
 * that clears the old items, makes new ones through the factory and re-initialises the occlusion
 * helper a frame later. Construct has to run before Awake, because the completion signal is
 * subscribed only if the bus is already there.
 */
#include "colouring/palette/UISymbolsPanel.h"

#include "colouring/palette/UISymbolItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"

#include <utility>

void UISymbolsPanel::Construct(engine::Container& container) {
    _coroutineManager = container.Resolve<CoroutineManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
}

void UISymbolsPanel::Awake() {
    if (_signalBus) {
        _completeImageSubscription =
            _signalBus->Subscribe<CompleteImageSignal>(this, [this] { OnCompleteImage(); });
    }
}

void UISymbolsPanel::Start() {
    StartTask(StartCoroutine());
}

engine::Task UISymbolsPanel::StartCoroutine() {
    // Outside the tutorial neither scroll rect is touched.
    if (!TutorialManager::Activate()) {
        co_return;
    }
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetNormalizedPosition({0.0f, 0.0f});
    }
    if (engine::ScrollRect* block = _blockScrollRect.Get()) {
        block->SetEnabled(true);
    }
}

// Each call refills one shared vector, so a later call invalidates iterators taken from an earlier
// result. Dead items are skipped, so a position here can differ from the index an item was given.
const std::vector<UISymbolItem*>& UISymbolsPanel::symbolItems() const {
    _symbolItemPointers.clear();
    for (const engine::Ref<UISymbolItem>& item : _symbolItems) {
        if (UISymbolItem* live = item.Get()) {
            _symbolItemPointers.push_back(live);
        }
    }
    return _symbolItemPointers;
}

void UISymbolsPanel::SetSymbols(const std::vector<LayerSymbolItem*>& symbols) {
    // Handles let the coroutine notice a symbol destroyed before its turn, and owning the vector
    // frees the caller from keeping its own alive.
    std::vector<engine::Ref<LayerSymbolItem>> handles(symbols.begin(), symbols.end());
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        runner->StartTask(SetSymbolsCoroutine(std::move(handles)));
    } else if (GetGameObject()->activeInHierarchy()) {
        StartTask(SetSymbolsCoroutine(std::move(handles)));
    } else {
        engine::Log::Warning(
            "[UISymbolsPanel] No runner and the panel is inactive: the palette is not built");
    }
}

engine::Task UISymbolsPanel::SetSymbolsCoroutine(std::vector<engine::Ref<LayerSymbolItem>> symbols) {
    // The task may run on the manager rather than on this panel, so it can resume after the panel
    // is gone.
    engine::Ref<UISymbolsPanel> self(this);
    if (UI_ScrollRectOcclusion* occlusion = _scrollRectOcclusion.Get()) {
        occlusion->ClearItems();
        occlusion->SetStatusGridComponents(true);
    }
    for (const engine::Ref<UISymbolItem>& item : _symbolItems) {
        if (UISymbolItem* old = item.Get()) {
            // Out of the layout and off the signals now; the object goes at the end of the frame.
            old->GetGameObject()->SetActive(false);
            engine::Object::Destroy(old->GetGameObject());
        }
    }
    // The old objects still exist until the end of the frame; dropping their handles now keeps
    // symbolItems() from returning them.
    _symbolItems.clear();

    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content || !_symbolItemFactory) {
        if (!symbols.empty()) {
            engine::Log::Error("[UISymbolsPanel] No content or item template: the palette stays empty");
        }
    } else {
        const bool hardMode = _runtimeGameConfig != nullptr && _runtimeGameConfig->HardMode();
        // Counts items made, not positions in the input: for live, destroyed, live the two items
        // get 0 and 1, leaving no gap.
        int index = 0;
        for (const engine::Ref<LayerSymbolItem>& handle : symbols) {
            LayerSymbolItem* symbol = handle.Get();
            if (!symbol) {
                continue;
            }
            UISymbolItem* item = _symbolItemFactory(content);
            if (!item) {
                engine::Log::Error("[UISymbolsPanel] The item template made nothing");
                break;
            }
            // The factory returns an inactive item, so its symbol, index and mode are all in place
            // before it is activated.
            item->SetSymbol(symbol, index);
            item->HardMode = hardMode;
            item->GetGameObject()->SetActive(true);
            _symbolItems.emplace_back(item);
            ++index;
        }
    }
    if (UIRectTransformTweenPositition* tween = _positionTweener.Get()) {
        tween->Play(false, _coroutineManager.Get());
    }
    // The wait lets the old objects, destroyed at the end of the frame, disappear before the
    // occlusion helper is set up again.
    if (_scrollRectOcclusion) {
        co_await engine::NextFrame{};
        // Must come before any member is read after the wait.
        if (!self) {
            co_return;
        }
        if (UI_ScrollRectOcclusion* occlusion = _scrollRectOcclusion.Get()) {
            occlusion->ReInit();
        }
    }
}

void UISymbolsPanel::OnCompleteImage() {
    if (UIRectTransformTweenPositition* tween = _positionTweener.Get()) {
        tween->Play(true, _coroutineManager.Get());
    }
}
