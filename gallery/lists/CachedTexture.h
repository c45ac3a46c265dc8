#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}
class FileManager;

// One reference to a texture of FileManager's reference-counted cache, held under the key it was
// counted with. Releasing gives that reference back through the cache (UnloadImageTexture), never by
// destroying the texture behind the cache's back; it happens at most once, and a holder destroyed
// while holding releases too (unless the manager, and with it the cache, is gone already).
class CachedTexture {
public:
    CachedTexture() = default;
    ~CachedTexture() { Release(); }
    CachedTexture(const CachedTexture&) = delete;
    CachedTexture& operator=(const CachedTexture&) = delete;
    CachedTexture(CachedTexture&& other) noexcept { *this = std::move(other); }
    CachedTexture& operator=(CachedTexture&& other) noexcept;

    // Takes over one counted reference of `key` (the previous one is released first). A null texture
    // holds nothing: the count it stands for was never taken.
    void Hold(FileManager* files, std::string key, std::shared_ptr<engine::Texture2D> texture);
    void Release();
    // Forgets the reference without giving it back: its new owner releases it.
    void HandOver();

    bool held() const { return _texture != nullptr; }
    const std::string& key() const { return _key; }
    const std::shared_ptr<engine::Texture2D>& texture() const { return _texture; }

private:
    FileManager* _files = nullptr;
    // The manager's life: a scene's context (and its manager) may go before the cells of the scene.
    std::weak_ptr<const void> _filesAlive;
    std::string _key;
    std::shared_ptr<engine::Texture2D> _texture;
};
