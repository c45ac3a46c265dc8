#pragma once

// Runs the game binary in a window on a virtual display of its own, driven by a shell script with XTest.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace window_script {

inline bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A script that starts `game` (a shell command) with its output in `log`, waits for its window ($wid),
// runs `steps` and ends the game with SIGTERM (SDL turns it into a quit request). In `steps`,
// `wait_for 'text'` waits up to 20 s for a line of the game's output ($log).
inline std::string Script(const std::string& game, const std::filesystem::path& log,
                          const std::string& steps) {
    return "log='" + log.string() + "'\n" + game +
           " > \"$log\" 2>&1 & pid=$!\n"
           "wait_for() { for i in $(seq 200); do grep -qF \"$1\" \"$log\" && return 0; sleep 0.1; done; "
           "return 1; }\n"
           "for i in $(seq 100); do wid=$(xdotool search --onlyvisible --name 'Colouring Game' 2>/dev/null | "
           "head -n 1); [ -n \"$wid\" ] && break; sleep 0.1; done\n"
           "[ -n \"$wid\" ] || { kill $pid; exit 3; }\n" +
           steps +
           "\nkill -TERM $pid\n"
           "wait $pid\n";
}

// Writes the script beside the log and runs it under xvfb-run within `seconds`; the shell's status.
inline int Run(const std::string& script, const std::filesystem::path& log, int seconds) {
    const std::filesystem::path path = log.parent_path() / "run.sh";
    std::ofstream(path) << script;
    const std::string command = "timeout " + std::to_string(seconds) +
                                " xvfb-run -a -s '-screen 0 1280x1024x24' sh '" + path.string() + "'";
    int status = std::system(command.c_str());
    // xvfb-run -a can lose the race for a display number to another server starting at that moment;
    // the game then never ran and one more try is fair.
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && ReadText(log).empty()) {
        status = std::system(command.c_str());
    }
    return status;
}

} // namespace window_script
