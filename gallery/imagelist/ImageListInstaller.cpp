#include "gallery/imagelist/ImageListInstaller.h"

#include "colouring/signals/ViewerSignals.h"
#include "core/device/ScreenManager.h"
#include "engine/di/Container.h"
#include "gallery/lists/GalleryListsInstaller.h"

void ImageListInstaller::InstallBindings(engine::Container& container) {
    container.Bind<ScreenManager>().AsSingle().NonLazy();
    DeclareGalleryListSignals(container);
    // The colouring screen's end-of-game zoom, which the result menu over the lists also plays.
    container.DeclareSignal<OnEndGameZoomSignal>();
}
