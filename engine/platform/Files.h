#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// File operations that never throw: failures come back as false / nullopt / empty. Writes are durable
// (fsync before the rename that publishes them), so a crash leaves either the old or the new content.
class Files {
public:
    using Path = std::filesystem::path;

    // nullopt when the path is missing, not a regular file or cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const Path& path);
    static std::optional<std::string> ReadAllText(const Path& path);

    // Writes a temporary file beside the target, fsyncs it and renames it over the target.
    static bool WriteAllBytes(const Path& path, std::span<const std::uint8_t> bytes);
    static bool WriteAllText(const Path& path, std::string_view text);

    // Writes path+".new" (fsync), renames the current target (if any) to path+".old", then renames
    // ".new" over the target. On failure the target keeps its previous content (restored from ".old" if
    // the last rename fails) and ".new" is removed. Calls for one path are serialised.
    static bool ReplaceWithBackup(const Path& path, std::span<const std::uint8_t> bytes);
    static bool ReplaceWithBackup(const Path& path, std::string_view text);
    // The same without the backup step: ".new" (fsync) is renamed over the target, whose content is
    // dropped, and path+".old" is left as it is. For a target known to be damaged, whose place in ".old"
    // belongs to the good copy it holds. Calls for one path are serialised with ReplaceWithBackup.
    static bool ReplaceKeepingBackup(const Path& path, std::span<const std::uint8_t> bytes);

    // A file or folder is there.
    static bool Exists(const Path& path);
    static bool IsFile(const Path& path);
    static bool IsDirectory(const Path& path);
    static std::optional<std::uintmax_t> Length(const Path& path);
    // Creates an empty file or cuts an existing one to 0 bytes.
    static bool CreateOrTruncate(const Path& path);
    // Deletes a file (not a folder); true when no file is left at the path, also when none was there.
    static bool Delete(const Path& path);
    // Deletes a folder with everything in it; true when nothing is left at the path.
    static bool DeleteDirectory(const Path& path);
    // Renames a file; an existing target is replaced only with overwrite.
    static bool Move(const Path& from, const Path& to, bool overwrite = false);
    // true when the folder exists afterwards.
    static bool CreateDirectories(const Path& path);

    // Full paths of the regular files directly in dir whose name matches the glob pattern ("*" any run,
    // "?" one character, case-sensitive), sorted by name. Empty when dir is missing.
    static std::vector<std::string> ListFiles(const Path& dir, std::string_view pattern);
    static bool MatchesPattern(std::string_view name, std::string_view pattern);

    // A name that came from outside (server table, save) is safe to join to a folder only when it is one
    // path component: not empty, no "/" or "\", no NUL, and not "." or "..".
    static bool IsSinglePathComponent(std::string_view name);
};

} // namespace engine
