#pragma once

#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "gallery/sharing/UIRateDialog.h"
#include "gallery/sharing/UISharingMenu.h"

namespace engine {
class Container;
class RectTransform;
} // namespace engine

// The result menu of a gallery screen: it opens over a started tile (its preview, the continue and
// restart buttons, export). The tiles fire their full preview's arrival, which the menu exports once it
// is there; this component carries it to the menu.
class ListSharingMenu : public engine::Component {
public:
    void Construct(engine::Container& container);

    UISharingMenu* menu() const { return _menu.Get(); }
    UIRateDialog* rateDialog() const { return _rateDialog.Get(); }

    // Binds the menu (also as what the scene loader closes before the colouring screen opens) and the
    // rate dialog, and queues this relay.
    void Bind(engine::Container& container);

    // The menu and its rate dialog over `canvas`, with the relay beside them.
    static ListSharingMenu* Build(engine::RectTransform* canvas);

private:
    engine::Ref<UISharingMenu> _menu;
    engine::Ref<UIRateDialog> _rateDialog;
    engine::SignalSubscription _imageLoaded;
};
