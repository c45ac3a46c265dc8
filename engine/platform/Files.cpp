/*
 * Reads, writes, replaces and lists files, reporting failure through return values. New content
 * goes to a temporary file beside the target, is synced, and is then renamed over it, so a reader
 * does not meet a half-written target. WriteAllBytes uses a new temporary name for each call,
 * while the Replace functions share fixed ".new" and ".old" names and therefore take turns per
 * path through BusyPaths. CreateOrTruncate is the exception and works on the target directly.
 */
#include "engine/platform/Files.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

void LogFailure(std::string_view what, const fs::path& path, int error) {
    Log::Warning("[Files] " + std::string(what) + " " + path.string() + ": " + ErrnoText(error));
}

// Writes the whole buffer to path (created or truncated) and fsyncs it. Leaves no file on failure.
bool WriteDurable(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure("cannot create", path, errno);
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    // One write may take only part of the buffer, so the loop goes on from what was accepted.
    // EINTR means a signal came first, and the call is repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            LogFailure("cannot write", path, errno);
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Must come before the caller's rename: otherwise a power loss could leave the final name
    // pointing at content that never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        LogFailure("cannot sync", path, errno);
        ok = false;
    }
    // Closes after a failure too, but logs only if nothing was logged before.
    if (::close(fd) != 0 && ok) {
        LogFailure("cannot close", path, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(path.c_str());
    }
    return ok;
}

// Makes a rename in the folder durable; a folder that cannot be synced is not an error of the write.
void SyncParentDirectory(const fs::path& path) {
    // A bare name such as "save.json" has an empty parent, which open would refuse.
    fs::path parent = path.parent_path();
    if (parent.empty()) {
        parent = ".";
    }
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// rename replaces an existing target in one step, but only within one file system. That is why the
// temporary files lie beside their target.
bool RenameOver(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        LogFailure("cannot rename to " + to.string() + ":", from, errno);
        return false;
    }
    return true;
}

