#pragma once

namespace engine {

// Puts the OS and SDK stand-ins back to their defaults and forgets what they recorded, cancelling
// answers still on their way. The journal file switch is left as it is. For test harnesses.
void ResetServicesState();

} // namespace engine
