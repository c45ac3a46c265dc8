#pragma once

#include "app/CommandLine.h"

#include <memory>
#include <string>

class GameConfig;

// What the game sets up before its first frame, shared by main and the app's in-process tests.
struct GameSetup {
    std::shared_ptr<GameConfig> gameConfig;
    std::string startScene;
};

// Folders (data from --data, resources and packaged content from the build), debug mode, the URL
// opener, the project context with the run's configuration, every scene, and the --picture redirect.
GameSetup SetUpGame(const CommandLineOptions& options);

// The packaged content folder: the build's assembled one (committed tables plus the demo pictures the
// picture builder made) when it exists, else the source tree's tables alone (no pictures).
std::string PackagedContentFolder();
