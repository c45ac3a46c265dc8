#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/ui/UIMask.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

// What a canvas draws in one frame, in order (later commands over earlier ones), in screen pixels
// (origin bottom left). Every command carries the clip rectangle of its masks.
struct UIDrawCommand {
    enum class Kind {
        Quad,   // `rect` filled with `color`, or with `texture` over `uv` tinted by `color`
        Radial, // a quad cut to the sector from `fillOrigin` (0 bottom, 1 right, 2 top, 3 left)
                // swept over `fillAmount` of a turn, clockwise when `clockwise`
        Glyph,  // `mask` placed with its top left at (rect.x, rect.yMax), coloured by `color`
    };
    Kind kind = Kind::Quad;
    Rect rect;
    Rect uv = {0, 0, 1, 1};
    Color color = Color::White();
    Rect clip;
    bool clipped = false;
    std::shared_ptr<const Texture> texture;
    // The texture's pixelsVersion when the command was made, so a texture painted anew draws anew.
    uint64_t textureVersion = 0;
    std::shared_ptr<const UIMask> mask;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool clockwise = true;
};

struct UIDrawList {
    std::vector<UIDrawCommand> commands;
    void Clear() { commands.clear(); }
};

// Whether two lists draw the same. Textures compare by identity and the pixel version they had when
// listed (so a texture repainted in place differs), masks by identity (a glyph's mask never changes).
bool DrawsTheSame(const UIDrawList& a, const UIDrawList& b);
bool DrawsTheSame(const UIDrawCommand& x, const UIDrawCommand& y);

} // namespace engine
