/*
 * Resolves a list's services: the template keeps the injected pointers, and copies read them
 * through it on every call.
 */
#include "gallery/lists/IUIImageLoadingList.h"

#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/ScrollRect.h"

void IUIImageLoadingList::Construct(engine::Container& container) {
    _coroutineManager = container.Resolve<CoroutineManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

void IUIImageLoadingList::Awake() {
    // A copy must be marked by SetTemplate before it wakes, or it could register itself as the
    // class-wide list.
    if (!_isCopy && !_instance) {
        _instance = this;
    }
}

IUIImageLoadingList* IUIImageLoadingList::templateList() const {
    if (!_isCopy) {
        return const_cast<IUIImageLoadingList*>(this);
    }
    // Null once the template is destroyed, and the copy's services then read as null too.
    return _template.Get();
}

CoroutineManager* IUIImageLoadingList::coroutineManager() const {
    const IUIImageLoadingList* list = templateList();
    return list ? list->_coroutineManager.Get() : nullptr;
}

engine::SignalBus* IUIImageLoadingList::signalBus() const {
    const IUIImageLoadingList* list = templateList();
    return list ? list->_signalBus : nullptr;
}

bool IUIImageLoadingList::isFakeItem() const {
    return !_scrollView;
}
