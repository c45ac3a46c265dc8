#pragma once

#include "core/config/GameConfigLoader.h"
#include "core/content/DatabaseManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/firebase/FirebaseManager.h"
#include "core/firebase/RemoteConfigManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/AppLifecycleManager.h"
#include "engine/services/AdMediationService.h"
#include "gallery/UISplashScreen.h"

// The game's run-wide objects back to a fresh run's state, so runs of the game in one process (tests,
// benches) do not see each other.
inline void ResetGameRunState() {
    RuntimeGameConfig::Instance().ResetForTests();
    RemoteConfigManager::Instance().ResetForTests();
    FirebaseManager::Instance().ResetForTests();
    SceneLoader::Instance().ResetForTests();
    AppLifecycleManager::ResetForTests();
    UISplashScreen::ResetForTests();
    DatabaseManager::Status = GameEnums::DatabaseStatus::None;
    DebugModeManager::SetDebug(false);
    GameConfigLoader::ResetShared();
    engine::AdMediationService::Shared().Reset();
}
