/*
 * Makes the attribution forwarding and the analytics hub resolvable from the container, reusing a
 * hub that is already live so that installing again in the same run creates no second one.
 */
#include "ads_analytics/AnalyticsInstaller.h"

#include "ads_analytics/AdjustAnalytics.h"
#include "ads_analytics/AnalyticsManager.h"
#include "engine/di/Container.h"

void AnalyticsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<AdjustAnalytics>().FromInstance(AdjustAnalytics::Shared()).AsSingle().NonLazy();
    if (AnalyticsManager* live = AnalyticsManager::LiveInstance()) {
        container.Bind<AnalyticsManager>().FromInstance(live).AsSingle().NonLazy();
    } else {
        container.Bind<AnalyticsManager>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
    }
}
