/*
 * Registers the signal types on the container it is given, holding no state of its own.
 */
#include "gallery/lists/GalleryListsInstaller.h"

#include "colouring/signals/ViewerSignals.h"
#include "engine/di/Container.h"
#include "gallery/lists/GallerySignals.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/scroll/ScrollSignals.h"

// Including a signal's header declares nothing to the container, so a signal added for tiles or
// lists needs its own line here. HideCompletedToggleSignal sits in GallerySignals.h but is not
// declared by this call, so a scene using it has to get it declared elsewhere.
void DeclareGalleryListSignals(engine::Container& container) {
    container.DeclareSignal<OnUIImageEnableSignal>();
    container.DeclareSignal<OnUIImageListEndDragSignal>();
    container.DeclareSignal<OnUIImageListStartDragSignal>();
    container.DeclareSignal<OnUIImageItemSelectSignal>();
    container.DeclareSignal<OnEndGameZoomSignal>();
    container.DeclareSignal<OnSharingZoominFinishedSignal>();
    container.DeclareSignal<OnSharingZoomoutFinishedSignal>();
    container.DeclareSignal<OnSharingZoominSignal>();
    container.DeclareSignal<OnSharingZoomoutSignal>();
    container.DeclareSignal<ShowSharingMenuWithImageSignal>();
    container.DeclareSignal<ContinueColoringImageSignal>();
    container.DeclareSignal<OnUIImageLoadImageSignal>();
    container.DeclareSignal<ShowSharingMenuSignal>();
    container.DeclareSignal<OnChangeHardModeSignal>();
    container.DeclareSignal<OnChooseImage>();
}
