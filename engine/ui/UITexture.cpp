#include "engine/ui/UITexture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Engine.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

// Icons and buttons are kept; a window-sized panel (up to a few hundred thousand pixels of a plain
// rounded box) is painted for each call instead, so that it is held only while a screen shows it.
constexpr std::size_t MaxKeptPixels = 256 * 256;

// One texture per key and size, handed to every caller: the textures are read-only, and a copy per
// call (a palette of the same disc, a row of the same button) held the same pixels many times over.
struct PaintedTextureCache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
};

PaintedTextureCache& Cache() {
    static PaintedTextureCache* cache = [] {
        auto* made = new PaintedTextureCache;
        Engine::AddRunStateReset([made] {
            std::lock_guard guard(made->lock);
            made->textures.clear();
        });
        return made;
    }();
    return *cache;
}

} // namespace

std::shared_ptr<const Texture> PaintedTexture(int width, int height, std::span<const Color32> pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return nullptr;
    }
    auto texture = Object::Create<Texture2D>(width, height);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetFilterMode(FilterMode::Bilinear);
    if (!texture->SetPixels32(pixels)) {
        return nullptr;
    }
    return texture;
}

} // namespace engine

namespace engine {

std::shared_ptr<const Texture> CachedPaintedTexture(const std::string& key, int width, int height,
                                                    const std::function<std::vector<Color32>()>& paint) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::string sized = key + "@" + std::to_string(width) + "x" + std::to_string(height);
    PaintedTextureCache& cache = Cache();
    {
        std::lock_guard guard(cache.lock);
        if (const auto found = cache.textures.find(sized); found != cache.textures.end()) {
            return found->second;
        }
    }
    // Painted outside the lock: a painter may ask for another painted texture.
    const std::vector<Color32> painted = paint();
    std::shared_ptr<const Texture> texture = PaintedTexture(width, height, painted);
    if (!texture || painted.size() > MaxKeptPixels) {
        return texture;
    }
    std::lock_guard guard(cache.lock);
    return cache.textures.emplace(sized, std::move(texture)).first->second;
}

size_t CachedPaintedTextureBytes(bool unusedOnly) {
    PaintedTextureCache& cache = Cache();
    std::lock_guard guard(cache.lock);
    size_t bytes = 0;
    for (const auto& [key, texture] : cache.textures) {
        if (!unusedOnly || texture.use_count() == 1) {
            bytes += static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) *
                     sizeof(Color32);
        }
    }
    return bytes;
}

} // namespace engine
