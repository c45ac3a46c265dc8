/*
 * Compares draw lists command by command, in order, stopping at the first difference.
 */
#include "engine/ui/UIDrawList.h"

namespace engine {
namespace {

bool SameColour(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

// Each field that affects the picture has to be compared here; one left out would let a changed
// command pass as unchanged, and UIKeptLayer::RepaintChanges would then keep its old pixels.
bool DrawsTheSame(const UIDrawCommand& x, const UIDrawCommand& y) {
    return x.kind == y.kind && x.rect == y.rect && x.uv == y.uv && SameColour(x.color, y.color) &&
           x.clip == y.clip && x.clipped == y.clipped && x.texture == y.texture &&
           x.textureVersion == y.textureVersion && x.mask == y.mask && x.fillAmount == y.fillAmount &&
           x.fillOrigin == y.fillOrigin && x.clockwise == y.clockwise;
}

bool DrawsTheSame(const UIDrawList& a, const UIDrawList& b) {
    if (a.commands.size() != b.commands.size()) {
        return false;
    }
    for (size_t i = 0; i < a.commands.size(); ++i) {
        if (!DrawsTheSame(a.commands[i], b.commands[i])) {
            return false;
        }
    }
    return true;
}

} // namespace engine
