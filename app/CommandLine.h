#pragma once

#include <optional>
#include <string>
#include <vector>

// The options of the game's command line.
struct CommandLineOptions {
    std::string dataFolder;           // persistent data folder; empty: the user's XDG data folder
    bool headless = false;            // run without a window
    bool tablet = false;              // a tablet-sized window instead of a phone-sized one
    std::string screenshot;           // write the last frame's image as PNG here at the end of the run
    std::optional<long> maxFrames;    // stop after this many frames
    std::optional<double> maxSeconds; // stop after this much game time
    bool debug = false;               // start in debug mode
    std::string server;               // content-server address overriding the configured default
    std::string picture;              // after start-up, open this picture (catalogue key) to colour
    std::string menu;                 // after start-up, open this menu on a screen of its own ("settings")
    std::string adsScript;            // how the ad-mediation stand-in answers (see the help text)
    bool help = false;
};

// The longest --seconds accepted (a year): its frame count must be a whole number the run can hold.
inline constexpr double MaxRunSeconds = 365.0 * 24 * 60 * 60;

struct CommandLineResult {
    CommandLineOptions options;
    std::string error; // empty when the command line was understood
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);

std::string CommandLineHelp(const std::string& programName);
