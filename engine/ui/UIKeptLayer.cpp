#include "engine/ui/UIKeptLayer.h"

#include "engine/render/RenderWorkers.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr Color32 Transparent{0, 0, 0, 0};

// Packed() puts red in the low byte and alpha in the high one.
static_assert(std::endian::native == std::endian::little);

uint32_t Packed(Color32 c) {
    return std::bit_cast<uint32_t>(c);
}

// Premultiplied "over": layer + target * (255 - layer alpha) / 255, each channel rounded to nearest
// (two channels a multiply). A layer channel never exceeds the layer's alpha (SortBlocks sees to
// that), so no channel carries into the next.
uint32_t Over(uint32_t layer, uint32_t target) {
    const uint32_t keep = 255 - (layer >> 24);
    uint32_t rb = (target & 0x00FF00FFu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((target >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return layer + (rb | ag);
}

// An edge as a pixel index, far-off (or NaN) edges held to a range every layer lies in.
int Edge(float edge, int nan) {
    if (std::isnan(edge)) {
        return nan;
    }
    constexpr float Limit = 1 << 28;
    return static_cast<int>(std::clamp(edge, -Limit, Limit));
}

bool Touch(const PixelRect& a, const PixelRect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

} // namespace

PixelRect UIKeptLayer::BlockBounds(const UIDrawCommand& command) const {
    Rect area = command.rect;
    if (command.kind == UIDrawCommand::Kind::Glyph && command.mask) {
        // A glyph lands at its rect's rounded top left, mask-sized.
        const float left = std::round(command.rect.x);
        const float top = std::round(command.rect.yMax());
        const Rect placed(left, top - static_cast<float>(command.mask->height),
                          static_cast<float>(command.mask->width), static_cast<float>(command.mask->height));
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
    box.x0 -= box.x0 % BlockSize;
    box.y0 -= box.y0 % BlockSize;
    box.x1 = std::min((box.x1 + BlockSize - 1) / BlockSize * BlockSize, _width);
    box.y1 = std::min((box.y1 + BlockSize - 1) / BlockSize * BlockSize, _height);
    return box;
}

bool UIKeptLayer::RepaintChanges(const UIDrawList& before, const UIDrawList& list, UIPainter& painter,
                                 RenderWorkers& workers) {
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
            merged = false;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (Touch(boxes[i], box)) {
                    box = {std::min(box.x0, boxes[i].x0), std::min(box.y0, boxes[i].y0),
                           std::max(box.x1, boxes[i].x1), std::max(box.y1, boxes[i].y1)};
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
            }
        }
        boxes.push_back(box);
    };
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        if (!DrawsTheSame(before.commands[i], list.commands[i])) {
            add(BlockBounds(before.commands[i]));
            add(BlockBounds(list.commands[i]));
        }
    }
    std::size_t changed = 0;
    for (const PixelRect& box : boxes) {
        changed += static_cast<std::size_t>(box.x1 - box.x0) * static_cast<std::size_t>(box.y1 - box.y0);
    }
    if (changed * 2 >= _pixels.size()) {
        return false;
    }
    std::vector<bool> rows(static_cast<std::size_t>(BlockRows()), false);
    for (const PixelRect& box : boxes) {
        Clear(box, workers);
        painter.Paint(list, Surface(), workers, box);
        for (int row = box.y0 / BlockSize; row * BlockSize < box.y1; ++row) {
            rows[static_cast<std::size_t>(row)] = true;
        }
    }
    if (!boxes.empty()) {
        SortBlocks(workers, rows);
    }
    return true;
}

void UIKeptLayer::Clear(const PixelRect& box, RenderWorkers& workers) {
    const RenderSurface surface = Surface();
    workers.ParallelFor(box.y1 - box.y0, [&surface, &box](int i) {
        Color32* row = surface.Row(box.y0 + i);
        std::fill(row + box.x0, row + box.x1, Transparent);
    });
}

void UIKeptLayer::Repaint(const UIDrawList& list, int width, int height, UIPainter& painter,
                          RenderWorkers& workers) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (Holds(width, height)) {
        // Only the blocks the last painting reached hold anything.
        const RenderSurface surface = Surface();
        workers.ParallelFor(BlockRows(), [this, &surface](int row) {
            const int y1 = std::min((row + 1) * BlockSize, _height);
            for (int r = _rowStart[static_cast<std::size_t>(row)];
                 r < _rowStart[static_cast<std::size_t>(row) + 1]; ++r) {
                const Run& run = _runs[static_cast<std::size_t>(r)];
                for (int y = row * BlockSize; y < y1; ++y) {
                    std::fill(surface.Row(y) + run.x0, surface.Row(y) + run.x1, Transparent);
                }
            }
        });
    } else {
        _width = width;
        _height = height;
        _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Transparent);
    }
    _painted = true;
    painter.Paint(list, Surface(), workers);
    SortBlocks(workers);
}