// Appends to the name itself: "a.json" becomes "a.json.new", whereas the / operator would make a
// path below it.
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// A view without a copy, valid only as long as the text is.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Paths whose replace is under way; a second replace of the same path waits for the first.
class BusyPaths {
public:
    // Blocks until the path is free, and the wait gives up the mutex meanwhile. It works between
    // the threads of this process only, and a thread must not take a path it already holds.
    explicit BusyPaths(const fs::path& path) : _key(KeyOf(path)) {
        std::unique_lock lock(Mutex());
        Released().wait(lock, [this] { return !Busy().contains(_key); });
        Busy().insert(_key);
    }
    ~BusyPaths() {
        {
            std::lock_guard lock(Mutex());
            Busy().erase(_key);
        }
        // Wakes all, since the waiters may want different paths and a single wake could reach one
        // whose path is still busy.
        Released().notify_all();
    }
    BusyPaths(const BusyPaths&) = delete;
    BusyPaths& operator=(const BusyPaths&) = delete;

private:
    // Makes "a.json" and "x/../a.json" one key. The comparison is by text; links are not resolved.
    static std::string KeyOf(const fs::path& path) {
        std::error_code error;
        fs::path absolute = fs::absolute(path, error);
        return (error ? path : absolute).lexically_normal().string();
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::condition_variable& Released() {
        static std::condition_variable released;
        return released;
    }
    static std::set<std::string>& Busy() {
        static std::set<std::string> busy;
        return busy;
    }

    std::string _key;
};

// Writes path+".new" (fsync) and renames it over the target; with backupTarget the target first becomes
// path+".old" (and is moved back if the last rename fails), otherwise its content is dropped and ".old"
// is left alone.
bool ReplaceThroughNew(const fs::path& path, std::span<const std::uint8_t> bytes, bool backupTarget) {
    // Held until the function returns, because two replaces of one path would otherwise write the
    // same ".new" file.
    BusyPaths busy(path);
    const fs::path newPath = WithSuffix(path, ".new");
    const fs::path oldPath = WithSuffix(path, ".old");
    if (!WriteDurable(newPath, bytes)) {
        return false;
    }
    // At the first save there is no target, so nothing is moved aside and no backup appears.
    const bool movedTarget = backupTarget && Files::IsFile(path);
    // When this rename fails the target is still in place, so only the new file has to go. Between
    // this rename and the next the path itself does not exist: a crash there leaves the former
    // content in ".old" and the new in ".new".
    if (movedTarget && !RenameOver(path, oldPath)) {
        ::unlink(newPath.c_str());
        return false;
    }
    if (!RenameOver(newPath, path)) {
        if (movedTarget) {
            RenameOver(oldPath, path);
        }
        ::unlink(newPath.c_str());
        return false;
    }
    // Last, since it has to cover the renames above.
    SyncParentDirectory(path);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const Path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    // A folder can be opened for reading too, so the type is checked. Asking the descriptor and
    // not the path makes sure the check concerns the file that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // The size is only a hint for the allocation. Reading goes on to the end of the file, so one
    // that grows meanwhile is not cut at the old size.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof(chunk));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    // An empty file gives an empty vector, which differs from the nullopt of a failure.
    return bytes;
}

std::optional<std::string> Files::ReadAllText(const Path& path) {
    auto bytes = ReadAllBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    // The bytes are taken as they are, with no decoding and no change of line ends.
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteAllBytes(const Path& path, std::span<const std::uint8_t> bytes) {
    static std::atomic<unsigned long> counter{0};
    // Unique per process and call, so parallel writers of one path never share a temporary file.
    const fs::path temporary =
        WithSuffix(path, ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    if (!WriteDurable(temporary, bytes)) {
        return false;
    }
    // With several writers of one path the last rename wins, and the target holds one writer's
    // content whole.
    if (!RenameOver(temporary, path)) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncParentDirectory(path);
    return true;
}

bool Files::WriteAllText(const Path& path, std::string_view text) {
    return WriteAllBytes(path, AsBytes(text));
}

bool Files::ReplaceWithBackup(const Path& path, std::span<const std::uint8_t> bytes) {
    return ReplaceThroughNew(path, bytes, true);
}

bool Files::ReplaceWithBackup(const Path& path, std::string_view text) {
    // AsBytes yields a span, so this calls the overload above and not itself.
    return ReplaceWithBackup(path, AsBytes(text));
}

bool Files::ReplaceKeepingBackup(const Path& path, std::span<const std::uint8_t> bytes) {
    return ReplaceThroughNew(path, bytes, false);
}

bool Files::Exists(const Path& path) {
    std::error_code error;
    // With an error code the query does not throw; a path that cannot be examined counts as
    // absent.
    return fs::exists(path, error);
}

bool Files::IsFile(const Path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::IsDirectory(const Path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<std::uintmax_t> Files::Length(const Path& path) {
    std::error_code error;
    // Folders and missing files have no length here; an empty file has length 0.
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    return size;
}

bool Files::CreateOrTruncate(const Path& path) {
    // Empties an existing file at once, with no temporary file and no sync.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure("cannot create", path, errno);
        return false;
    }
    ::close(fd);
    return true;
}

bool Files::Delete(const Path& path) {
    std::error_code error;
    // Looks at a link itself and not at its target, so a dangling link is found and removed. A
    // path that does not exist counts as deleted.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) {
        return true;
    }
    // Refused explicitly, because fs::remove would delete an empty folder.
    if (fs::is_directory(status)) {
        return false;
    }
    // remove returns false without an error when the file vanished in the meantime, which is still
    // a success.
    if (!fs::remove(path, error) && error) {
        LogFailure("cannot delete", path, error.value());
        return false;
    }
    return true;
}

bool Files::DeleteDirectory(const Path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        LogFailure("cannot delete folder", path, error.value());
        return false;
    }
    // remove_all reports no error for a missing folder, so deleting one that is not there returns
    // true.
    return !fs::exists(fs::symlink_status(path, error));
}

bool Files::Move(const Path& from, const Path& to, bool overwrite) {
    std::error_code error;
    if (!IsFile(from)) {
        return false;
    }
    // A dangling link at the destination also counts as taken, as the link itself is examined.
    if (!overwrite && fs::exists(fs::symlink_status(to, error))) {
        return false;
    }
    return RenameOver(from, to);
}

bool Files::CreateDirectories(const Path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // asking whether it is there now.
    return fs::is_directory(path, error);
}

std::vector<std::string> Files::ListFiles(const Path& dir, std::string_view pattern) {
    std::vector<std::string> result;
    std::error_code error;
    fs::directory_iterator it(dir, error);
    if (error) {
        return result;
    }
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            break;
        }
        // A separate error code, so an entry whose type cannot be read is skipped without ending
        // the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        if (MatchesPattern(it->path().filename().string(), pattern)) {
            result.push_back(it->path().string());
        }
    }
    // The system lists entries in no fixed order. Sorting is by character, so "a10" comes before
    // "a2".
    std::sort(result.begin(), result.end());
    return result;
}

bool Files::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy match with one back-track point: the last "*" seen.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star starts out matching nothing; its place and the current name position are
            // kept for a retry.
            starAt = p++;
            starName = n;
        } else if (starAt != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching resumes behind it.
            // For "a.b.json" and "*.json" it grows until it covers "a.b".
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the pattern may only be stars, which match nothing.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool Files::IsSinglePathComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The length 3 is given because the set contains a NUL, at which a plain literal would end.
    // Both slashes are refused on every platform.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace engine
