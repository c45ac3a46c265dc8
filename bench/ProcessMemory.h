#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"), 0 when absent. VmHWM is the peak resident
// size of this process image: unlike ru_maxrss, it does not start from a forking parent's size.
inline double StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::strtod(line.c_str() + field.size() + 1, nullptr);
        }
    }
    return 0;
}

// The file-backed resident pages of this process in KiB (the Rss of file mappings less their private
// copies, as RssFile counts them), by what is mapped: "program" (this executable), "libraries" (shared
// objects), "other" (fonts, archives and any other mapped file).
inline std::map<std::string, double> FileBackedKiB() {
    std::map<std::string, double> kib{{"program", 0}, {"libraries", 0}, {"other", 0}};
    std::ifstream maps("/proc/self/smaps");
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string program = length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
    std::string line;
    std::string kind;
    while (std::getline(maps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(':') > line.find(' ')) {
            const size_t slash = line.find('/');
            kind.clear();
            if (slash != std::string::npos) {
                const std::string path = line.substr(slash);
                kind = path == program                         ? "program"
                       : path.find(".so") != std::string::npos ? "libraries"
                                                               : "other";
            }
        } else if (!kind.empty() && (line.rfind("Rss:", 0) == 0 || line.rfind("Anonymous:", 0) == 0)) {
            const double value = std::strtod(line.c_str() + line.find(':') + 1, nullptr);
            kib[kind] += line[0] == 'R' ? value : -value;
        }
    }
    return kib;
}

inline double MiB(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// The heap as glibc's allocator sees it (every arena): bytes handed out and bytes it holds from the
// system, in MiB.
struct HeapFigures {
    double inUseMiB = 0;
    double heldMiB = 0;
};
inline HeapFigures Heap() {
    const struct mallinfo2 info = mallinfo2();
    return {MiB(double(info.uordblks + info.hblkhd)), MiB(double(info.arena + info.hblkhd))};
}

// Named figures a child process writes one a line ("name value") and its parent reads back.
using Figures = std::map<std::string, double>;

inline void WriteFigures(const std::string& path, const Figures& figures) {
    std::ofstream out(path);
    for (const auto& [key, value] : figures) {
        std::string name = key;
        std::replace(name.begin(), name.end(), ' ', '_');
        out << name << ' ' << value << '\n';
    }
}

// Runs this program again (/proc/self/exe) with `arguments` and `variable` set to a file for its
// figures, its output dropped; the figures it wrote, empty when it failed.
inline Figures RunSelfForFigures(const std::vector<std::string>& arguments, const std::string& variable) {
    char path[] = "/tmp/bench-figures-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        return {};
    }
    close(fd);
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        env.emplace_back(*entry);
    }
    env.push_back(variable + "=" + path);
    std::vector<char*> envp;
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Figures figures;
    int status = 0;
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0) {
        std::ifstream in(path);
        std::string name;
        double value = 0;
        while (in >> name >> value) {
            figures[name] = value;
        }
    }
    std::remove(path);
    return figures;
}
