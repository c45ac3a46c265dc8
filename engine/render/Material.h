#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

// A shader plus named properties. Properties are kept whatever the shader, so a shader swap keeps
// colours, floats and textures (a shader only reads the ones it knows). Reading a property that was
// never set gives the default: "_Color" white, other colours clear, floats 0 except "_Opacity" 1,
// textures null, scale (1, 1), offset (0, 0). A texture that was destroyed reads as null.
class Material : public Object {
public:
    explicit Material(const Shader* shader);
    // A copy of every property and the shader (what `new Material(source)` does).
    explicit Material(const Material& source);

    const Shader* shader() const { return _shader; }
    // Null is ignored.
    void SetShader(const Shader* shader);

    bool HasProperty(const std::string& name) const;
    void SetColor(const std::string& name, Color colour) {
        _colors[name] = colour;
        Touch();
    }
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float value) {
        _floats[name] = value;
        Touch();
    }
    float GetFloat(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale) {
        _textures[name].scale = scale;
        Touch();
    }
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset) {
        _textures[name].offset = offset;
        Touch();
    }
    Vector2 GetTextureOffset(const std::string& name) const;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color colour) { SetColor("_Color", colour); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

    // The shader's queue unless set (-1 goes back to the shader's).
    int renderQueue() const {
        return _renderQueue >= 0 ? _renderQueue : (_shader ? _shader->renderQueue() : 2000);
    }
    void SetRenderQueue(int queue) {
        _renderQueue = queue;
        Touch();
    }

    // Takes every property of `source`, keeping this material's shader.
    void CopyPropertiesFromMaterial(const Material& source);

    // What drawers read every frame, kept per version: no look-up by name while the material stays.
    struct DrawnProperties {
        Color color;
        float opacity = 1;
        Vector2 mainTextureScale = {1, 1};
        Vector2 mainTextureOffset = {0, 0};
        // "_MainTex", null when unset or destroyed.
        const Texture* mainTexture() const {
            return _mainTexture && _mainTexture->IsAlive() ? _mainTexture : nullptr;
        }

    private:
        friend class Material;
        const Texture* _mainTexture = nullptr;
    };
    const DrawnProperties& drawnProperties() const {
        if (_drawnVersion != _version) {
            ReadDrawnProperties();
        }
#ifndef NDEBUG
        CheckDrawnProperties();
#endif
        return _drawn;
    }

    // The same while they are kept, else null: reads only, so other threads may ask while the main thread
    // changes nothing.
    const DrawnProperties* keptDrawnProperties() const {
        return _drawnVersion == _version ? &drawnProperties() : nullptr;
    }

    // Changes with every change of shader or property, so a drawer can keep what it read.
    uint64_t version() const {
        return _version;
    }

protected:
    void ReleaseResources() override;

private:
    void Touch() {
        _version = NextVersion();
        DrawnChanges::Note();
    }
    // Versions are unique across materials, so a replaced material never repeats a version seen.
    static uint64_t NextVersion();
    void ReadDrawnProperties() const;
#ifndef NDEBUG
    // Stops when the kept properties differ from a fresh reading.
    void CheckDrawnProperties() const;
#endif

    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 scale = {1, 1};
        Vector2 offset = {0, 0};
    };

    const Shader* _shader = nullptr;
    uint64_t _version = NextVersion();
    int _renderQueue = -1;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, TextureSlot, std::less<>> _textures;
    mutable DrawnProperties _drawn;
    mutable uint64_t _drawnVersion = 0;
};

} // namespace engine
