#include "engine/services/ServicesReset.h"

#include "engine/services/AdMediationService.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/UrlOpener.h"

namespace engine {

void ResetServicesState() {
    NativeBridge::ResetToDefaults();
    UrlOpener::ResetToDefaults();
    AdMediationService::Shared().Reset();
}

} // namespace engine