void UIKeptLayer::SortBlocks(RenderWorkers& workers, const std::vector<bool>& redo) {
    const int rows = BlockRows();
    _rowRuns.resize(static_cast<std::size_t>(rows));
    const RenderSurface surface = Surface();
    workers.ParallelFor(rows, [this, &surface, &redo](int row) {
        std::vector<Run>& runs = _rowRuns[static_cast<std::size_t>(row)];
        if (!redo.empty() && !redo[static_cast<std::size_t>(row)]) {
            return; // still as sorted
        }
        runs.clear();
        const int y0 = row * BlockSize;
        const int y1 = std::min(y0 + BlockSize, _height);
        for (int x0 = 0; x0 < _width; x0 += BlockSize) {
            const int x1 = std::min(x0 + BlockSize, _width);
            bool empty = true;
            bool opaque = true;
            for (int y = y0; y < y1; ++y) {
                Color32* p = surface.Row(y);
                for (int x = x0; x < x1; ++x) {
                    Color32& c = p[x];
                    // Rounding can leave a channel one above alpha, which the composite must not see
                    // (written only then, so the scan dirties no other cache line).
                    if (c.r > c.a || c.g > c.a || c.b > c.a) {
                        c = {std::min(c.r, c.a), std::min(c.g, c.a), std::min(c.b, c.a), c.a};
                    }
                    empty = empty && c.a == 0;
                    opaque = opaque && c.a == 255;
                }
            }
            if (empty) {
                continue;
            }
            const BlockKind kind = opaque ? BlockKind::Opaque : BlockKind::Mixed;
            if (!runs.empty() && runs.back().kind == kind && runs.back().x1 == x0) {
                runs.back().x1 = x1;
            } else {
                runs.push_back({x0, x1, kind});
            }
        }
    });
    _runs.clear();
    _rowStart.assign(1, 0);
    for (const std::vector<Run>& runs : _rowRuns) {
        _runs.insert(_runs.end(), runs.begin(), runs.end());
        _rowStart.push_back(static_cast<int>(_runs.size()));
    }
}

void UIKeptLayer::CompositeOver(const RenderSurface& target, RenderWorkers& workers) const {
    if (!_painted || !target.IsValid() || target.width != _width || target.height != _height) {
        return;
    }
    workers.ParallelFor(BlockRows(), [this, &target](int row) { CompositeRows(target, row); });
}

void UIKeptLayer::CompositeRows(const RenderSurface& target, int blockRow) const {
    const RenderSurface layer = Surface();
    const int y1 = std::min((blockRow + 1) * BlockSize, _height);
    const int first = _rowStart[static_cast<std::size_t>(blockRow)];
    const int last = _rowStart[static_cast<std::size_t>(blockRow) + 1];
    for (int y = blockRow * BlockSize; y < y1; ++y) {
        const Color32* from = layer.Row(y);
        Color32* to = target.Row(y);
        for (int r = first; r < last; ++r) {
            const Run& run = _runs[static_cast<std::size_t>(r)];
            if (run.kind == BlockKind::Opaque) {
                std::memcpy(to + run.x0, from + run.x0,
                            static_cast<std::size_t>(run.x1 - run.x0) * sizeof(Color32));
                continue;
            }
            for (int x = run.x0; x < run.x1; ++x) {
                to[x] = std::bit_cast<Color32>(Over(Packed(from[x]), Packed(to[x])));
            }
        }
    }
}

void UIKeptLayer::Release() {
    _painted = false;
    _width = 0;
    _height = 0;
    std::vector<Color32>().swap(_pixels);
    _runs.clear();
    _rowStart.clear();
    _rowRuns.clear();
}

std::size_t UIKeptLayer::coveredPixels() const {
    std::size_t total = 0;
    for (int row = 0; row + 1 < static_cast<int>(_rowStart.size()); ++row) {
        const int rows = std::min((row + 1) * BlockSize, _height) - row * BlockSize;
        for (int r = _rowStart[static_cast<std::size_t>(row)];
             r < _rowStart[static_cast<std::size_t>(row) + 1]; ++r) {
            total += static_cast<std::size_t>(_runs[static_cast<std::size_t>(r)].x1 -
                                              _runs[static_cast<std::size_t>(r)].x0) *
                     static_cast<std::size_t>(rows);
        }
    }
    return total;
}

} // namespace engine
