/*
 * Binds the video recorder as an eagerly created single instance, and OfferWindowServices as a
 * single instance under its interface.
 */
#include "gallery/sharing/SharingInstaller.h"

#include "engine/di/Container.h"
#include "gallery/sharing/OfferWindowServices.h"
#include "gallery/sharing/VideoRecorder.h"

void SharingInstaller::InstallBindings(engine::Container& container) {
    container.Bind<VideoRecorder>().AsSingle().NonLazy();
    container.Bind<OfferWindowServices>().AsSingle().As<IOfferWindowServices>();
}
