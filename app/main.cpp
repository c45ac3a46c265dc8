/*
 * Takes the process from its arguments to its exit code: parse, set up, check the data folder,
 * run. It returns 2 for a bad command line, 0 after printing the help, 3 for an unusable data
 * folder, and otherwise what RunGame returns.
 */
#include "app/CommandLine.h"
#include "app/DataFolderCheck.h"
#include "app/GameRun.h"
#include "app/GameSetup.h"
#include "engine/platform/Application.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLineResult parsed = ParseCommandLine(arguments);
    // Tested before the help option, so a command line with an error ends with 2 even if it also
    // asks for help.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), CommandLineHelp(argv[0]).c_str());
        return 2;
    }
    const CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", CommandLineHelp(argv[0]).c_str());
        return 0;
    }
    // Has to come before the folder check, because it is what applies --data to the persistent
    // path read below.
    const GameSetup setup = SetUpGame(options);
    // A game that cannot save would lose every bit of progress while looking as if it kept it.
    const std::string dataFolder = engine::Application::persistentDataPath();
    if (const std::optional<std::string> problem = DataFolderProblem(dataFolder)) {
        std::fprintf(stderr,
                     "The data folder \"%s\" cannot hold the game's data: %s.\n"
                     "Nothing would be saved. Choose another folder with --data.\n",
                     dataFolder.c_str(), problem->c_str());
        return 3;
    }
    return RunGame(options, setup.startScene);
}
