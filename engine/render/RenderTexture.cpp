/*
 * Keeps a target's pixels in a vector filled on first write access. Release drops the pixels but
 * keeps the size, so a later Create can allocate them again.
 */
#include "engine/render/RenderTexture.h"

#include "engine/scene/Ref.h"

#include <algorithm>

namespace engine {

namespace {
Ref<RenderTexture>& ActiveRef() {
    static Ref<RenderTexture> active;
    return active;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depth) : Texture("RenderTexture"), _depth(depth) {
    // Negative sizes become 0; Create then refuses and MutablePixels returns null.
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _wrapMode = TextureWrapMode::Clamp;
}

bool RenderTexture::Create() {
    if (!IsAlive() || _width == 0 || _height == 0) {
        return false;
    }
    // Pixels already there are left alone, so a repeated Create does not clear the image.
    if (_pixels.empty()) {
        _pixels.assign(static_cast<size_t>(_width) * _height, Color32());
    }
    return true;
}

void RenderTexture::Release() {
    _pixels.clear();
    _pixels.shrink_to_fit();
}

Color32* RenderTexture::MutablePixels() {
    Create();
    return _pixels.empty() ? nullptr : _pixels.data();
}

RenderTexture* RenderTexture::active() {
    return ActiveRef().Get();
}

void RenderTexture::SetActive(RenderTexture* texture) {
    ActiveRef() = Ref<RenderTexture>(texture);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
    auto texture = Object::Create<RenderTexture>(width, height, depth);
    texture->Create();
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (texture) {
        // Cleared before the destroy, so the active target is never left naming this texture.
        if (active() == texture.get()) {
            SetActive(nullptr);
        }
        Object::DestroyImmediate(texture.get());
    }
}

void RenderTexture::ReleaseResources() {
    Release();
    // With a zero size Create fails, so no later MutablePixels call can bring the pixels back.
    _width = 0;
    _height = 0;
}

} // namespace engine
