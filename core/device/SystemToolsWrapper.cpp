/*
 * Forwards both calls to the same plug-in class; the request hands nothing back, so a caller has
 * to check again afterwards to learn the outcome.
 */
#include "core/device/SystemToolsWrapper.h"

#include "engine/services/NativeBridge.h"

bool SystemToolsWrapper::CheckWritePermission() {
    return engine::NativeBridge::CallStaticBool(engine::NativeBridge::PermissionsClass,
                                                engine::NativeBridge::CheckWritePermissionMethod)
        .value_or(false);
}

void SystemToolsWrapper::RequestWritePermission() {
    engine::NativeBridge::CallStatic(engine::NativeBridge::PermissionsClass,
                                     engine::NativeBridge::RequestWritePermissionMethod);
}
