#pragma once

// A virtual display for the app's window tests: xvfb-run holds one open (with its authority file) while
// the test starts the game and xdotool against it, one process at a time.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace xvfb {

namespace fs = std::filesystem;

inline bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls `condition` every 100 ms until it holds or `seconds` have passed.
template <class Condition>
bool WaitFor(Condition condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

class Session {
public:
    explicit Session(fs::path folder) : _folder(std::move(folder)) {
        const fs::path envFile = _folder / "display.env";
        const std::string holder = "while [ ! -f '" + (_folder / "stop").string() + "' ]; do sleep 0.1; done";
        const std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' sh -c 'echo \"DISPLAY=$DISPLAY "
                                    "XAUTHORITY=$XAUTHORITY\" > " +
                                    envFile.string() + "; " + holder + "' > /dev/null 2>&1 &";
        std::system(command.c_str());
        WaitFor([&] { return ReadText(envFile).find("DISPLAY=:") != std::string::npos; }, 15.0);
        std::istringstream words(ReadText(envFile));
        std::string display;
        std::string authority;
        words >> display >> authority;
        if (display.size() > 9) {
            _environment = "export " + display + " " + authority + "; ";
        }
    }
    ~Session() { std::ofstream(_folder / "stop") << "stop"; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ok() const { return !_environment.empty(); }
    // "export DISPLAY=:n XAUTHORITY=file; " to put in front of a command (also reaches its substitutions).
    const std::string& environment() const { return _environment; }

    int Run(const std::string& command) const { return std::system((_environment + command).c_str()); }

private:
    fs::path _folder;
    std::string _environment;
};

// A process started in the background by the shell; its id is read from a file.
class Background {
public:
    Background(const Session& session, const std::string& command, const fs::path& pidFile) {
        session.Run(command + " & echo $! > '" + pidFile.string() + "'");
        WaitFor([&] { return !ReadText(pidFile).empty(); }, 5.0);
        _pid = std::atoi(ReadText(pidFile).c_str());
    }
    ~Background() {
        if (Running()) {
            ::kill(_pid, SIGKILL);
        }
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // Alive and not a zombie (an orphan may wait a while to be reaped).
    bool Running() const {
        if (_pid <= 0 || ::kill(_pid, 0) != 0) {
            return false;
        }
        const std::string stat = ReadText("/proc/" + std::to_string(_pid) + "/stat");
        const std::size_t close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
    }
    // SIGTERM (SDL turns it into a quit request), then waits for the end.
    bool Terminate(double seconds) {
        if (_pid <= 0) {
            return false;
        }
        ::kill(_pid, SIGTERM);
        return WaitFor([&] { return !Running(); }, seconds);
    }

private:
    int _pid = 0;
};

} // namespace xvfb
