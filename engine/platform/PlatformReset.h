#pragma once

namespace engine {

// Puts every platform-wide static back to its start-up state: Application (paths, overrides, quit state
// and hooks, URL handler), Screen, Input, SystemInfo overrides, the preference store (unsaved changes
// dropped; the next access reads the file of the then current persistentDataPath()) and the main-thread
// queue. The culture and the shared worker pool are left alone. For test harnesses.
void ResetPlatformState();

} // namespace engine
