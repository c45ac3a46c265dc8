#pragma once

#include "core/backkey/UIPressBackToAction.h"

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class IMusicMenu;
class ISharingMenu;
class UIViewerMenu;

// The colouring screen's back when the back-key stack holds nothing: an open music menu closes, else an
// open result menu closes (keeping its back entry, which the key already took), else the screen saves
// and leaves through the viewer menu's one way out.
class UISaveBeforeBackButton : public UIPressBackToAction {
public:
    // The signal bus; the viewer menu and the music and sharing menus (IMusicMenu, ISharingMenu) are
    // optional.
    void Construct(engine::Container& container);

protected:
    void OnClick() override;

private:
    IMusicMenu* _musicMenu = nullptr;
    ISharingMenu* _sharingMenu = nullptr;
    UIViewerMenu* _viewerMenu = nullptr;
    engine::SignalBus* _signalBus = nullptr;
};
