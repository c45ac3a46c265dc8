/*
 * Builds the result menu and its rate dialog on a canvas and passes loaded previews from the
 * signal bus to the menu. Build comes first and fills the handles, Bind then registers what exists
 * with the container, and Construct subscribes to the bus.
 */
#include "gallery/imagelist/ListSharingMenu.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gallery/lists/GallerySignals.h"
#include "gallery/sharing/SharingMenuBuilder.h"

ListSharingMenu* ListSharingMenu::Build(engine::RectTransform* canvas) {
    const SharingScreen screen = BuildSharingScreen(canvas);
    auto* relay = canvas->GetGameObject()->AddComponent<ListSharingMenu>();
    relay->_menu = screen.menu;
    relay->_rateDialog = screen.rateDialog;
    return relay;
}

void ListSharingMenu::Bind(engine::Container& container) {
    // A missing menu or dialog is skipped, but the relay is queued in either case.
    if (UISharingMenu* menu = _menu.Get()) {
        container.Bind<UISharingMenu>().FromInstance(menu).As<ISceneLoaderSharingMenu>().AsSingle();
    }
    if (UIRateDialog* dialog = _rateDialog.Get()) {
        container.QueueForInject(dialog);
    }
    container.QueueForInject(this);
}

void ListSharingMenu::Construct(engine::Container& container) {
    auto* bus = container.Resolve<engine::SignalBus>();
    if (bus == nullptr) {
        return;
    }
    // The subscription is held in a member, and the menu is looked up again for each signal, so a
    // signal arriving without a menu does nothing.
    _imageLoaded =
        bus->Subscribe<OnUIImageLoadImageSignal>(this, [this](const OnUIImageLoadImageSignal& signal) {
            if (UISharingMenu* menu = _menu.Get()) {
                menu->OnUIImageLoadImage(signal.Texture);
            }
        });
}
