#include "engine/ui/UITexture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Engine.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

// Icons and buttons are kept; a window-sized panel (up to a few hundred thousand pixels of a plain
// rounded box) is painted again rather than held twice, in the cache and in its texture.
constexpr std::size_t MaxKeptPixels = 256 * 256;

struct PaintedPixelsCache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const std::vector<Color32>>, std::less<>> pixels;
};

PaintedPixelsCache& Cache() {
    static PaintedPixelsCache* cache = [] {
        auto* made = new PaintedPixelsCache;
        Engine::AddRunStateReset([made] {
            std::lock_guard guard(made->lock);
            made->pixels.clear();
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
    PaintedPixelsCache& cache = Cache();
    std::shared_ptr<const std::vector<Color32>> pixels;
    {
        std::lock_guard guard(cache.lock);
        if (const auto found = cache.pixels.find(sized); found != cache.pixels.end()) {
            pixels = found->second;
        }
    }
    if (!pixels) {
        // Painted outside the lock: a painter may ask for another painted texture.
        auto painted = std::make_shared<const std::vector<Color32>>(paint());
        if (painted->size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
            return nullptr;
        }
        if (painted->size() > MaxKeptPixels) {
            return PaintedTexture(width, height, *painted);
        }
        std::lock_guard guard(cache.lock);
        pixels = cache.pixels.emplace(sized, std::move(painted)).first->second;
    }
    return PaintedTexture(width, height, *pixels);
}

} // namespace engine
