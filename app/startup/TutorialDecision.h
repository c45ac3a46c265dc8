#pragma once

// Where the start-up goes once everything is loaded: the main menu, or straight into the tutorial picture.
enum class StartupDestination { MainMenu, TutorialPicture };

// Applies the start-up's tutorial rule to the stored counter (changed in place, saved later with the user
// record). A new user record starts at 0 and is lifted to 1, so only a stored negative counter with no
// picture in progress can open the tutorial picture, and then only when the configs flag allows it.
StartupDestination DecideStartupDestination(int& tutorialComplete, bool hasPictureInProgress,
                                            bool openTutorialFlag);
