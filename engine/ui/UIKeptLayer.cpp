/*
 * Keeps a painted draw list as blocks of premultiplied pixels that can be laid over a target again
 * without painting. Repaint builds the layer from nothing, while RepaintChanges paints only the
 * boxes around commands that differ. Both go through PaintBox, which paints one band at a time
 * into a scratch buffer, and StoreBand, which sorts the band's blocks by content and stores pixels
 * only where one colour won't do. ListRows then lists the blocks that show, and CompositeOver
 * reads those lists, so they must be rebuilt after any painting.
 */
#include "engine/ui/UIKeptLayer.h"

#include "engine/render/RenderWorkers.h"
#include "engine/ui/UILayerBlend.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace engine {
namespace {

constexpr Color32 Transparent{0, 0, 0, 0};

// An edge as a pixel index, far-off (or NaN) edges held to a range every layer lies in.
int Edge(float edge, int nan) {
    // NaN passes through clamp unchanged and has no defined conversion to int, so it is caught
    // first. BlockBounds passes 0 for low edges and the layer's size for high ones, so a NaN edge
    // reaches the layer's border.
    if (std::isnan(edge)) {
        return nan;
    }
    constexpr float Limit = 1 << 28;
    return static_cast<int>(std::clamp(edge, -Limit, Limit));
}

// The test is <=, so boxes that only share an edge or a corner count as touching: [0, 16) and [16,
// 32) do.
bool Touch(const PixelRect& a, const PixelRect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The painter skips commands of no alpha.
bool Shows(const UIDrawCommand& command) {
    return command.color.a > 0.0f;
}

// Only `a` may be empty; callers pass a `b` with some area.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) {
        return b;
    }
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

} // namespace

// Quotient and remainder give the chunk and the block within it: were a chunk 64 blocks, slot 130
// would be block 2 of chunk 2. Each chunk is its own allocation, so its pixels stay put while the
// chunk list grows.
Color32* UIKeptLayer::SlotPixels(int slot) const {
    return _chunks[static_cast<std::size_t>(slot / ChunkBlocks)].get() +
           static_cast<std::size_t>(slot % ChunkBlocks) * BlockPixels;
}

// Freed slots go out again first, and a new chunk is added only when all are full. A reused slot
// still holds old pixels, which the caller must overwrite. There is no locking, so StoreBand calls
// this between its parallel passes.
int UIKeptLayer::TakeSlot() {
    if (!_freeSlots.empty()) {
        const int slot = _freeSlots.back();
        _freeSlots.pop_back();
        return slot;
    }
    if (_usedSlots == static_cast<int>(_chunks.size()) * ChunkBlocks) {
        _chunks.push_back(std::make_unique<Color32[]>(static_cast<std::size_t>(ChunkBlocks) * BlockPixels));
    }
    return _usedSlots++;
}

// The whole blocks a command may touch, cut to the layer; empty when it lies outside. It may be
// too large but never too small, as pixels outside it would not be repainted.
PixelRect UIKeptLayer::BlockBounds(const UIDrawCommand& command) const {
    Rect area = command.rect;
    if (command.kind == UIDrawCommand::Kind::Glyph && command.mask) {
        // A glyph lands at its rect's rounded top left, mask-sized.
        const float left = std::round(command.rect.x);
        const float top = std::round(command.rect.yMax());
        const Rect placed(left, top - static_cast<float>(command.mask->height),
                          static_cast<float>(command.mask->width), static_cast<float>(command.mask->height));
        // The box covers both the rect and the place where the mask lands, since rounding and the
        // mask's size can carry the glyph past its rect.
        area = Rect::MinMaxRect(std::min(area.xMin(), placed.xMin()), std::min(area.yMin(), placed.yMin()),
                                std::max(area.xMax(), placed.xMax()), std::max(area.yMax(), placed.yMax()));
    }
    if (command.clipped) {
        const Rect& c = command.clip;
        area = Rect::MinMaxRect(std::max(area.xMin(), c.xMin()), std::max(area.yMin(), c.yMin()),
                                std::min(area.xMax(), c.xMax()), std::min(area.yMax(), c.yMax()));
    }
    // One pixel more each way for anti-aliased edges, then out to whole blocks.
    PixelRect box{Edge(std::floor(area.xMin()), 0) - 1, Edge(std::floor(area.yMin()), 0) - 1,
                  Edge(std::ceil(area.xMax()), _width) + 1, Edge(std::ceil(area.yMax()), _height) + 1};
    box = box.Intersect({0, 0, _width, _height});
    if (box.IsEmpty()) {
        return {};
    }
    // The box is within the layer by now, so no edge is negative and the remainder rounds down.
    // Were blocks 16 wide, 21 to 37 would become 16 to 48, or less where the layer ends sooner.
    box.x0 -= box.x0 % BlockSize;
    box.y0 -= box.y0 % BlockSize;
    box.x1 = std::min((box.x1 + BlockSize - 1) / BlockSize * BlockSize, _width);
    box.y1 = std::min((box.y1 + BlockSize - 1) / BlockSize * BlockSize, _height);
    return box;
}

