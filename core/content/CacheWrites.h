#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// The cache copies being written, process-wide (the cache folder is). A cached file that fails to load is
// dropped through here: a write of it still under way is cancelled, so a bad copy cannot land after its
// delete. Thread-safe: one lock guards the set of paths being written.
class CacheWrites {
public:
    static CacheWrites& Shared();

    // Registers a write of `path` before the download hands its bytes over; Write does it on the calling
    // thread, Finish ends it. The file is removed instead of kept when the write was cancelled meanwhile.
    using Token = std::shared_ptr<std::atomic<bool>>;
    Token Begin(const std::string& path);
    bool Write(const std::string& path, std::span<const std::uint8_t> bytes, const Token& token);

    // Deletes the cached file and cancels the writes of it under way; false when the file could not be
    // deleted.
    bool Drop(const std::string& path);
    // A dropped file whose cancelled write has not ended yet: it is not a cache copy to read.
    bool IsDropped(const std::string& path) const;

private:
    void Finish(const std::string& path, const Token& token);

    mutable std::mutex _mutex;
    std::unordered_map<std::string, std::vector<Token>> _writing;
};
