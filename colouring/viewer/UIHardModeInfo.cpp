#include "colouring/viewer/UIHardModeInfo.h"

#include "engine/base/Log.h"

void UIHardModeInfo::Open(std::function<void()> callback) {
    ++_openCount;
    engine::Log::Info("[UIHardModeInfo] the hard-mode window is not built yet; closing at once");
    if (callback) {
        callback();
    }
}
