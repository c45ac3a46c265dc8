/*
 * Passes the ad policy's question and its music requests on to static calls, and keeps no state of
 * its own.
 */
#include "app/startup/AdsEnvironment.h"

#include "colouring/tutorial/TutorialManager.h"
#include "gallery/sound/AudioManager.h"

bool AdsEnvironment::IsTutorialRunning() const {
    return TutorialManager::Activate();
}

void AdsEnvironment::PauseMusic() {
    AudioManager::Pause();
}

void AdsEnvironment::ResumeMusic() {
    AudioManager::UnPause();
}
