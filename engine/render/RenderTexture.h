#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

// An off-screen target a camera renders into (row 0 at the bottom). `active` is the target that
// Texture2D::ReadPixels reads; null means the framebuffer.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24);

    int depth() const { return _depth; }
    // Allocates the pixels (transparent black); done on first use as well.
    bool Create();
    void Release();
    bool IsCreated() const { return !_pixels.empty(); }

    Color32* MutablePixels();
    const Color32* PixelData() const override { return _pixels.empty() ? nullptr : _pixels.data(); }

    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 24);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

protected:
    void ReleaseResources() override;

private:
    int _depth = 24;
    std::vector<Color32> _pixels;
};

} // namespace engine
