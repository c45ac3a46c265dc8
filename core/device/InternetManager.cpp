/*
 * Asks the platform on every call and compares with NotReachable alone, so carrier data and a
 * local network both pass.
 */
#include "core/device/InternetManager.h"

#include "engine/platform/Application.h"

InternetManager& InternetManager::Instance() {
    static InternetManager instance;
    return instance;
}

bool InternetManager::CheckInternetConnection() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
