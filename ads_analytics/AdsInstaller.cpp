/*
 * Binds one AdsManager under both ad interfaces and declares the ad signals. The template is
 * registered first because the second branch creates from it by name. A live instance is reused so
 * that its timers, flags and wrapper subscriptions carry on.
 */
#include "ads_analytics/AdsInstaller.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AdsSignals.h"
#include "engine/di/Container.h"

void AdsInstaller::InstallBindings(engine::Container& container) {
    AdsManager::RegisterTemplate();
    if (AdsManager* live = AdsManager::Instance()) {
        container.Bind<AdsManager>()
            .FromInstance(live)
            .As<ISceneLoaderAds, IBannerAds>()
            .AsSingle()
            .NonLazy();
    } else {
        container.Bind<AdsManager>()
            .FromTemplate(AdsManager::PrefabName)
            .As<ISceneLoaderAds, IBannerAds>()
            .AsSingle()
            .NonLazy();
    }
    container.DeclareSignal<AdsBannerViewSignal>();
    container.DeclareSignal<OnInterstitialClosedSignal>();
    container.DeclareSignal<OnRewardedVideoLoadedSignal>();
    container.DeclareSignal<OnRewardedVideoShowSignal>();
}
