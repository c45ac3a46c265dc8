/*
 * Binds the remote-configuration and analytics managers as the instances that exist once per run,
 * together with the table client and the two signals of this group.
 */
#include "app/startup/FirebaseInstaller.h"

#include "core/content/DatabaseManager.h"
#include "core/firebase/FirebaseManager.h"
#include "core/firebase/FirebaseSignals.h"
#include "core/firebase/RemoteConfigManager.h"
#include "engine/di/Container.h"

void FirebaseInstaller::InstallBindings(engine::Container& container) {
    container.Bind<RemoteConfigManager>().FromInstance(&RemoteConfigManager::Instance()).AsSingle().NonLazy();
    container.Bind<FirebaseManager>().FromInstance(&FirebaseManager::Instance()).AsSingle().NonLazy();
    // No instance is given here, unlike the two above, so the container makes this one.
    container.Bind<DatabaseManager>().AsSingle().NonLazy();
    container.DeclareSignal<FirebaseInitializeSignal>();
    container.DeclareSignal<FetchComplite>();
}
