/*
 * Runs the resets one after another; the preference store goes first, so its quit hook is
 * unsubscribed before Application itself is reset.
 */
#include "engine/platform/PlatformReset.h"

#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

namespace engine {

void ResetPlatformState() {
    PlayerPrefs::ResetToDefaults();
    MainThreadDispatcher::Clear();
    Application::ResetToDefaults();
    Clipboard::Reset();
    Screen::ResetToDefaults();
    SystemInfo::ResetToDefaults();
}

} // namespace engine
