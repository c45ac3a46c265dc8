/*
 * Turns the arguments into options in one pass from left to right. Options with a value are
 * recognised by Matches and read by TakeValue, which may move the loop's index on. The first bad
 * argument ends the pass with an error, and the options read up to then stay in the result, so
 * callers have to look at the error first. A repeated option overwrites its earlier value. The
 * program's name must not be in the list, as it would count as an unknown option.
 */
#include "app/CommandLine.h"

#include "engine/base/Invariant.h"

namespace {

// "--name=value" or "--name value"; advances index past a separate value.
std::optional<std::string> TakeValue(const std::vector<std::string>& arguments, std::size_t& index,
                                     const std::string& name) {
    const std::string& argument = arguments[index];
    // For "--data=/tmp/x" the prefix "--data=" is cut off and "/tmp/x" remains; "--data=" alone
    // gives an empty string, not a missing value.
    const std::string prefix = name + "=";
    if (argument.rfind(prefix, 0) == 0) {
        return argument.substr(prefix.size());
    }
    // The next argument is taken as it stands, even if it looks like an option: "--data --debug"
    // makes "--debug" the folder. As the last argument, the bare name has no value and yields
    // nullopt.
    if (argument == name && index + 1 < arguments.size()) {
        return arguments[++index];
    }
    return std::nullopt;
}

bool Matches(const std::string& argument, const std::string& name) {
    // The equals sign keeps longer names apart: "--database" does not match "--data" and ends up
    // as an unknown option.
    return argument == name || argument.rfind(name + "=", 0) == 0;
}

} // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    CommandLineOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on, so a bad argument after --help still gives an error next to the
            // help flag.
            options.help = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--tablet") {
            options.tablet = true;
        } else if (Matches(argument, "--screenshot")) {
            auto value = TakeValue(arguments, i, "--screenshot");
            // Covers both a missing value and an empty one, as in "--screenshot=".
            if (!value || value->empty()) {
                result.error = "--screenshot needs a file name";
                return result;
            }
            options.screenshot = *value;
        } else if (argument == "--debug") {
            options.debug = true;
        } else if (Matches(argument, "--data")) {
            auto value = TakeValue(arguments, i, "--data");
            if (!value || value->empty()) {
                result.error = "--data needs a folder";
                return result;
            }
            options.dataFolder = *value;
        } else if (Matches(argument, "--server")) {
            auto value = TakeValue(arguments, i, "--server");
            // The comparison is made on the start of the text and in lower case; what follows the
            // scheme is not examined here.
            if (!value || !(value->rfind("http://", 0) == 0 || value->rfind("https://", 0) == 0)) {
                result.error = "--server needs an http:// or https:// address";
                return result;
            }
            options.server = *value;
        } else if (Matches(argument, "--ads")) {
            auto value = TakeValue(arguments, i, "--ads");
            if (!value || value->empty()) {
                result.error = "--ads needs a script, e.g. nofill or consent=applies,close=2000";
                return result;
            }
            // Kept as plain text; the words of the script are not checked here.
            options.adsScript = *value;
        } else if (Matches(argument, "--picture")) {
            auto value = TakeValue(arguments, i, "--picture");
            if (!value || value->empty()) {
                result.error = "--picture needs a picture key";
                return result;
            }
            options.picture = *value;
        } else if (Matches(argument, "--menu")) {
            auto value = TakeValue(arguments, i, "--menu");
            // One menu name is known, so any other word is refused here and not at start-up.
            if (!value || *value != "settings") {
                result.error = "--menu needs the name of a menu: settings";
                return result;
            }
            options.menu = *value;
        } else if (Matches(argument, "--frames")) {
            auto value = TakeValue(arguments, i, "--frames");
            // A missing value and a text that is no number both end as nullopt and share the error
            // below with zero and negative counts.
            auto frames = value ? engine::Invariant::ParseInt(*value) : std::nullopt;
            if (!frames || *frames <= 0) {
                result.error = "--frames needs a positive whole number";
                return result;
            }
            options.maxFrames = *frames;
        } else if (Matches(argument, "--seconds")) {
            auto value = TakeValue(arguments, i, "--seconds");
            auto seconds = value ? engine::Invariant::ParseDouble(*value) : std::nullopt;
            // Written as a comparison that NaN fails: the run's frame count is made from it.
            if (!seconds || !(*seconds > 0 && *seconds <= MaxRunSeconds)) {
                // The cast drops the decimals that std::to_string would add to a double, so the
                // limit reads 31536000.
                result.error = "--seconds needs a positive number of at most " +
                               std::to_string(static_cast<long>(MaxRunSeconds));
                return result;
            }
            options.maxSeconds = *seconds;
        } else {
            // Plain words land here too, and so do flags given a value: "--debug=1" is not equal
            // to "--debug".
            result.error = "unknown option: " + argument;
            return result;
        }
    }
    return result;
}

std::string CommandLineHelp(const std::string& programName) {
    // The text is written by hand: an option added to ParseCommandLine has to be added here as
    // well.
    return "Usage: " + programName +
           " [options]\n"
           "  --data <folder>     persistent data folder (default: $XDG_DATA_HOME/colouring-game)\n"
           "  --headless          run without a window\n"
           "  --tablet            a tablet-sized window (default: phone-sized)\n"
           "  --screenshot <png>  save the last frame as a PNG file when the run ends\n"
           "  --frames <n>        stop after n frames\n"
           "  --seconds <s>       stop after s seconds of game time\n"
           "  --debug             start in debug mode\n"
           "  --server <url>      content-server address (overrides the configured default)\n"
           "  --picture <key>     after start-up open this picture of the catalogue to colour\n"
           "                      (instead of the picture list), continuing its saved progress\n"
           "  --menu settings     after start-up open the settings menu on a screen of its own\n"
           "  --ads <script>      how the stand-in ad service answers, comma-separated: fill, nofill,\n"
           "                      offline, error, displayfail, noreward, "
           "consent=applies|notapplies|unknown,\n"
           "                      latency=<ms>, close=<ms> (a shown ad closes by itself after ms)\n"
           "  --help              this text\n";
}
