/*
 * Passes each vibration request on to VibroWrapper when its setting is on. Construct has to come
 * first: until it has stored the settings' owner, both methods do nothing.
 */
#include "gallery/vibration/VibroManager.h"

#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "gallery/vibration/VibroWrapper.h"

void VibroManager::Construct(engine::Container& container) {
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
}

void VibroManager::PlayVibroLight() {
    if (_runtimeGameConfig && _runtimeGameConfig->Settings().VibrationRight) {
        VibroWrapper::PlayVibroLight();
    }
}

void VibroManager::PlayVibroHeavy() {
    if (_runtimeGameConfig && _runtimeGameConfig->Settings().VibrationWrong) {
        VibroWrapper::PlayVibroHeavy();
    }
}
