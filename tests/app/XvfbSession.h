#pragma once

// A virtual display for the app's window tests: xvfb-run holds one open (with its authority file) while
// the test starts the game and xdotool against it. Nothing they start outlives the test.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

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

// Starts `sh -c command` as the leader of a new process group, so that the whole tree it starts can be
// ended at once. With `dieWithParent` the shell (and what it execs) is killed when the test process ends,
// however it ends. `input` becomes its standard input when given.
inline pid_t SpawnGroup(const std::string& command, bool dieWithParent, int input = -1) {
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        if (dieWithParent && (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)) {
            ::_exit(127);
        }
        if (input >= 0) {
            ::dup2(input, STDIN_FILENO);
        }
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid > 0) {
        ::setpgid(pid, pid);
    }
    return pid;
}

// Whether any process of the group `group` still runs (a zombie counts as ended).
inline bool GroupAlive(pid_t group) {
    // Processes come and go while /proc is read: the error-code forms never throw on one that just
    // exited, and a scan cut short counts as alive, so that the caller looks again.
    std::error_code error;
    fs::directory_iterator it("/proc", error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string stat = ReadText(entry.path() / "stat");
        const std::size_t close = stat.rfind(')');
        // A process that ends while it is read leaves a short or empty text.
        if (close == std::string::npos || close + 2 > stat.size()) {
            continue;
        }
        std::istringstream fields(stat.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        pid_t processGroup = 0;
        fields >> state >> parent >> processGroup;
        if (processGroup == group && state != 'Z') {
            return true;
        }
    }
    return static_cast<bool>(error);
}

// Ends the process group `group` (SIGTERM, then SIGKILL after `seconds`) and reaps its leader.
inline void EndGroup(pid_t group, double seconds) {
    if (group <= 0) {
        return;
    }
    const auto reaped = [group] {
        int status = 0;
        const pid_t result = ::waitpid(group, &status, WNOHANG);
        return result == group || (result < 0 && errno == ECHILD);
    };
    ::kill(-group, SIGTERM);
    if (!WaitFor([&] { return reaped() && !GroupAlive(group); }, seconds)) {
        ::kill(-group, SIGKILL);
        WaitFor([&] { return reaped() && !GroupAlive(group); }, 5.0);
    }
}

// xvfb-run holds the display while its command, `cat`, reads a pipe that only this process writes to:
// when the session ends, or the test process dies however it dies, the pipe closes, `cat` returns and
// xvfb-run stops its server. The destructor also ends the holder's whole process group.
class Session {
public:
    explicit Session(const fs::path& folder) {
        const fs::path envFile = folder / "display.env";
        int holderPipe[2];
        if (::pipe2(holderPipe, O_CLOEXEC) != 0) {
            return;
        }
        _holderInput = holderPipe[1];
        const std::string command =
            "exec xvfb-run -a -s '-screen 0 1280x1024x24' sh -c 'echo \"DISPLAY=$DISPLAY "
            "XAUTHORITY=$XAUTHORITY\" > " +
            envFile.string() + "; exec cat > /dev/null' > /dev/null 2>&1";
        _group = SpawnGroup(command, false, holderPipe[0]);
        ::close(holderPipe[0]);
        WaitFor([&] { return ReadText(envFile).find("DISPLAY=:") != std::string::npos; }, 15.0);
        std::istringstream words(ReadText(envFile));
        std::string display;
        std::string authority;
        words >> display >> authority;
        if (display.size() > 9) {
            _environment = "export " + display + " " + authority + "; ";
        }
    }
    ~Session() {
        if (_holderInput >= 0) {
            ::close(_holderInput);
        }
        // Closing the pipe lets xvfb-run stop its server by itself; whatever is left is ended.
        WaitFor([&] { return _group <= 0 || !GroupAlive(_group); }, 10.0);
        EndGroup(_group, 5.0);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ok() const { return !_environment.empty(); }
    // "export DISPLAY=:n XAUTHORITY=file; " to put in front of a command (also reaches its substitutions).
    const std::string& environment() const { return _environment; }
    // The process group of xvfb-run and its server.
    pid_t group() const { return _group; }

    int Run(const std::string& command) const { return std::system((_environment + command).c_str()); }

private:
    int _holderInput = -1;
    pid_t _group = -1;
    std::string _environment;
};

// A process started on the session's display in its own process group, killed with the test process when
// that ends first. `command` ends by exec-ing the program (or `exec env VAR=value program ...`), so that
// the group's leader is the program itself.
class Background {
public:
    Background(const Session& session, const std::string& command)
        : _pid(SpawnGroup(session.environment() + command, true)) {}
    ~Background() { EndGroup(_pid, 5.0); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    pid_t pid() const { return _pid; }
    bool Running() const {
        int status = 0;
        return _pid > 0 && ::waitpid(_pid, &status, WNOHANG) == 0;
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
    pid_t _pid = -1;
};

} // namespace xvfb