// Sets all blocks to empty and all slots to unused, but keeps the chunks, so the next painting can
// fill them without allocating.
void UIKeptLayer::Reset(int width, int height) {
    _width = width;
    _height = height;
    const std::size_t blocks = static_cast<std::size_t>(BlocksX()) * static_cast<std::size_t>(BlocksY());
    _slots.assign(blocks, -1);
    _colours.assign(blocks, Transparent);
    _kinds.assign(blocks, BlockKind::Empty);
    _freeSlots.clear();
    _usedSlots = 0;
    _rows.assign(static_cast<std::size_t>(BlocksY()), {});
    _busyRows.clear();
}

void UIKeptLayer::Repaint(const UIDrawList& list, int width, int height, UIPainter& painter,
                          RenderWorkers& workers) {
    // Negative sizes become 0, which leaves a layer with no blocks.
    Reset(std::max(width, 0), std::max(height, 0));
    _painted = true;
    // Nothing lands outside the commands' bounds: only the bands they reach are painted, each as wide
    // as what reaches it.
    std::vector<PixelRect> bands(static_cast<std::size_t>((_height + BandRows - 1) / BandRows));
    for (const UIDrawCommand& command : list.commands) {
        if (!Shows(command)) {
            continue;
        }
        const PixelRect box = BlockBounds(command);
        // Steps to the start of each next band, as a box may begin inside one: with 64 rows to a
        // band, a box from 40 to 100 gives the parts 40 to 64 and 64 to 100.
        for (int y = box.y0; y < box.y1; y = (y / BandRows + 1) * BandRows) {
            const int band = y / BandRows;
            const PixelRect part{box.x0, y, box.x1, std::min(box.y1, (band + 1) * BandRows)};
            bands[static_cast<std::size_t>(band)] = Union(bands[static_cast<std::size_t>(band)], part);
        }
    }
    for (const PixelRect& part : bands) {
        if (!part.IsEmpty()) {
            PaintBox(list, part, painter, workers);
        }
    }
    // Slots were handed out from the first: the chunks past the last one in use go.
    _chunks.resize(static_cast<std::size_t>((_usedSlots + ChunkBlocks - 1) / ChunkBlocks));
    if (BlocksY() > 0) {
        ListRows(0, BlocksY() - 1);
    }
}

