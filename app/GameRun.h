#pragma once

#include "app/CommandLine.h"

#include <string>

// Runs the game from the start scene to the end and returns the process's exit code. It opens the SDL
// window unless --headless is given or there is no display (then it says so and runs headless: the run
// ends once the start-up has opened its first scene, or with --picture once that picture is ready to
// colour). The window runs until it is closed or the
// --frames/--seconds limit is reached.
int RunGame(const CommandLineOptions& options, const std::string& startScene);
