/*
 * Handles a back press by trying its targets in a fixed order and stopping at the first that
 * applies, so a press that closes a menu does not also leave the screen.
 */
#include "colouring/viewer/UISaveBeforeBackButton.h"

#include "colouring/signals/ViewerSignals.h"
#include "colouring/viewer/UIViewerMenu.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "gallery/IScreenMenus.h"

void UISaveBeforeBackButton::Construct(engine::Container& container) {
    UIPressBackToAction::Construct(container);
    _musicMenu = container.TryResolve<IMusicMenu>();
    _sharingMenu = container.TryResolve<ISharingMenu>();
    _viewerMenu = container.TryResolve<UIViewerMenu>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

void UISaveBeforeBackButton::OnClick() {
    if (_musicMenu && _musicMenu->HasClose()) {
        _musicMenu->Close();
        return;
    }
    if (_sharingMenu && _sharingMenu->IsOpenPage()) {
        _sharingMenu->Close(false);
        return;
    }
    if (_viewerMenu) {
        // One way out, which refuses a second leave while the first save runs.
        _viewerMenu->SaveBeforeBack();
        return;
    }
    // Without a viewer menu the save is requested here, and EndViewerSignal follows once the save
    // calls back. The callback captures the bus rather than this button, so it does not need the
    // button to be alive.
    if (engine::SignalBus* bus = _signalBus) {
        bus->Fire(SaveDataSignal{[bus] { bus->Fire(EndViewerSignal{}); }, true});
    }
}