// Brings the layer from `before` to `list`, or returns false with nothing painted when Repaint
// should do it. `before` has to be the list the layer now shows, at the same size; neither is
// checked here.
bool UIKeptLayer::RepaintChanges(const UIDrawList& before, const UIDrawList& list, UIPainter& painter,
                                 RenderWorkers& workers) {
    // Commands are paired by index, so lists of different length can't be compared this way.
    if (!_painted || before.commands.size() != list.commands.size()) {
        return false;
    }
    std::vector<PixelRect> boxes;
    auto add = [&boxes](PixelRect box) {
        if (box.IsEmpty()) {
            return;
        }
        // Merged with every box it meets, so the boxes never overlap and no pixel is painted twice.
        for (bool merged = true; merged;) {
            // A merged box is larger and may reach one already passed over, so the search starts
            // again from the first until nothing touches.
            merged = false;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (Touch(boxes[i], box)) {
                    box = Union(box, boxes[i]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
            }
        }
        boxes.push_back(box);
    };
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const UIDrawCommand& was = before.commands[i];
        const UIDrawCommand& is = list.commands[i];
        // Both the old and the new place need painting: the old to uncover what lay beneath, the
        // new to show the command.
        if (!DrawsTheSame(was, is)) {
            // A command that shows nothing (alpha 0, as a faded-out highlight) leaves no pixel to mend.
            if (Shows(was)) {
                add(BlockBounds(was));
            }
            if (Shows(is)) {
                add(BlockBounds(is));
            }
        }
    }
    std::size_t changed = 0;
    for (const PixelRect& box : boxes) {
        changed += static_cast<std::size_t>(box.x1 - box.x0) * static_cast<std::size_t>(box.y1 - box.y0);
    }
    // From half the layer on, a full repaint is left to the caller: 5000 changed pixels of a 100
    // by 100 layer are enough. An unchanged list has 0 and returns true without painting, unless
    // the layer has no area.
    if (changed * 2 >= static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {
        return false;
    }
    for (const PixelRect& box : boxes) {
        PaintBox(list, box, painter, workers);
        // y1 is exclusive, hence the minus 1 to find the last block row touched.
        ListRows(box.y0 / BlockSize, (box.y1 - 1) / BlockSize);
    }
    return true;
}

// Paints the entire list, not just the changed commands, because unchanged ones may lie over or
// under them in the box. The box must be made of whole blocks, as StoreBand replaces the blocks it
// covers entirely.
void UIKeptLayer::PaintBox(const UIDrawList& list, const PixelRect& box, UIPainter& painter,
                           RenderWorkers& workers) {
    for (int y = box.y0; y < box.y1;) {
        const PixelRect part{box.x0, y, box.x1, std::min({box.y1, (y / BandRows + 1) * BandRows, _height})};
        // Grown clear; StoreBand clears what it takes, and the painter writes nowhere else.
        _band.resize(std::max(_band.size(), static_cast<std::size_t>(part.x1) *
                                                static_cast<std::size_t>(part.y1 - part.y0)));
        // The part as the top right corner of a surface of the layer's pixels left of and below it, of
        // which only the part's rows are backed: the painter's limit keeps every write inside the part,
        // and its pixels come out as on a whole layer (only the surface's clipping edges differ).
        const RenderSurface band{_band.data(), part.x1, part.y1, true};
        painter.Paint(list, band, workers, part);
        // Must follow each painting at once: the next part lays its rows out in the same buffer at
        // its own width and expects it clear.
        StoreBand(part, band, workers);
        y = part.y1;
    }
}

// Works in three passes: sort the blocks, hand out slots, copy the pixels. The outer two run in
// parallel because each block row touches only its own entries; the middle one is serial because
// slots come from shared lists.
void UIKeptLayer::StoreBand(const PixelRect& part, const RenderSurface& surface, RenderWorkers& workers) {
    const int bx0 = part.x0 / BlockSize;
    const int bx1 = (part.x1 + BlockSize - 1) / BlockSize;
    const int by0 = part.y0 / BlockSize;
    const int by1 = (part.y1 + BlockSize - 1) / BlockSize;
    const int across = BlocksX();
    // What each block holds, on the workers.
    workers.ParallelFor(by1 - by0, [&](int i) {
        const int by = by0 + i;
        const int y0 = by * BlockSize;
        const int rows = std::min(BlockSize, _height - y0);
        for (int bx = bx0; bx < bx1; ++bx) {
            const int x0 = bx * BlockSize;
            const int columns = std::min(BlockSize, _width - x0);
            const Color32 first = surface.Row(y0)[x0];
            bool empty = true;
            // Only full blocks may count as uniform or opaque, so a block cut by the layer's edge
            // is either empty or mixed.
            const bool whole = columns == BlockSize && rows == BlockSize;
            bool opaque = whole;
            bool uniform = whole;
            for (int r = 0; r < rows; ++r) {
                Color32* p = surface.Row(y0 + r) + x0;
                for (int x = 0; x < columns; ++x) {
                    Color32& c = p[x];
                    // Rounding can leave a channel one above alpha, which the composite must not see
                    // (written only then, so the scan dirties no other cache line).
                    if (c.r > c.a || c.g > c.a || c.b > c.a) {
                        c = {std::min(c.r, c.a), std::min(c.g, c.a), std::min(c.b, c.a), c.a};
                    }
                    empty = empty && c.a == 0;
                    opaque = opaque && c.a == 255;
                    uniform = uniform && c == first;
                }
            }
            const std::size_t index = static_cast<std::size_t>(by * across + bx);
            _colours[index] = first;
            // The order matters: a clear block is also uniform, and a solid one also opaque.
            // Testing uniform first means an opaque block of one colour takes no slot.
            _kinds[index] = empty     ? BlockKind::Empty
                            : uniform ? BlockKind::Uniform
                            : opaque  ? BlockKind::Opaque
                                      : BlockKind::Mixed;
        }
    });
    // Slots for the blocks whose pixels are kept; the others give theirs back.
    for (int by = by0; by < by1; ++by) {
        for (int bx = bx0; bx < bx1; ++bx) {
            const std::size_t index = static_cast<std::size_t>(by * across + bx);
            // A block that stays stored keeps its slot and is overwritten there.
            const bool stored = _kinds[index] == BlockKind::Mixed || _kinds[index] == BlockKind::Opaque;
            int& slot = _slots[index];
            if (stored && slot < 0) {
                slot = TakeSlot();
            } else if (!stored && slot >= 0) {
                _freeSlots.push_back(slot);
                slot = -1;
            }
        }
    }
    // The kept pixels into their slots, and the band left clear for the next painting.
    workers.ParallelFor(by1 - by0, [&](int i) {
        const int by = by0 + i;
        const int y0 = by * BlockSize;
        const int rows = std::min(BlockSize, _height - y0);
        for (int bx = bx0; bx < bx1; ++bx) {
            const int x0 = bx * BlockSize;
            const int columns = std::min(BlockSize, _width - x0);
            const int slot = _slots[static_cast<std::size_t>(by * across + bx)];
            Color32* to = slot >= 0 ? SlotPixels(slot) : nullptr;
            if (to && (columns < BlockSize || rows < BlockSize)) {
                std::fill(to, to + BlockPixels, Transparent); // the part of an edge block off the layer
            }
            for (int r = 0; r < rows; ++r) {
                Color32* from = surface.Row(y0 + r) + x0;
                if (to) {
                    // Rows in a slot are BlockSize apart even when fewer columns are copied.
                    std::copy(from, from + columns, to + r * BlockSize);
                }
                // Blocks without a slot are cleared too, since a uniform one was painted in the
                // band like the others.
                std::fill(from, from + columns, Transparent);
            }
        }
    });
}

// Rebuilds the lists for block rows first to last, both included, from the block tables. The
// entries copy slot and colour, so a list left unbuilt after StoreBand could point at a slot that
// now belongs to another block.
void UIKeptLayer::ListRows(int first, int last) {
    const int across = BlocksX();
    for (int by = first; by <= last; ++by) {
        std::vector<Stored>& row = _rows[static_cast<std::size_t>(by)];
        row.clear();
        for (int bx = 0; bx < across; ++bx) {
            const std::size_t index = static_cast<std::size_t>(by * across + bx);
            if (_kinds[index] != BlockKind::Empty) {
                row.push_back({bx * BlockSize, _slots[index], _colours[index], _kinds[index]});
            }
        }
    }
    // Gathered anew over all rows, since a painted row may have become empty or stopped being so.
    _busyRows.clear();
    for (int by = 0; by < BlocksY(); ++by) {
        if (!_rows[static_cast<std::size_t>(by)].empty()) {
            _busyRows.push_back(by);
        }
    }
}

void UIKeptLayer::CompositeOver(const RenderSurface& target, RenderWorkers& workers) const {
    if (!_painted || !target.IsValid() || target.width != _width || target.height != _height) {
        return;
    }
    // Each block row writes only its own rows of the target, so the workers don't meet.
    workers.ParallelFor(static_cast<int>(_busyRows.size()), [this, &target](int i) {
        CompositeRow(target, _busyRows[static_cast<std::size_t>(i)]);
    });
}

void UIKeptLayer::CompositeRow(const RenderSurface& target, int blockRow) const {
    const std::vector<Stored>& blocks = _rows[static_cast<std::size_t>(blockRow)];
    const int y0 = blockRow * BlockSize;
    const int rows = std::min(BlockSize, _height - y0);
    // Goes along one pixel row through all its blocks before the next, so the target is written
    // from left to right.
    for (int r = 0; r < rows; ++r) {
        Color32* to = target.Row(y0 + r);
        for (const Stored& block : blocks) {
            const int columns = std::min(BlockSize, _width - block.x0);
            if (block.kind == BlockKind::Uniform) {
                if (block.colour.a == 255) {
                    std::fill(to + block.x0, to + block.x0 + columns, block.colour);
                } else {
                    // A see-through colour is spread over one row so that the same blend serves it
                    // and stored pixels.
                    Color32 same[BlockSize];
                    std::fill(std::begin(same), std::end(same), block.colour);
                    BlendPremultipliedRow(same, to + block.x0, columns);
                }
                continue;
            }
            // Only opaque and mixed blocks get here, and StoreBand gave both a slot; for a uniform
            // block it would be -1.
            const Color32* from = SlotPixels(block.slot) + r * BlockSize;
            if (block.kind == BlockKind::Opaque) {
                // Full alpha hides the target entirely, so a plain copy gives the blended result.
                std::memcpy(to + block.x0, from, static_cast<std::size_t>(columns) * sizeof(Color32));
            } else {
                BlendPremultipliedRow(from, to + block.x0, columns);
            }
        }
    }
}

void UIKeptLayer::ReleaseBand() {
    // Swapping with an empty vector gives the memory back, where clear() would keep it. PaintBox
    // grows the buffer again when needed.
    std::vector<Color32>().swap(_band);
}

void UIKeptLayer::Release() {
    // With this false, CompositeOver draws nothing and RepaintChanges returns false until the next
    // Repaint.
    _painted = false;
    _width = 0;
    _height = 0;
    std::vector<int>().swap(_slots);
    std::vector<Color32>().swap(_colours);
    std::vector<BlockKind>().swap(_kinds);
    std::vector<std::unique_ptr<Color32[]>>().swap(_chunks);
    std::vector<int>().swap(_freeSlots);
    _usedSlots = 0;
    std::vector<std::vector<Stored>>().swap(_rows);
    std::vector<int>().swap(_busyRows);
    std::vector<Color32>().swap(_band);
}

std::size_t UIKeptLayer::bytes() const {
    // Counts capacities rather than sizes, as that is the memory held, and whole chunks even when
    // some of their slots are free.
    std::size_t total = _chunks.size() * ChunkBlocks * BlockPixels * sizeof(Color32) +
                        _band.capacity() * sizeof(Color32) + _slots.capacity() * sizeof(int) +
                        _colours.capacity() * sizeof(Color32) + _kinds.capacity() +
                        _freeSlots.capacity() * sizeof(int) + _busyRows.capacity() * sizeof(int);
    for (const std::vector<Stored>& row : _rows) {
        total += sizeof(row) + row.capacity() * sizeof(Stored);
    }
    return total;
}

// The area of the blocks that are not empty, clear pixels within them included. Edge blocks count
// only their part on the layer: with blocks of 16 on a layer 40 wide, the third adds 8 columns.
std::size_t UIKeptLayer::coveredPixels() const {
    std::size_t total = 0;
    for (int by : _busyRows) {
        const int rows = std::min(BlockSize, _height - by * BlockSize);
        for (const Stored& block : _rows[static_cast<std::size_t>(by)]) {
            total += static_cast<std::size_t>(std::min(BlockSize, _width - block.x0)) *
                     static_cast<std::size_t>(rows);
        }
    }
    return total;
}

} // namespace engine
