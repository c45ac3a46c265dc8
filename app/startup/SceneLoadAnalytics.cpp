/*
 * Forwards scene names unchanged to AnalyticsManager, through one object built on the first
 * Instance call.
 */
#include "app/startup/SceneLoadAnalytics.h"

#include "ads_analytics/AnalyticsManager.h"

SceneLoadAnalytics& SceneLoadAnalytics::Instance() {
    static SceneLoadAnalytics instance;
    return instance;
}

void SceneLoadAnalytics::LogLoadScene(const std::string& sceneName) {
    AnalyticsManager::LogLoadScene(sceneName);
}
