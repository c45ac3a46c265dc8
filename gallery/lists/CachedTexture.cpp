/*
 * Moves one counted cache reference in, out and between holders. Hold and move assignment release
 * what was held before taking over the new reference, so two are never owned at once.
 */
#include "gallery/lists/CachedTexture.h"

#include "core/files/FileManager.h"
#include "engine/render/Texture2D.h"

#include <utility>

CachedTexture& CachedTexture::operator=(CachedTexture&& other) noexcept {
    if (this != &other) {
        Release();
        _files = other._files;
        _filesAlive = std::move(other._filesAlive);
        _key = std::move(other._key);
        _texture = std::move(other._texture);
        // Clears the source without unloading, so its destructor does not give back the count that
        // now belongs here.
        other.HandOver();
    }
    return *this;
}

void CachedTexture::Hold(FileManager* files, std::string key, std::shared_ptr<engine::Texture2D> texture) {
    Release();
    if (!texture) {
        return;
    }
    _files = files;
    _filesAlive = files ? files->LifeToken() : std::weak_ptr<const void>{};
    _key = std::move(key);
    _texture = std::move(texture);
}

void CachedTexture::Release() {
    // _files is a plain pointer, so the life token has to be checked before it is used.
    if (_texture && _files && !_filesAlive.expired()) {
        _files->UnloadImageTexture(_key);
    }
    HandOver();
}

void CachedTexture::HandOver() {
    _files = nullptr;
    _filesAlive.reset();
    _key.clear();
    _texture.reset();
}
