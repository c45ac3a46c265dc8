/*
 * Draws one textured quad, and its setters flag the vertices dirty so that a change of texture or
 * UVs shows.
 */
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

// A texture over its rect through a UV rectangle (offsets and tiling beyond 0..1 wrap).
class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture() const { return _texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) {
        _texture = std::move(texture);
        SetVerticesDirty();
    }
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(Rect value) {
        _uvRect = value;
        SetVerticesDirty();
    }

    void PopulateDrawList(UIDrawList& list, const UIDrawContext& context) override {
        UIDrawCommand command = MakeQuad(context);
        command.texture = _texture;
        // The version travels with the texture, so a change of pixels alters the command although
        // the pointer stays the same. Without a texture it is 0.
        command.textureVersion = _texture ? _texture->pixelsVersion() : 0;
        command.uv = _uvRect;
        list.commands.push_back(command);
    }

private:
    std::shared_ptr<const Texture> _texture;
    // Covers the whole texture once; a width of 2 would repeat it twice across.
    Rect _uvRect = {0, 0, 1, 1};
};

} // namespace engine
