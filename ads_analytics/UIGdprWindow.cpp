#include "ads_analytics/UIGdprWindow.h"

#include "ads_analytics/AnalyticsManager.h"
#include "engine/scene/GameObject.h"

void UIGdprWindow::Start() {
    AnalyticsManager::LogEvent("app_gdpr1_shown", {}, true);
}

void UIGdprWindow::Show() {
    GetGameObject()->SetActive(true);
}

void UIGdprWindow::OnAccept() {
    AnalyticsManager::LogOnboardingGDPRAccept();
    _onGdprWindowAccept.Invoke();
    Close();
}

void UIGdprWindow::Close() {
    GetGameObject()->SetActive(false);
}
