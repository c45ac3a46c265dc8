/*
 * Calls each service's own reset in turn, through its shared instance or a static function. There
 * is no lock around the whole sequence, so a thread that uses the services meanwhile can see some
 * already reset and others not yet. What is dropped is decided inside each service; a new service
 * belonging to this group needs its own line here.
 */
#include "engine/services/ServicesReset.h"

#include "engine/services/AdMediationService.h"
#include "engine/services/AppAnalyticsService.h"
#include "engine/services/AppPlatformService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/GalleryService.h"
#include "engine/services/NativeAlertService.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/NotificationScheduler.h"
#include "engine/services/PushMessagingService.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ShareSheetService.h"
#include "engine/services/SocialSdkService.h"
#include "engine/services/UrlOpener.h"

namespace engine {

void ResetServicesState() {
    NativeBridge::ResetToDefaults();
    NativeAlertService::Shared().Reset();
    UrlOpener::ResetToDefaults();
    AdMediationService::Shared().Reset();
    SocialSdkService::Shared().Reset();
    AppAnalyticsService::Shared().Reset();
    AttributionService::Shared().Reset();
    PushMessagingService::Shared().Reset();
    RemoteConfigService::Shared().Reset();
    AppPlatformService::Shared().Reset();
    GalleryService::Shared().Reset();
    ShareSheetService::Shared().Reset();
    NotificationScheduler::Shared().Reset();
}

} // namespace engine
