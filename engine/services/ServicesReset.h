#pragma once

namespace engine {

// Puts the OS stand-ins back to their desktop defaults and forgets what they recorded (NativeBridge,
// UrlOpener). The journal file switch is left as it is. For test harnesses.
void ResetServicesState();

} // namespace engine
