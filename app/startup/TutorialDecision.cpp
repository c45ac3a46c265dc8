/*
 * Raises a counter of 0 or less by one, and again if still not positive with no picture: -1 passes
 * 0, ends at 1 and may open the tutorial.
 */
#include "app/startup/TutorialDecision.h"

StartupDestination DecideStartupDestination(int& tutorialComplete, bool hasPictureInProgress,
                                            bool openTutorialFlag) {
    if (tutorialComplete <= 0) {
        ++tutorialComplete;
    }
    if (tutorialComplete <= 0 && !hasPictureInProgress) {
        ++tutorialComplete;
        if (openTutorialFlag) {
            return StartupDestination::TutorialPicture;
        }
    }
    return StartupDestination::MainMenu;
}
