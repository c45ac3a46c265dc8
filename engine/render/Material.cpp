/*
 * Stores shader properties by name and keeps a flat copy of the ones drawn each frame. Setters
 * give the material a new version through Touch; drawnProperties() compares that with the version
 * of its copy and calls ReadDrawnProperties only when they differ. A change that skipped Touch
 * would leave drawers with old values, which debug builds check on every read.
 */
#include "engine/render/Material.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace engine {

// Starts at 1, so a new material never matches the initial _drawnVersion of 0 and its first read
// fills the copy. Relaxed order is enough, as only uniqueness matters.
uint64_t Material::NextVersion() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Material::Material(const Shader* shader)
    : Object("Material"), _shader(shader ? shader : Shader::Get(ShaderKind::UnlitColor)) {}

Material::Material(const Material& source) : Object(source.name()) {
    _shader = source._shader;
    CopyPropertiesFromMaterial(source);
}

void Material::SetShader(const Shader* shader) {
    if (shader) {
        _shader = shader;
        Touch();
    }
}

// A texture slot counts even when only its scale or offset was set, or its texture is null.
bool Material::HasProperty(const std::string& name) const {
    return _colors.count(name) || _floats.count(name) || _textures.count(name);
}

Color Material::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    if (it != _colors.end()) {
        return it->second;
    }
    return name == "_Color" ? Color::White() : Color::Clear();
}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    if (it != _floats.end()) {
        return it->second;
    }
    return name == "_Opacity" ? 1.0f : 0.0f;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    _textures[name].texture = std::move(texture);
    Touch();
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    if (it == _textures.end() || !it->second.texture || !it->second.texture->IsAlive()) {
        return nullptr;
    }
    return it->second.texture;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    auto it = _textures.find(name);
    return it != _textures.end() ? it->second.scale : Vector2(1, 1);
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto it = _textures.find(name);
    return it != _textures.end() ? it->second.offset : Vector2(0, 0);
}

// The render queue is copied too, including -1 for the shader's own.
void Material::CopyPropertiesFromMaterial(const Material& source) {
    if (&source == this) {
        return;
    }
    _colors = source._colors;
    _floats = source._floats;
    _textures = source._textures;
    _renderQueue = source._renderQueue;
    Touch();
}

void Material::ReadDrawnProperties() const {
    _drawn.color = color();
    _drawn.opacity = GetFloat("_Opacity");
    _drawn.mainTextureScale = mainTextureScale();
    _drawn.mainTextureOffset = mainTextureOffset();
    const auto slot = _textures.find("_MainTex");
    // Kept as a raw pointer: the slot still owns the texture while the version stays, and
    // destruction, which changes no version, is caught by IsAlive at each read.
    _drawn._mainTexture = slot != _textures.end() ? slot->second.texture.get() : nullptr;
    _drawnVersion = _version;
}

#ifndef NDEBUG
void Material::CheckDrawnProperties() const {
    const Color c = color();
    const float opacity = GetFloat("_Opacity");
    // Compared as bytes, so a NaN equals its own copy instead of stopping the program.
    const bool same = std::memcmp(&c, &_drawn.color, sizeof c) == 0 &&
                      std::memcmp(&opacity, &_drawn.opacity, sizeof opacity) == 0 &&
                      mainTextureScale() == _drawn.mainTextureScale &&
                      mainTextureOffset() == _drawn.mainTextureOffset &&
                      mainTexture().get() == _drawn.mainTexture();
    if (!same) {
        Log::Error("The properties of material '" + name() + "' were kept stale");
        std::abort();
    }
}
#endif

// Touch must follow the clear, or the kept copy would still point at a texture that may be freed.
void Material::ReleaseResources() {
    _textures.clear();
    Touch();
}

} // namespace engine
