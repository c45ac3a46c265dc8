#pragma once

namespace engine {

class Texture;
class RenderTexture;

class Graphics {
public:
    // Copies `source` over the whole of `destination`, scaled with bilinear filtering (clamped at the
    // edges). Nothing happens when either is missing or empty.
    static void Blit(const Texture* source, RenderTexture* destination);
};

} // namespace engine
