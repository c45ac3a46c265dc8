/*
 * Fills a container with the services that scenes and the start-up resolve from it. The signal bus
 * is set up first, ahead of the signal declared on it, and the ad bindings come last, once the
 * environment they look at is bound. Since this runs again for each context, objects meant to
 * exist once are bound from their existing instance.
 */
#include "app/startup/GlobalInstaller.h"

#include "ads_analytics/AdsInstaller.h"
#include "app/startup/AdsEnvironment.h"
#include "app/startup/SceneLoadAnalytics.h"
#include "core/backkey/BackButtonManager.h"
#include "core/config/GameConfig.h"
#include "core/device/InternetManager.h"
#include "core/firebase/FirebaseSignals.h"
#include "core/fonts/FontsManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/AppLifecycleManager.h"
#include "core/wiring/CoroutineManager.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/di/Container.h"
#include "gallery/NativePopupManager.h"
#include "gallery/UISplashScreen.h"

void GlobalInstaller::InstallBindings(engine::Container& container) {
    container.BindSignalBus();
    container.Bind<AppLifecycleManager>().FromInstance(AppLifecycleManager::Instance()).AsSingle().NonLazy();
    // A new component on its own object for each installation. InitializeManager runs its start-up
    // sequence on the one from its context.
    container.Bind<CoroutineManager>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
    container.Bind<GlobalCoroutineManager>()
        .FromInstance(GlobalCoroutineManager::Instance())
        .AsSingle()
        .NonLazy();
    // The scene loader's view of the analytics hub, which sits above it.
    container.Bind<SceneLoadAnalytics>()
        .FromInstance(&SceneLoadAnalytics::Instance())
        .As<ISceneLoadAnalytics>()
        .AsSingle();
    container.Bind<SceneLoader>().FromInstance(&SceneLoader::Instance()).AsSingle();
    container.Bind<NativePopupManager>().AsSingle();
    container.Bind<BackButtonManager>().AsSingle();
    container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance()).AsSingle().NonLazy();
    // The splash screen is made once and then reused: while an instance exists, later
    // installations bind that one instead of building a second from the template. Both branches
    // bind the class and ISplashScreen, so code that resolves either works the same way.
    if (UISplashScreen* splash = UISplashScreen::Instance()) {
        container.Bind<UISplashScreen>().FromInstance(splash).As<ISplashScreen>().AsSingle();
    } else {
        const char* name =
            GameConfig::IsCelebration() ? UISplashScreen::PrefabCelebrationName : UISplashScreen::PrefabName;
        container.Bind<UISplashScreen>().FromTemplate(name).As<ISplashScreen>().AsSingle().NonLazy();
    }
    container.Bind<InternetManager>().FromInstance(&InternetManager::Instance()).AsSingle();
    container.DeclareSignal<DynamicLinkReceviedSignal>();
    container.Bind<FontsManager>().FromInstance(&FontsManager::Instance()).AsSingle();
    // A function-local static, because the container gets a bare pointer: the object has to
    // outlive every container it is bound in, and repeated installations share it.
    static AdsEnvironment adsEnvironment;
    container.Bind<IAdsEnvironment>().FromInstance(&adsEnvironment).AsSingle();
    // Run directly on this container, so its bindings join the ones above.
    AdsInstaller().InstallBindings(container);
}
