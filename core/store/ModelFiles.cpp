/*
 * Builds model file paths, reads the files with a length check, and writes them so that one path
 * has one writer at a time. A write passes through WriteBytes, which marks the path busy in a
 * process-wide table, and WriteNow, which does the file work outside the lock. Callers that find
 * the path busy leave their bytes in its table entry, and the thread holding the mark writes them
 * before it gives the mark up. Asynchronous writes take the same route from a pool worker and are
 * counted so that a caller can wait for them. Failures are logged and come back as false or an
 * empty value.
 */
#include "core/store/ModelFiles.h"

#include "core/debug/DebugManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/WorkerPool.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace {

// One path that was written in this run. Entries stay once made (one per model file or picture), so the
// references that waiting writers hold never dangle.
struct SavingItem {
    // A write of this path is under way: the busy set is the entries with this flag.
    bool writing = false;
    // The newest bytes handed over while the path was being written.
    bool hasPending = false;
    // Holds one version only: a later hand-over replaces an earlier one that has not been written
    // yet.
    std::vector<std::uint8_t> pending;
    std::uint64_t pendingTicket = 0;
    // The newest request whose bytes (or newer ones) reached the disk, and how that write went.
    std::uint64_t writtenTicket = 0;
    bool writtenOk = false;
    // The file on disk did not read: it is replaced without taking the place of ".old".
    bool primaryUnread = false;
};

struct SavingState {
    // The one lock of the busy set; held only to test and mark, never during file work.
    std::mutex _objectForSavingList;
    // Shared by all paths, so a wake-up may concern another file and each waiter checks its own
    // ticket again.
    std::condition_variable written;
    // Keyed by the path string exactly as given: two spellings of one file would be two entries
    // that do not exclude each other.
    std::unordered_map<std::string, SavingItem> _savingItems;
    // Raised before use, so the first ticket is 1 and a writtenTicket of 0 means nothing has been
    // written yet.
    std::uint64_t lastTicket = 0;

    std::mutex pendingMutex;
    std::condition_variable pendingDone;
    std::size_t pendingWrites = 0;

    std::mutex hookMutex;
    std::function<void(const std::string&)> beforeWrite;
};

// Never destroyed: the worker pool runs the writes still queued at exit, after other statics are gone.
SavingState& State() {
    static SavingState* state = new SavingState();
    return *state;
}

void RunBeforeWriteHook(const std::string& path) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(State().hookMutex);
        // Copied so that the hook runs without the mutex: it may block for long, or set another
        // hook, without holding up other threads.
        hook = State().beforeWrite;
    }
    if (hook) {
        hook(path);
    }
}

// True for a path with no entry as well. It takes the table's lock, which is not recursive, so the
// caller must not hold it.
bool TakesBackupPlace(const std::string& path) {
    SavingState& state = State();
    std::lock_guard lock(state._objectForSavingList);
    const auto found = state._savingItems.find(path);
    return found == state._savingItems.end() || !found->second.primaryUnread;
}

void ClearPrimaryUnread(const std::string& path) {
    SavingState& state = State();
    std::lock_guard lock(state._objectForSavingList);
    if (const auto found = state._savingItems.find(path); found != state._savingItems.end()) {
        found->second.primaryUnread = false;
    }
}

// One write of one path; the caller holds the path's busy mark.
bool WriteNow(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string newPath = path + ".new";
    try {
        // Inside the try, so a hook that throws counts as a failed write and the busy mark is
        // still released by WriteBytes.
        RunBeforeWriteHook(path);
        if (bytes.size() < ModelFiles::MinimumFileLength) {
            // Too short to hold a model: it stays as the ".new" file and the target keeps what it has.
            if (!engine::Files::WriteAllBytes(newPath, bytes)) {
                ModelFiles::LogWriteFailure(newPath, "the new file could not be written");
            }
            return false;
        }
        // A primary that did not read must not overwrite ".old". The flag is cleared only after a
        // successful replacement, so a failed attempt leaves ".old" protected for the next one.
        if (TakesBackupPlace(path)) {
            if (engine::Files::ReplaceWithBackup(path, bytes)) {
                return true;
            }
        } else if (engine::Files::ReplaceKeepingBackup(path, bytes)) {
            // A good primary is on disk: from now on it is the one the next write keeps as ".old".
            ClearPrimaryUnread(path);
            return true;
        }
        ModelFiles::LogWriteFailure(path, "the file could not be replaced");
    } catch (const std::exception& exception) {
        ModelFiles::LogWriteFailure(path, exception.what());
    } catch (...) {
        ModelFiles::LogWriteFailure(path, "unknown error");
    }
    // Reached only after a failed replacement or an exception; a leftover ".new" is removed. The
    // too-short case has returned above and keeps its file.
    try {
        if (engine::Files::IsFile(newPath) && !engine::Files::Delete(newPath)) {
            ModelFiles::LogWriteFailure(newPath, "the new file could not be deleted");
        }
    } catch (...) {
        ModelFiles::LogWriteFailure(newPath, "the new file could not be deleted");
    }
    return false;
}

