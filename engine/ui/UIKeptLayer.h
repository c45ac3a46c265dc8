#pragma once

#include "engine/base/Color32.h"
#include "engine/render/RenderSurface.h"
#include "engine/ui/UIDrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RenderWorkers;
class UIPainter;

// The interface painted once into a premultiplied RGBA layer of the frame's size, then laid over each
// new frame of the cameras while its draw list stays the same: a pan or a zoom changes the picture
// every frame and the interface not at all. Painting the commands over a transparent layer with the
// engine's "over" rule gives premultiplied colour (alpha accumulates the same way), so "over" of the
// layer gives the image the commands give painted directly, within rounding. The layer is cut into
// 8x8 blocks: empty ones are skipped, opaque ones copied, the rest blended.
// Costs 4 bytes a pixel while kept (8 MB at 1080x1920); Release frees it.
class UIKeptLayer {
public:
    static constexpr int BlockSize = 8;

    // Paints `list` into a cleared layer of `width` x `height` and sorts its blocks.
    void Repaint(const UIDrawList& list, int width, int height, UIPainter& painter, RenderWorkers& workers);
    // Paints again only the blocks where `list` may differ from `before` (the list the layer holds): the
    // bounds of every command that changed, where it was and where it is. False, the layer untouched,
    // when the lists do not pair up command by command or the change covers half the layer or more.
    bool RepaintChanges(const UIDrawList& before, const UIDrawList& list, UIPainter& painter,
                        RenderWorkers& workers);
    // Whether a painted layer of exactly this size is held.
    bool Holds(int width, int height) const { return _painted && width == _width && height == _height; }
    // `target` (the layer's size) = the layer over `target`.
    void CompositeOver(const RenderSurface& target, RenderWorkers& workers) const;
    // Forgets the painting and frees the pixels.
    void Release();
    std::size_t bytes() const { return _pixels.capacity() * sizeof(Color32); }
    // Pixels that the composite visits (in blended and copied blocks), for the bench and tests.
    std::size_t coveredPixels() const;

private:
    enum class BlockKind : uint8_t { Empty, Mixed, Opaque };
    // Neighbouring blocks of one kind along a block row: pixel columns [x0, x1).
    struct Run {
        int x0 = 0;
        int x1 = 0;
        BlockKind kind = BlockKind::Mixed;
    };

    RenderSurface Surface() { return {_pixels.data(), _width, _height, true}; }
    RenderSurface Surface() const { return {const_cast<Color32*>(_pixels.data()), _width, _height, true}; }
    int BlockRows() const { return (_height + BlockSize - 1) / BlockSize; }
    // Sorts the blocks of the rows flagged in `rows` (all when empty) again.
    void SortBlocks(RenderWorkers& workers, const std::vector<bool>& rows = {});
    void Clear(const PixelRect& box, RenderWorkers& workers);
    // The pixels `command` may touch, widened to whole blocks, within the layer.
    PixelRect BlockBounds(const UIDrawCommand& command) const;
    void CompositeRows(const RenderSurface& target, int blockRow) const;

    std::vector<Color32> _pixels;
    int _width = 0;
    int _height = 0;
    bool _painted = false;
    // The runs of block row r are _runs[_rowStart[r] .. _rowStart[r + 1]); empty blocks have none.
    std::vector<Run> _runs;
    std::vector<int> _rowStart;
    // Per block row while sorting, so the rows can be sorted on the workers.
    std::vector<std::vector<Run>> _rowRuns;
};

} // namespace engine
