#include "core/content/CacheWrites.h"

#include "engine/platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// One key per file however the caller joined its path ("a//b", "a/./b").
std::string Key(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

// A temporary file beside the target, renamed over it: a cache copy is never seen half-written. Unlike the
// player's files it is not synced to the disk first: a copy that a power cut leaves empty or short reads
// as bad (an empty copy is downloaded again, a cut one fails its load and is dropped), and the fsync of
// every downloaded file would cost more than the download itself.
bool WriteCopy(const std::string& path, std::span<const std::uint8_t> bytes) {
    static std::atomic<std::uint64_t> serial{0};
    const std::string temporary = path + ".part" + std::to_string(serial.fetch_add(1));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            engine::Files::Delete(temporary);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::Files::Delete(temporary);
        return false;
    }
    return true;
}

} // namespace

CacheWrites& CacheWrites::Shared() {
    static CacheWrites* shared = new CacheWrites();
    return *shared;
}

CacheWrites::Token CacheWrites::Begin(const std::string& path) {
    auto token = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(_mutex);
    _writing[Key(path)].push_back(token);
    return token;
}

bool CacheWrites::Write(const std::string& path, std::span<const std::uint8_t> bytes, const Token& token) {
    const bool written = !token->load() && WriteCopy(path, bytes);
    Finish(path, token);
    return written || token->load();
}

void CacheWrites::Finish(const std::string& path, const Token& token) {
    std::lock_guard lock(_mutex);
    if (token->load()) {
        engine::Files::Delete(path);
    }
    const auto found = _writing.find(Key(path));
    if (found == _writing.end()) {
        return;
    }
    std::erase(found->second, token);
    if (found->second.empty()) {
        _writing.erase(found);
    }
}

bool CacheWrites::Drop(const std::string& path) {
    std::lock_guard lock(_mutex);
    if (const auto found = _writing.find(Key(path)); found != _writing.end()) {
        for (const Token& token : found->second) {
            token->store(true);
        }
    }
    return engine::Files::Delete(path);
}

bool CacheWrites::IsDropped(const std::string& path) const {
    std::lock_guard lock(_mutex);
    const auto found = _writing.find(Key(path));
    return found != _writing.end() && std::any_of(found->second.begin(), found->second.end(),
                                                  [](const Token& token) { return token->load(); });
}