// Takes one asynchronous write off the count on every way out of its scope. The count changes
// under the mutex, so a waiter cannot miss the change between its test and its sleep.
struct PendingWriteGuard {
    ~PendingWriteGuard() {
        SavingState& state = State();
        {
            std::lock_guard lock(state.pendingMutex);
            --state.pendingWrites;
        }
        state.pendingDone.notify_all();
    }
};

} // namespace

std::string ModelFiles::GetLocalPath(std::string_view fileName, std::string_view path, bool streamingPath,
                                     bool checkOldFolder) {
    try {
        if (!fileName.empty() && !engine::Files::IsSinglePathComponent(fileName)) {
            LogWriteFailure(std::string(fileName), "refused: not a single file name");
            return {};
        }
        // Joining an absolute path onto the root would discard the root, and the result would lie
        // outside the chosen folder.
        if (std::filesystem::path(path).is_absolute()) {
            LogWriteFailure(std::string(path), "refused: an absolute folder");
            return {};
        }
        std::string root;
        if (streamingPath) {
            root = engine::Application::streamingAssetsPath();
        } else if (checkOldFolder) {
            root = UserPrefsManager::GetString(UserPrefsManager::Key::last_assets_folder);
        } else {
            root = engine::Application::persistentDataPath();
        }
        // Without a root the join would give a path relative to the working directory.
        if (root.empty()) {
            return {};
        }
        const std::filesystem::path folder = std::filesystem::path(root) / path;
        // A folder that cannot be created is only logged: the path is still returned, and a later
        // read or write of it gives its own result.
        if (!streamingPath && !checkOldFolder && !engine::Files::CreateDirectories(folder)) {
            LogWriteFailure(folder.string(), "the folder could not be created");
        }
        // An empty fileName yields the folder with a trailing separator: root "/data" and path
        // "models" give "/data/models/".
        return (folder / fileName).string();
    } catch (const std::exception& exception) {
        LogWriteFailure(std::string(fileName), exception.what());
        return {};
    }
}

bool ModelFiles::WriteBytes(const std::string& path, std::vector<std::uint8_t> bytes, bool waitIfBusy) {
    if (path.empty()) {
        return false;
    }
    SavingState& state = State();
    std::uint64_t ticket = 0;
    SavingItem* item = nullptr;
    try {
        std::unique_lock lock(state._objectForSavingList);
        // The address stays valid after the lock is released: a rehash does not move the map's
        // elements, and none is erased.
        item = &state._savingItems[path];
        ticket = ++state.lastTicket;
        if (item->writing) {
            // Kept, not dropped: the write under way writes the newest bytes after its own.
            item->pending = std::move(bytes);
            item->hasPending = true;
            item->pendingTicket = ticket;
            if (!waitIfBusy) {
                return true;
            }
            // Tickets can be skipped. If 5 is being written while 6 waits and 7 replaces its
            // bytes, writtenTicket goes from 5 to 7, so a test for equality would leave 6 waiting
            // for ever.
            state.written.wait(lock, [&] { return item->writtenTicket >= ticket; });
            return item->writtenOk;
        }
        // The last step that can matter to the catch below: when an exception ends this block,
        // this call has not marked the path busy.
        item->writing = true;
    } catch (const std::exception& exception) {
        LogWriteFailure(path, exception.what());
        return false;
    }

    const bool ownResult = WriteNow(path, bytes);
    bool result = ownResult;
    std::uint64_t current = ticket;
    while (true) {
        {
            std::lock_guard lock(state._objectForSavingList);
            item->writtenTicket = current;
            item->writtenOk = result;
            // Testing for pending bytes and clearing the mark share one lock. Otherwise a caller
            // could hand over bytes just as this thread leaves, and nobody would write them.
            if (!item->hasPending) {
                item->writing = false;
                break;
            }
            bytes = std::move(item->pending);
            item->pending = {};
            item->hasPending = false;
            current = item->pendingTicket;
        }
        // Wakes those served by the write just finished before the next one starts, so they do not
        // wait for newer bytes.
        state.written.notify_all();
        result = WriteNow(path, bytes);
    }
    state.written.notify_all();
    // Reports the write of this call's own bytes, even when later bytes from other callers were
    // written with another outcome.
    return ownResult;
}

