#pragma once

#include "core/enums/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class CoroutineManager;

// A gallery list: a scroll view whose cells are copies of one template cell. The list announces the
// start and end of its drags (its cells hold back decoding while it moves) and registers its cells
// with the scroll occlusion. Lists copied from a template row reach the services through it, as cells
// do (SetTemplate, else the class-wide first list, a weak handle).
class IUIImageLoadingList : public engine::Component {
public:
    // CoroutineManager, SignalBus (the template's).
    virtual void Construct(engine::Container& container);

    void SetTemplate(IUIImageLoadingList* templateList) {
        _template = templateList;
        _isCopy = true;
    }
    IUIImageLoadingList* templateList() const;
    static IUIImageLoadingList* instance() { return _instance.Get(); }

    CoroutineManager* coroutineManager() const;
    engine::SignalBus* signalBus() const;

    GameEnums::ImageListMode listType() const { return _listType; }
    // A list without a scroll view does nothing.
    bool isFakeItem() const;

    // --- Configuration (before the object wakes) ---
    void SetScrollView(engine::ScrollRect* scrollView) { _scrollView = scrollView; }
    void SetScrollViewOcclusion(UI_ScrollRectOcclusion* occlusion) { _scrollViewOcclusion = occlusion; }
    void SetListType(GameEnums::ImageListMode listType) { _listType = listType; }
    engine::ScrollRect* scrollView() const { return _scrollView.Get(); }
    UI_ScrollRectOcclusion* scrollViewOcclusion() const { return _scrollViewOcclusion.Get(); }

protected:
    void Awake() override;

    engine::Ref<engine::ScrollRect> _scrollView;
    engine::Ref<UI_ScrollRectOcclusion> _scrollViewOcclusion;
    GameEnums::ImageListMode _listType{};

    // Injected (template only).
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::SignalBus* _signalBus = nullptr;

private:
    static inline engine::Ref<IUIImageLoadingList> _instance;
    engine::Ref<IUIImageLoadingList> _template;
    bool _isCopy = false;
};
