#pragma once

#include "engine/base/Color32.h"
#include "engine/render/RenderSurface.h"
#include "engine/ui/UIDrawList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderWorkers;
class UIPainter;

// The interface painted once into a premultiplied RGBA layer of the frame's size, then laid over each
// new frame of the cameras while its draw list stays the same: a pan or a zoom changes the picture
// every frame and the interface not at all. Painting the commands over a transparent layer with the
// engine's "over" rule gives premultiplied colour (alpha accumulates the same way), so "over" of the
// layer gives the image the commands give painted directly, within rounding.
// The layer is cut into 8x8 blocks and only the blocks that hold anything are stored, so its memory
// follows the interface's area (a bar at the top, a band at the bottom), not the frame's. Painting
// goes through a band of the frame's width a few blocks high, which is then cut into blocks. Empty
// blocks are skipped when compositing, opaque ones copied, the rest blended; a block of one colour
// throughout keeps only that colour.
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
    // `target` (the layer's size) = the layer over `target`, block rows on the workers.
    void CompositeOver(const RenderSurface& target, RenderWorkers& workers) const;
    // Frees the band painting goes through (kept from one painting to the next while they follow each
    // other, as while the interface animates).
    void ReleaseBand();
    // Forgets the painting and frees the memory.
    void Release();
    // Everything the layer holds: the stored blocks, the block tables and the band while held.
    std::size_t bytes() const;
    // Pixels that the composite visits (in blended and copied blocks), for the bench and tests.
    std::size_t coveredPixels() const;

private:
    static constexpr int BlockPixels = BlockSize * BlockSize;
    // Pixel rows painted at a time: each part costs a few hand-overs to the workers, so a whole repaint
    // of a 1920-row frame takes eight (a 1 MiB band at 1080 wide).
    static constexpr int BandRows = 256;
    // Blocks are stored in chunks of this many, so the store grows and shrinks without copying.
    static constexpr int ChunkBlocks = 64;
    // Uniform: every pixel the same (a bar's or a panel's inside), kept as that colour alone.
    enum class BlockKind : uint8_t { Empty, Mixed, Opaque, Uniform };
    // A block of a block row that holds anything: its first pixel column and where its pixels are (a
    // slot), or its one colour.
    struct Stored {
        int x0 = 0;
        int slot = 0;
        Color32 colour;
        BlockKind kind = BlockKind::Mixed;
    };

    int BlocksX() const { return (_width + BlockSize - 1) / BlockSize; }
    int BlocksY() const { return (_height + BlockSize - 1) / BlockSize; }
    // A block's pixels, its bottom row first, BlockSize a row.
    Color32* SlotPixels(int slot) const;
    int TakeSlot();
    // Empties every block and sizes the tables for `width` x `height`.
    void Reset(int width, int height);
    // Paints the block-aligned `box` of the layer anew, band by band.
    void PaintBox(const UIDrawList& list, const PixelRect& box, UIPainter& painter, RenderWorkers& workers);
    // Cuts `part` of the painted band (`surface`) into stored blocks and leaves it clear there.
    void StoreBand(const PixelRect& part, const RenderSurface& surface, RenderWorkers& workers);
    // Lists the stored blocks of block rows [first, last] again.
    void ListRows(int first, int last);
    // The pixels `command` may touch, widened to whole blocks, within the layer.
    PixelRect BlockBounds(const UIDrawCommand& command) const;
    void CompositeRow(const RenderSurface& target, int blockRow) const;

    int _width = 0;
    int _height = 0;
    bool _painted = false;
    // Per block, row by row from the bottom: its slot (-1 when none), its colour when uniform, its kind.
    std::vector<int> _slots;
    std::vector<Color32> _colours;
    std::vector<BlockKind> _kinds;
    std::vector<std::unique_ptr<Color32[]>> _chunks;
    std::vector<int> _freeSlots;
    int _usedSlots = 0; // slots [0, _usedSlots) have been handed out; the free ones are listed
    // The stored blocks of each block row, left to right, and the rows that have any.
    std::vector<std::vector<Stored>> _rows;
    std::vector<int> _busyRows;
    // A part painted before it is cut into blocks (at most BandRows rows of the layer's width), held
    // until ReleaseBand.
    std::vector<Color32> _band;
};

} // namespace engine
