#include "core/content/CacheWrites.h"

#include "engine/platform/Files.h"

#include <algorithm>
#include <filesystem>

namespace {

// One key per file however the caller joined its path ("a//b", "a/./b").
std::string Key(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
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
    // Files::WriteAllBytes writes a temporary file and renames it over the target, so a cache file is
    // never seen half-written, also after a crash.
    const bool written = !token->load() && engine::Files::WriteAllBytes(path, bytes);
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