void ModelFiles::WriteBytesAsync(std::string path, std::vector<std::uint8_t> bytes) {
    if (path.empty()) {
        return;
    }
    SavingState& state = State();
    {
        std::lock_guard lock(state.pendingMutex);
        // Counted before posting: a worker could finish at once, and taking one off an unsigned
        // zero would wrap round.
        ++state.pendingWrites;
    }
    try {
        engine::WorkerPool::Shared().Post([path = std::move(path), bytes = std::move(bytes)]() mutable {
            PendingWriteGuard guard;
            // Does not wait when the path is busy, so a worker is not held up behind another
            // thread's write.
            WriteBytes(path, std::move(bytes), false);
        });
    } catch (const std::exception& exception) {
        // No job will lower the count after a failed post, so it is lowered here; otherwise
        // WaitForPendingWrites would not return.
        PendingWriteGuard guard;
        LogWriteFailure(path, exception.what());
    }
}

bool ModelFiles::WriteText(const std::string& path, std::string_view text, bool waitIfBusy) {
    return WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()), waitIfBusy);
}

std::optional<std::vector<std::uint8_t>> ModelFiles::ReadModelBytes(const std::string& path) {
    const std::optional<std::uintmax_t> length = engine::Files::Length(path);
    if (!length || *length < MinimumFileLength) {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) {
        LogReadFailure(path, "the file could not be read");
        return std::nullopt;
    }
    // Checked again on the bytes actually read, since the file may have changed after its length
    // was taken.
    if (bytes->size() < MinimumFileLength) {
        return std::nullopt;
    }
    return bytes;
}

// A missing file is silent and a failed read is logged; both give nullopt. MinimumFileLength does
// not apply here.
std::optional<std::string> ModelFiles::ReadPackagedText(const std::string& path) {
    if (path.empty() || !engine::Files::IsFile(path)) {
        return std::nullopt;
    }
    std::optional<std::string> text = engine::Files::ReadAllText(path);
    if (!text) {
        LogReadFailure(path, "the file could not be read");
    }
    return text;
}

void ModelFiles::MarkPrimaryUnread(const std::string& path) {
    if (path.empty()) {
        return;
    }
    SavingState& state = State();
    try {
        std::lock_guard lock(state._objectForSavingList);
        // Creates the entry when there is none, so the mark is kept even if the path has not been
        // written in this run.
        state._savingItems[path].primaryUnread = true;
    } catch (const std::exception& exception) {
        LogWriteFailure(path, exception.what());
    }
}

bool ModelFiles::IsPrimaryUnread(const std::string& path) {
    return !TakesBackupPlace(path);
}

// The answer may be out of date as soon as the lock is released, so it cannot serve to reserve the
// path.
bool ModelFiles::IsBusy(const std::string& path) {
    SavingState& state = State();
    std::lock_guard lock(state._objectForSavingList);
    const auto found = state._savingItems.find(path);
    return found != state._savingItems.end() && found->second.writing;
}

// Must not be called from within an asynchronous write, for instance by the hook: that write is
// still counted, so the wait would not end.
void ModelFiles::WaitForPendingWrites() {
    SavingState& state = State();
    std::unique_lock lock(state.pendingMutex);
    state.pendingDone.wait(lock, [&] { return state.pendingWrites == 0; });
}

std::size_t ModelFiles::PendingWriteCount() {
    SavingState& state = State();
    std::lock_guard lock(state.pendingMutex);
    return state.pendingWrites;
}

// An empty function removes the hook. A write that has already taken its copy still runs the
// former one.
void ModelFiles::SetBeforeWriteHook(std::function<void(const std::string& path)> hook) {
    std::lock_guard lock(State().hookMutex);
    State().beforeWrite = std::move(hook);
}

void ModelFiles::LogReadFailure(const std::string& path, const std::string& message) {
    DebugManager::LogExceptionFormat(std::runtime_error(message), "{0}\r\n{1}", path, message);
}

// The first argument is not always a full path: GetLocalPath passes a refused file or folder name,
// and Serialize passes the model's type name.
void ModelFiles::LogWriteFailure(const std::string& path, const std::string& message) {
    DebugManager::LogException(std::runtime_error("[RuntimeGameConfig] " + path + ": " + message));
}
