/*
 * Tries the folder in steps, from a plain name check to a real write, and stops at the first that
 * fails. Each reason is a phrase without a full stop, because main sets it into a sentence of its
 * own.
 */
#include "app/DataFolderCheck.h"

#include "engine/platform/Files.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

std::optional<std::string> DataFolderProblem(const std::string& folder) {
    if (folder.empty()) {
        return "no data folder is known (set --data or $XDG_DATA_HOME)";
    }
    const std::filesystem::path path(folder);
    std::error_code error;
    // A path that does not exist yet is no problem here: it goes on to be created.
    if (std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error)) {
        return "it is not a folder";
    }
    // Missing parent folders are made too, and a folder that already exists leaves the error
    // clear, so the test below serves new and old folders alike.
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path, error)) {
        return "it cannot be created" + (error ? ": " + error.message() : std::string());
    }
    // A real write, as the saves do it (written, synced, renamed): permissions alone do not tell, for
    // example on a read-only mount.
    const std::filesystem::path probe = path / (".write-check-" + std::to_string(::getpid()));
    const std::string text = "ok";
    if (!engine::Files::WriteAllText(probe, text)) {
        return "nothing can be written into it";
    }
    const bool readBack = engine::Files::ReadAllText(probe) == text;
    // Deleted before the comparison is judged, so the probe file is also removed when its text did
    // not read back.
    engine::Files::Delete(probe);
    if (!readBack) {
        return "what is written into it does not read back";
    }
    return std::nullopt;
}
