#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/GameSetup.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), CommandLineHelp(argv[0]).c_str());
        return 2;
    }
    const CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", CommandLineHelp(argv[0]).c_str());
        return 0;
    }
    const GameSetup setup = SetUpGame(options);
    return RunGame(options, setup.startScene);
}
