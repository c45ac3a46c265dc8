#include "engine/ui/UITexture.h"

#include "engine/render/Texture2D.h"

namespace engine {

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
