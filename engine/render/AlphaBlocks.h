#pragma once

#include "engine/base/Color32.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

// The largest alpha of each 4 x 4 block of a texture's texels, the block widened by one texel to the
// right and to the top: a clamped bilinear sample whose first texel lies in a block reads no texel
// beyond it, so where the block's value covers nothing the sample covers nothing either and its texels
// need not be read (line art is empty almost everywhere).
class AlphaBlocks {
public:
    static constexpr int Shift = 2;
    // Bytes readable past the last block.
    static constexpr int RowPadding = 8;

    // The blocks of `texture`'s current pixels, made on first use and kept while they do not change;
    // null for a texture that does not track its changes or has no pixels. Thread-safe.
    static std::shared_ptr<const AlphaBlocks> Of(const Texture& texture);

    // The block of texel (x, y), which must lie inside the texture.
    uint8_t At(int x, int y) const { return _max[static_cast<size_t>(y >> Shift) * _columns + (x >> Shift)]; }
    // The blocks of texel row y (inside the texture), one per four columns: At(x, y) is Row(y)[x >> Shift];
    // RowPadding bytes past a row may be read.
    const uint8_t* Row(int y) const { return _max.data() + static_cast<size_t>(y >> Shift) * _columns; }

    // When every texel has the same colour channels (line art: one ink, the shape in the alpha), the
    // alpha of each texel, a row of the texture's width at a time from the bottom, and that colour; null
    // otherwise. A sample then reads a quarter of the bytes.
    const uint8_t* AlphaPlane() const { return _alpha && !_alpha->empty() ? _alpha->data() : nullptr; }
    Color32 Colour() const { return _colour; }

private:
    int _columns = 0;
    std::vector<uint8_t> _max;
    // Made from the colour texels, or shared with a texture kept as an ink and its alphas.
    std::shared_ptr<const std::vector<uint8_t>> _alpha;
    Color32 _colour;
};

} // namespace engine
