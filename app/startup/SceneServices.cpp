/*
 * Appends the same five installers to whichever context is passed, in a fixed order. It keeps no
 * record of earlier calls, so calling it once per context is up to the caller.
 */
#include "app/startup/SceneServices.h"

#include "ads_analytics/AnalyticsInstaller.h"
#include "app/startup/FirebaseInstaller.h"
#include "app/startup/GlobalInstaller.h"
#include "core/files/FileManagerInstaller.h"
#include "engine/di/SceneContext.h"
#include "gallery/sound/AudioInstaller.h"

void InstallSceneServices(engine::SceneContext& context) {
    context.AddInstaller<GlobalInstaller>();
    context.AddInstaller<FirebaseInstaller>();
    context.AddInstaller<AnalyticsInstaller>();
    context.AddInstaller<FileManagerInstaller>();
    context.AddInstaller<AudioInstaller>();
}
