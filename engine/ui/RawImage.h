#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

// A texture over its rect through a UV rectangle (offsets and tiling beyond 0..1 wrap).
class RawImage : public Graphic {
public:
    std::shared_ptr<const UIBitmap> texture() const { return _texture; }
    void SetTexture(std::shared_ptr<const UIBitmap> texture) {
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
        command.bitmap = _texture;
        command.uv = _uvRect;
        list.commands.push_back(command);
    }

private:
    std::shared_ptr<const UIBitmap> _texture;
    Rect _uvRect = {0, 0, 1, 1};
};

} // namespace engine
