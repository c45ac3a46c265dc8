/*
 * Queues triangles, quads, plain fills and layers for one surface and paints them tile by tile, in
 * queue order, on a pool of workers. Begin takes the surface and empties the brush table, AddBrush
 * hands out indices into it, and the Add calls queue items against those indices. Flush then turns
 * the queue into set-up items, sorts them into one bin per tile and draws the tiles, which need no
 * locks because no two of them share a pixel. Set-up stores edges, texture coordinates and colours
 * as planes (base + dx * x + dy * y), so a tile can start in the middle of an item. Queue slots
 * outlive a flush and new items are compared with the ones they replace, which lets
 * MatchesLastFlush tell that a frame would repeat the last one.
 */
#include "engine/render/Rasterizer.h"

#include "engine/render/AlphaBlocks.h"
#include "engine/render/DistanceFieldShader.h"
#include "engine/render/PixelShading.h"
#include "engine/render/PixelVector.h"
#include "engine/render/RasterizerLineArt.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Goes through Unit so that the scalar loops here and the vector blend clamp alike: a NaN comes
// out as 0, not as NaN.
inline float Clamp01(float x) {
    return detail::Unit(x);
}

// A frame's item count changes little once a screen is open, so the buffers grow by an eighth rather
// than doubling: a doubled buffer held up to half of itself unused for the rest of the run.
constexpr size_t Grown(size_t count) {
    // For 800 items this gives 800 + 100 + 64 = 964. The constant gives an empty buffer a start:
    // Grown(0) is 64.
    return count + count / 8 + 64;
}

// Sizes a buffer whose contents are made again at every flush (the set-up items): when it must grow, the
// old one is freed before the new one is made, since copying it would only keep both alive together.
template <typename T>
void SizeScratch(std::vector<T>& buffer, size_t count) {
    if (buffer.capacity() < count) {
        // Swapping with a temporary gives the memory back at once, whereas clear() would keep the
        // capacity.
        std::vector<T>().swap(buffer);
        buffer.reserve(Grown(count));
    }
    // When the capacity suffices, old elements stay as they were, so a slot must be written before
    // it is read. Flush relies on _valid for this: a slot whose set-up failed may hold a stale or
    // half-written item and gets an empty tile span.
    buffer.resize(count);
}

// Read by DrawTile on the workers. Relaxed order is enough, as no other data is handed over
// through this flag.
std::atomic<bool> g_underlays{true};

// Equal rectangles count as enclosing, so a box clipped to exactly the tile still passes.
bool Encloses(const PixelRect& outer, const PixelRect& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}
// Shared by every Rasterizer in the process and never reset here; a tile underlaid in two flushes
// counts twice.
std::atomic<uint64_t> g_underlaidTiles{0};

} // namespace

// Brush indices from before this call are void afterwards. The copies in _lastBrushes are left
// alone, because MatchesLastFlush still needs them for the comparison.
void Rasterizer::Begin(RenderSurface surface) {
    _surface = surface;
    _brushes.clear();
    _brushVersions.clear();
    Discard();
}

// The index stays good until the next Begin, also across a Flush. Versions are read now, next to
// the brush they belong to; a brush without a texture or layer gets the constant 1, because 0
// stands for content that cannot be tracked.
int Rasterizer::AddBrush(const RasterBrush& brush) {
    _brushes.push_back(brush);
    _brushVersions.push_back({brush.texture ? brush.texture->pixelsVersion() : 1,
                              brush.layer ? brush.layer->ContentVersion() : 1});
    return static_cast<int>(_brushes.size()) - 1;
}

namespace {

// Exact comparison on purpose of equality, not closeness. A NaN differs from itself, so an item
// holding one makes the frame count as changed, which costs a redraw but shows no stale image.
bool SameVertex(const RasterVertex& a, const RasterVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.colour == b.colour;
}

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// Brushes are compared by index here; whether the same index still means the same brush is checked
// separately in MatchesLastFlush.
bool SameItem(const auto& a, const auto& b) {
    return a.kind == b.kind && a.brush == b.brush && a.outer == b.outer && SameRect(a.box, b.box) &&
           SameVertex(a.a, b.a) && SameVertex(a.b, b.b) && SameVertex(a.c, b.c);
}

// Textures and layers are compared by address only. What they contain is covered by the versions
// kept beside each brush, so neither check is enough without the other.
bool SameBrush(const RasterBrush& a, const RasterBrush& b) {
    return a.shader == b.shader && a.texture == b.texture && a.tint.r == b.tint.r && a.tint.g == b.tint.g &&
           a.tint.b == b.tint.b && a.tint.a == b.tint.a && a.opacity == b.opacity && a.mask == b.mask &&
           a.maskWidth == b.maskWidth && a.maskHeight == b.maskHeight && a.maskPitch == b.maskPitch &&
           SameRect(a.clip, b.clip) && a.field == b.field && a.layer == b.layer;
}

} // namespace

// To be asked after queueing and before Flush, which empties the queue. _sameAsLast only says that
// the items pushed so far equal the start of the last queue: after 9 matching pushes against a
// last count of 10 it is still true, and the count comparison is what gives false.
bool Rasterizer::MatchesLastFlush() const {
    if (!_flushedOnce || _surface.pixels != _lastSurface.pixels || _surface.width != _lastSurface.width ||
        _surface.height != _lastSurface.height || _surface.topDown != _lastSurface.topDown ||
        _brushes.size() != _lastBrushes.size() || !_sameAsLast || _count != _lastCount) {
        return false;
    }
    for (size_t i = 0; i < _brushes.size(); ++i) {
        const BrushVersion& now = _brushVersions[i];
        const BrushVersion& then = _lastBrushVersions[i];
        // A version of 0 must fail even when both sides are 0, since equal zeros would not prove
        // equal content.
        if (now.texture == 0 || now.layer == 0 || now.texture != then.texture || now.layer != then.layer ||
            !SameBrush(_brushes[i], _lastBrushes[i])) {
            return false;
        }
    }
    return true;
}

// A flush that used no brushes, such as one of fills alone, counts as tracked, because all_of is
// true for an empty list.
bool Rasterizer::LastFlushTracked() const {
    // The brushes of the last flush are never dereferenced: what they point at may be gone.
    return _flushedOnce && std::all_of(_lastBrushVersions.begin(), _lastBrushVersions.end(),
                                       [](const BrushVersion& v) { return v.texture != 0 && v.layer != 0; });
}

// Drops the queue undrawn. _lastHeld says whether the slots still hold the last flush's items:
// after a flush of A B C, queueing A X and discarding leaves X in the second slot, so nothing can
// be compared with that flush any more and MatchesLastFlush stays false until the next one.
void Rasterizer::Discard() {
    // A queue that differed has overwritten some of the last flush's items.
    _lastHeld = _lastHeld && _sameAsLast;
    // Only the count goes back; the items remain in _queued for Push to compare with.
    _count = 0;
    // An empty queue trivially equals the start of the last one, provided that one is still held.
    // This has to follow the update of _lastHeld, which reads the old flag.
    _sameAsLast = _lastHeld;
}

void Rasterizer::Push(const Queued& item) {
    if (_count < _queued.size()) {
        // The comparison must come before the slot is overwritten. A slot at or past _lastCount is
        // a leftover of some earlier, longer queue, so with three items last time the fourth push
        // clears the flag whatever slot 3 contains.
        _sameAsLast = _sameAsLast && _count < _lastCount && SameItem(_queued[_count], item);
        _queued[_count] = item;
    } else {
        _sameAsLast = false;
        // Reserving by hand before push_back keeps the library's own growth factor out of play.
        if (_queued.size() == _queued.capacity()) {
            _queued.reserve(Grown(_queued.size()));
        }
        _queued.push_back(item);
    }
    ++_count;
}

// Bit 0 of outerEdges stands for edge a-b, bit 1 for b-c and bit 2 for c-a. A set bit gives the
// edge an anti-aliased rim; a clear one marks an edge shared with a neighbour, where a pixel
// centre is either in or out. Unknown brushes are dropped silently, so AddBrush has to come first.
void Rasterizer::AddTriangle(int brush, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                             uint8_t outerEdges) {
    if (!_surface.IsValid() || brush < 0 || brush >= static_cast<int>(_brushes.size())) {
        return;
    }
    Push({a, b, c, brush, outerEdges, ItemKind::Triangle, {}});
}

// Takes three consecutive corners; the fourth is a + c - b, so the shape is a parallelogram.
// Corners (0,0), (10,0), (10,5) give (0,5) as the last.
void Rasterizer::AddQuad(int brush, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
    if (!_surface.IsValid() || brush < 0 || brush >= static_cast<int>(_brushes.size())) {
        return;
    }
    if (_brushes[brush].mask) {
        // Glyph masks are sampled on the triangle path.
        RasterVertex d = a;
        d.x = a.x + c.x - b.x;
        d.y = a.y + c.y - b.y;
        d.u = a.u + c.u - b.u;
        d.v = a.v + c.v - b.v;
        RasterVertex first = a, second = b, third = c;
        // The quad path paints in the first corner's colour, and the triangle path must give the
        // same result.
        second.colour = third.colour = d.colour = first.colour;
        // The third edge of both triangles is the shared diagonal. Leaving its bit clear keeps it
        // from being anti-aliased twice, which would show as a faint seam across the glyph.
        AddTriangle(brush, first, second, third, 0b011);
        AddTriangle(brush, third, d, first, 0b011);
        return;
    }
    Push({a, b, c, brush, 0b1111, ItemKind::Quad, {}});
}

// Clipped to the surface on entry, so set-up has nothing left to reject. The colour replaces what
// is there, alpha included, without blending.
void Rasterizer::AddFill(PixelRect rect, Color32 colour) {
    if (!_surface.IsValid()) {
        return;
    }
    rect = rect.Intersect({0, 0, _surface.width, _surface.height});
    if (rect.IsEmpty()) {
        return;
    }
    // The colour travels in the first vertex and SetUp takes it out again. The brush index is -1,
    // so drawing code must deal with fills before it looks up a brush.
    RasterVertex carrier;
    carrier.colour = colour;
    Push({carrier, {}, {}, -1, 0, ItemKind::Fill, rect});
}

namespace {

// Edge `i` of `t` from p to q. Each edge is set up from its endpoints in a fixed order (lower one
// first), and the sign says which side is inside. Two triangles sharing an edge thus compute
// bit-identical distances of opposite sign, and the fill rule gives every pixel centre on it to exactly
// one of them. False for an edge of no length.
template <typename SetupT>
bool SetUpEdge(SetupT& t, int i, const RasterVertex* p, const RasterVertex* q) {
    float sign = 1.0f;
    // For instance (4,3) to (1,3) lies on one row with the larger x first, so it is swapped to run
    // from (1,3) to (4,3) with sign -1; a neighbour that walks it the other way keeps the order
    // and gets +1.
    if (p->y > q->y || (p->y == q->y && p->x > q->x)) {
        std::swap(p, q);
        sign = -1.0f;
    }
    const float ex = q->x - p->x;
    const float ey = q->y - p->y;
    const float length = std::sqrt(ex * ex + ey * ey);
    // Guards the divisions below. The caller then drops the whole item, not just this edge.
    if (length < 1e-12f) {
        return false;
    }
    // Signed distance, positive inside: cross(edge, point - p) / |edge|.
    t.edgeA[i] = -ey / length;
    t.edgeB[i] = ex / length;
    // Edge (0,2) to (10,2) gives A = 0, B = 1, C = -2, so the distance is y - 2: a pixel centre at
    // y = 2.5 lies half a pixel inside.
    t.edgeC[i] = (ey * p->x - ex * p->y) / length;
    t.edgeSign[i] = sign;
    // Marks edges whose inside lies towards larger x, or towards larger y for horizontal ones.
    // Seen from the two sides of a shared edge the sign is opposite, so one triangle gets the bit
    // and the other does not, and a centre exactly on the edge is drawn once.
    if (sign * t.edgeA[i] > 0 || (t.edgeA[i] == 0 && sign * t.edgeB[i] > 0)) {
        t.topLeft |= uint8_t(1u << i);
    }
    return true;
}

// Gradients of u, v, r, g, b, a over the triangle v0 v1 v2 of doubled area `area` (positive).
template <typename SetupT>
void SetUpGradients(SetupT& t, const RasterVertex* const v[3], float area) {
    // Working relative to v0 leaves two equations in two unknowns per attribute, with the area as
    // their determinant. The callers have already turned the corners so that it is positive and
    // have refused values close to zero.
    const float x0 = v[0]->x, y0 = v[0]->y;
    const float x1 = v[1]->x - x0, y1 = v[1]->y - y0;
    const float x2 = v[2]->x - x0, y2 = v[2]->y - y0;
    auto attributes = [](const RasterVertex& p, float* out) {
        out[0] = p.u;
        out[1] = p.v;
        // Colour channels stay in 0..255 here; the drawing code divides by 255 when it reads them.
        out[2] = p.colour.r;
        out[3] = p.colour.g;
        out[4] = p.colour.b;
        out[5] = p.colour.a;
    };
    float f0[6], f1[6], f2[6];
    attributes(*v[0], f0);
    attributes(*v[1], f1);
    attributes(*v[2], f2);
    for (int k = 0; k < 6; ++k) {
        const float d1 = f1[k] - f0[k];
        const float d2 = f2[k] - f0[k];
        t.dx[k] = (d1 * y2 - d2 * y1) / area;
        t.dy[k] = (d2 * x1 - d1 * x2) / area;
        // The base is the value at pixel coordinate (0,0), which may lie far outside the shape.
        // With u = 0 at x = 10 and dx = 0.1 it is -1, and x = 15 gives -1 + 1.5 = 0.5.
        t.base[k] = f0[k] - t.dx[k] * x0 - t.dy[k] * y0;
    }
}

} // namespace

// Runs on several workers at once: it reads the shared queue and brushes and writes nothing but
// `t`. False means the item draws nothing, and `t` may then be partly filled in.
bool Rasterizer::SetUp(const Queued& q, Setup& t) const {
    if (q.kind == ItemKind::Layer || q.kind == ItemKind::Fill) {
        // The slot may hold an item of another kind from an earlier flush, so it is reset as a
        // whole. The box was clipped when the item was queued.
        t = Setup{};
        t.kind = q.kind;
        t.brush = q.brush;
        t.box = q.box;
        t.fill = q.a.colour;
        return true;
    }
    if (q.kind == ItemKind::Quad) {
        return SetUpQuad(q, t);
    }
    const int brush = q.brush;
    uint8_t outerEdges = q.outer;
    const RasterVertex& a = q.a;
    const RasterVertex& b = q.b;
    const RasterVertex& c = q.c;
    const RasterVertex* v[3] = {&a, &b, &c};
    // Has to come before the bounding box is made, because converting a NaN to int is undefined.
    for (const RasterVertex* p : v) {
        if (!std::isfinite(p->x) || !std::isfinite(p->y)) {
            return false;
        }
    }
    // Twice the signed area. Slivers below the threshold are dropped, as the gradients divide by
    // this value.
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-8f) {
        return false;
    }
    if (area < 0) {
        // Counter-clockwise from here on; edge 0 (a-b) and edge 2 (c-a) trade places with 2 and 0.
        std::swap(v[1], v[2]);
        area = -area;
        // After the swap the edges run a-c, c-b, b-a, so the middle bit stays and the outer two
        // change places: 0b011 becomes 0b110.
        uint8_t e0 = outerEdges & 1;
        uint8_t e1 = (outerEdges >> 1) & 1;
        uint8_t e2 = (outerEdges >> 2) & 1;
        outerEdges = uint8_t(e2 | (e1 << 1) | (e0 << 2));
    }
    t.kind = ItemKind::Triangle;
    t.brush = brush;
    t.flatColour = a.colour == b.colour && a.colour == c.colour;
    t.outer = outerEdges;
    t.topLeft = 0;
    // Below every possible alpha, so nothing would be skipped; only quads work out a real limit.
    t.skipAlpha = -1;
    // An anti-aliased edge still gives some coverage up to half a pixel outside the shape, so the
    // box needs a rim of one pixel. With inner edges alone the bare bounds will do.
    if (!SetUpOutline(t, v, 3, outerEdges ? 1.0f : 0.0f)) {
        return false;
    }
    SetUpGradients(t, v, area);
    return true;
}

// Shared by triangles and quads. The caller must have set t.brush, whose clip is used here, and
// cleared t.topLeft, into which SetUpEdge only adds bits. False when an edge has no length or
// nothing is left after clipping.
bool Rasterizer::SetUpOutline(Setup& t, const RasterVertex* const* v, int count, float pad) const {
    float minX = v[0]->x, maxX = v[0]->x, minY = v[0]->y, maxY = v[0]->y;
    for (int i = 0; i < count; ++i) {
        if (!SetUpEdge(t, i, v[i], v[(i + 1) % count])) {
            return false;
        }
        minX = std::min(minX, v[i]->x);
        maxX = std::max(maxX, v[i]->x);
        minY = std::min(minY, v[i]->y);
        maxY = std::max(maxY, v[i]->y);
    }
    // On a surface 800 wide, corners at x = -5000 and x = 9000 are limited to -1 and 801 before
    // the conversion to int, and the intersection then trims the box to 0 and 800.
    PixelRect box{static_cast<int>(std::floor(std::max(minX - pad, -1.0f))),
                  static_cast<int>(std::floor(std::max(minY - pad, -1.0f))),
                  static_cast<int>(std::ceil(std::min(maxX + pad, float(_surface.width) + 1))),
                  static_cast<int>(std::ceil(std::min(maxY + pad, float(_surface.height) + 1)))};
    box = box.Intersect({0, 0, _surface.width, _surface.height}).Intersect(_brushes[t.brush].clip);
    if (box.IsEmpty()) {
        return false;
    }
    t.box = box;
    return true;
}

// Texture coordinates are tested for NaN and infinity too, since every quad carries its gradients
// into texel fetches and, for line art, into the search for skipAlpha.
bool Rasterizer::SetUpQuad(const Queued& q, Setup& t) const {
    RasterVertex d = q.a;
    d.x = q.a.x + q.c.x - q.b.x;
    d.y = q.a.y + q.c.y - q.b.y;
    d.u = q.a.u + q.c.u - q.b.u;
    d.v = q.a.v + q.c.v - q.b.v;
    RasterVertex b = q.b, c = q.c;
    // One colour: the first corner's.
    b.colour = c.colour = q.a.colour;
    const RasterVertex* v[4] = {&q.a, &b, &c, &d};
    for (const RasterVertex* p : v) {
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->u) || !std::isfinite(p->v)) {
            return false;
        }
    }
    float area = (b.x - q.a.x) * (c.y - q.a.y) - (c.x - q.a.x) * (b.y - q.a.y);
    if (!std::isfinite(area) || std::fabs(area) < 1e-8f) {
        return false;
    }
    if (area < 0) {
        // Counter-clockwise from here on.
        std::swap(v[1], v[3]);
        area = -area;
    }
    t.kind = ItemKind::Quad;
    t.brush = q.brush;
    t.flatColour = true;
    t.outer = 0b1111;
    t.topLeft = 0;
    // Quads are always anti-aliased on every side: one pixel of padding.
    if (!SetUpOutline(t, v, 4, 1.0f)) {
        return false;
    }
    // Three corners are enough: the fourth was built as a + c - b in position and texture
    // coordinates alike, so it lies on the same planes. The triangle they form has the same area
    // whichever way round the corners run.
    SetUpGradients(t, v, area);
    const RasterBrush& brush = _brushes[q.brush];
    t.skipAlpha = -1;
    // Field quads get the rest of their set-up from SetUpFieldQuad, which also decides whether the
    // quad is drawn. The outline and gradients above must be ready by then.
    if (brush.field) {
        return SetUpFieldQuad(t);
    }
    if (brush.shader == ShaderKind::DistanceFieldLineArt && brush.texture) {
        // The largest alpha that covers nothing at this scale (coverage grows with alpha).
        const int texW = brush.texture->width(), texH = brush.texture->height();
        // The length of the texture gradient in texels, taken along the steeper axis. A texture
        // 512 texels wide spread over 256 unrotated pixels has dx[0] = 1/256, which gives 2.
        const float texelsPerPixel =
            std::max(std::hypot(t.dx[0] * texW, t.dy[0] * texW), std::hypot(t.dx[1] * texH, t.dy[1] * texH));
        // Bisection over alphas 0..255: lo covers nothing (or is -1, not an alpha at all), and hi
        // is the upper end still open. If alphas up to 96 cover nothing, it stops at lo = 96 and
        // hi = 97, after eight steps at most.
        int lo = -1, hi = 255;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (DistanceFieldShader::Coverage(float(mid), texelsPerPixel) <= 0.0f) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        // The loop does not probe 255 itself, so hi can arrive there untested. One more question
        // settles whether even the highest alpha covers nothing.
        t.skipAlpha = DistanceFieldShader::Coverage(float(hi), texelsPerPixel) <= 0.0f ? hi : lo;
    }
    return true;
}

// Needs a brush that has a layer. The box is clipped to the surface and the brush here, as SetUp
// copies it unchanged.
void Rasterizer::AddLayer(int brush, PixelRect box) {
    if (!_surface.IsValid() || brush < 0 || brush >= static_cast<int>(_brushes.size()) ||
        !_brushes[brush].layer) {
        return;
    }
    box = box.Intersect({0, 0, _surface.width, _surface.height}).Intersect(_brushes[brush].clip);
    if (box.IsEmpty()) {
        return;
    }
    Push({{}, {}, {}, brush, 0, ItemKind::Layer, box});
}

void Rasterizer::Flush() {
    Flush(RenderWorkers::Shared());
}

// Set-up, binning and drawing are three rounds on the workers, and each reads what the one before
// has written, so a round must be complete when ParallelFor returns.
void Rasterizer::Flush(RenderWorkers& workers) {
    // An empty flush leaves the pixels alone but is recorded like a real one, so that a second
    // empty frame matches it and the first item pushed next counts as a change. Without a valid
    // surface there is no last flush to match.
    if (!_surface.IsValid() || _count == 0) {
        _lastSurface = _surface;
        _lastBrushes = _brushes;
        _lastBrushVersions = _brushVersions;
        _lastCount = 0;
        _count = 0;
        _lastHeld = _sameAsLast = true;
        _flushedOnce = _surface.IsValid();
        return;
    }
    // One entry per brush under the same index, null where it does not apply. Filled before any
    // worker starts, so the workers only read it.
    _alphaBlocks.assign(_brushes.size(), nullptr);
    for (size_t i = 0; i < _brushes.size(); ++i) {
        const RasterBrush& brush = _brushes[i];
        if (brush.shader == ShaderKind::DistanceFieldLineArt && brush.texture &&
            brush.texture->wrapMode() == TextureWrapMode::Clamp) {
            _alphaBlocks[i] = AlphaBlocks::Of(*brush.texture);
        }
    }
    // Set-up in blocks on the workers; each triangle's result lands in its own slot, so the order and
    // the image stay the same whatever the thread count.
    constexpr int Block = 512;
    const int count = static_cast<int>(_count);
    // The three buffers get their final size before the workers start; growing one while others
    // write into it would pull the memory away from under them.
    SizeScratch(_triangles, _count);
    SizeScratch(_valid, _count);
    SizeScratch(_spans, _count);
    workers.ParallelFor((count + Block - 1) / Block, [this, count](int block) {
        // With 1300 items there are three blocks, and the last covers 1024 to 1299.
        const int end = std::min(count, (block + 1) * Block);
        for (int i = block * Block; i < end; ++i) {
            const size_t at = static_cast<size_t>(i);
            _valid[at] = SetUp(_queued[at], _triangles[at]);
            const PixelRect& b = _triangles[at].box;
            // Spans include their last tile, while boxes exclude their last pixel; hence the - 1,
            // without which a box ending on a tile border would reach into the next tile. A failed
            // item gets first row 1 and last row 0, so the binning loops pass over it.
            _spans[at] = _valid[at] ? TileSpan{static_cast<int16_t>(b.x0 / TileSize),
                                               static_cast<int16_t>(b.y0 / TileSize),
                                               static_cast<int16_t>((b.x1 - 1) / TileSize),
                                               static_cast<int16_t>((b.y1 - 1) / TileSize)}
                                    : TileSpan{0, 1, 0, 0};
        }
    });
    // Rounded up, so a surface that is not a multiple of the tile size ends in narrower or lower
    // tiles.
    _tilesX = (_surface.width + TileSize - 1) / TileSize;
    _tilesY = (_surface.height + TileSize - 1) / TileSize;
    // Sized before the bands start, which then clear the bins one by one; a cleared bin keeps its
    // memory for the next flush.
    _bins.resize(static_cast<size_t>(_tilesX) * _tilesY);
    // Binned by bands of tile rows on the workers: each band walks every item in the queue's order and
    // fills only its own tiles' bins, so each bin holds its items in that order for any thread count.
    const int bands = std::min(_tilesY, static_cast<int>(workers.threadCount()) + 1);
    workers.ParallelFor(bands, [this, bands](int band) {
        // Integer division spreads the rows without gaps or overlap: 10 tile rows in 4 bands begin
        // at 0, 2, 5 and 7.
        const int rowBegin = band * _tilesY / bands;
        const int rowEnd = (band + 1) * _tilesY / bands;
        for (int ty = rowBegin; ty < rowEnd; ++ty) {
            for (int tx = 0; tx < _tilesX; ++tx) {
                _bins[static_cast<size_t>(ty) * _tilesX + tx].clear();
            }
        }
        const uint32_t items = static_cast<uint32_t>(_spans.size());
        for (uint32_t i = 0; i < items; ++i) {
            const TileSpan span = _spans[i];
            // An item reaching over several bands is met by each of them, and each adds it to the
            // tile rows it owns, so no two workers touch the same bin.
            const int y0 = std::max<int>(span.y0, rowBegin);
            const int y1 = std::min<int>(span.y1, rowEnd - 1);
            for (int ty = y0; ty <= y1; ++ty) {
                for (int tx = span.x0; tx <= span.x1; ++tx) {
                    _bins[static_cast<size_t>(ty) * _tilesX + tx].push_back(i);
                }
            }
        }
    });
    // Tiles may finish in any order, since the order that matters is the one inside a bin.
    workers.ParallelFor(static_cast<int>(_bins.size()), [this](int tile) { DrawTile(tile); });
    // Kept to tell whether the next frame draws the same.
    _lastSurface = _surface;
    _lastBrushes = _brushes;
    _lastBrushVersions = _brushVersions;
    _lastCount = _count;
    // The items stay in _queued for the next frame's comparison. The brushes stay as well, so more
    // items can be queued with the same indices without another Begin.
    _count = 0;
    _lastHeld = _sameAsLast = true;
    _flushedOnce = true;
}

// Adds up capacities rather than sizes, as that is the memory kept between frames. What brushes
// and alpha blocks point at is not included.
size_t Rasterizer::HeldBytes() const {
    size_t bytes = _queued.capacity() * sizeof(Queued) + _triangles.capacity() * sizeof(Setup) +
                   _valid.capacity() + _spans.capacity() * sizeof(TileSpan) +
                   _bins.capacity() * sizeof(_bins[0]) +
                   (_brushes.capacity() + _lastBrushes.capacity()) * sizeof(RasterBrush) +
                   (_brushVersions.capacity() + _lastBrushVersions.capacity()) * sizeof(BrushVersion) +
                   _alphaBlocks.capacity() * sizeof(_alphaBlocks[0]);
    for (const auto& bin : _bins) {
        bytes += bin.capacity() * sizeof(bin[0]);
    }
    return bytes;
}

// Runs on a worker and writes inside its own tile only. It first looks from the top for a layer
// that saves work on the items below it, then draws the bin from bottom to top.
void Rasterizer::DrawTile(int tile) {
    const int tx = tile % _tilesX;
    const int ty = tile / _tilesX;
    const PixelRect area{tx * TileSize, ty * TileSize, std::min((tx + 1) * TileSize, _surface.width),
                         std::min((ty + 1) * TileSize, _surface.height)};
    const std::vector<uint32_t>& bin = _bins[tile];
    // The last layer of the tile may cover pixels completely: the quads and fills below it (the clear
    // and the artwork under a picture's covers) skip those pixels, which changes no pixel of the result.
    static thread_local std::vector<uint8_t> hidden;
    // Place in the bin of the layer that the mask in `hidden` belongs to. 0 serves as none,
    // because a layer at the bottom has nothing beneath it to hide.
    size_t occluder = 0;
    bool allHidden = false;
    // A layer directly over a quad that covers the tile (the picture's areas over its artwork) paints
    // the quad's pixels itself where it does not cover: one pass, nothing to hide.
    size_t underlaid = bin.size();
    const Setup* underFill = nullptr;
    // Goes down from the top and stops at the first layer found, so layers further down are drawn
    // in the ordinary way.
    for (size_t k = bin.size(); k-- > 0;) {
        const Setup& t = _triangles[bin[k]];
        if (t.kind != ItemKind::Layer) {
            continue;
        }
        // The quad must be the item directly beneath, since anything between the two would be
        // painted in the wrong order. The layer has to span the whole tile because DrawAreaOver is
        // given the full area.
        if (k > 0 && g_underlays.load(std::memory_order_relaxed) &&
            _brushes[t.brush].layer->TakesUnderlay() && Encloses(t.box, area) &&
            UnderlayFits(_triangles[bin[k - 1]], area)) {
            underlaid = k;
            // A fill directly under that quad can join the same pass if it covers the tile. A bin
            // of fill, quad, layer then has underlaid = 2 and is painted by a single call.
            if (k > 1) {
                const Setup& below = _triangles[bin[k - 2]];
                if (below.kind == ItemKind::Fill && Encloses(below.box, area)) {
                    underFill = &below;
                }
            }
            g_underlaidTiles.fetch_add(1, std::memory_order_relaxed);
            break;
        }
        // Clearing and marking a mask costs work for the whole tile, so it is made only when
        // something below can use it; triangles and layers are drawn without looking at it.
        const bool quadsBelow = std::any_of(bin.begin(), bin.begin() + static_cast<long>(k), [&](uint32_t i) {
            return _triangles[i].kind == ItemKind::Quad || _triangles[i].kind == ItemKind::Fill;
        });
        if (quadsBelow) {
            // Rows of the mask are TileSize apart even in the cut-off tiles at the surface's edge,
            // and every reader has to step by that amount.
            hidden.assign(static_cast<size_t>(TileSize) * TileSize, 0);
            if (_brushes[t.brush].layer->MarkOpaque(_surface, t.box.Intersect(area), area, hidden.data())) {
                occluder = k;
                allHidden = true;
                for (int y = 0; allHidden && y < area.y1 - area.y0; ++y) {
                    // Searches each row for a zero byte, an uncovered pixel. Only the tile's real
                    // width is searched, as the columns beyond it were cleared and would pass for
                    // uncovered.
                    allHidden = !std::memchr(hidden.data() + static_cast<size_t>(y) * TileSize, 0,
                                             static_cast<size_t>(area.x1 - area.x0));
                }
            }
        }
        break;
    }
    for (size_t k = 0; k < bin.size(); ++k) {
        const Setup& t = _triangles[bin[k]];
        // Under a layer that covers the whole tile, quads and fills would skip every pixel: they are
        // not walked at all.
        if (k < occluder && allHidden && (t.kind == ItemKind::Quad || t.kind == ItemKind::Fill)) {
            continue;
        }
        // The quad, and the fill if there is one, are painted by DrawLayerOver when the loop
        // reaches the layer. Drawing them here too would blend the quad twice.
        if (underlaid < bin.size() && (k + 1 == underlaid || (k + 2 == underlaid && underFill))) {
            continue;
        }
        if (k == underlaid) {
            DrawLayerOver(t, _triangles[bin[k - 1]], underFill, area);
            continue;
        }
        // Items above the layer get no mask, because the layer does not cover them.
        DrawTriangle(t, area, k < occluder ? hidden.data() : nullptr);
    }
}

// Draws an item of any kind within one tile. `hidden`, when given, has a nonzero byte for each
// pixel that a layer above will cover completely.
void Rasterizer::DrawTriangle(const Setup& t, const PixelRect& area, const uint8_t* hidden) {
    if (t.kind == ItemKind::Fill) {
        const PixelRect part = t.box.Intersect(area);
        if (!hidden) {
            Fill(_surface, part, t.fill);
            return;
        }
        for (int y = part.y0; y < part.y1; ++y) {
            Color32* row = _surface.Row(y);
            // Shifted back by area.x0, so it can be indexed with the surface's x like the pixel
            // row beside it.
            const uint8_t* hiddenRow = hidden + static_cast<ptrdiff_t>(y - area.y0) * TileSize - area.x0;
            for (int x = part.x0; x < part.x1; ++x) {
                if (!hiddenRow[x]) {
                    row[x] = t.fill;
                }
            }
        }
        return;
    }
    // The test looks at the brush, not the kind, so any item whose brush has a layer is painted by
    // that layer, and texture and shader are not consulted.
    if (const RasterLayer* layer = _brushes[t.brush].layer) {
        const PixelRect part = t.box.Intersect(area);
        if (!part.IsEmpty()) {
            layer->DrawArea(_surface, part);
        }
        return;
    }
    if (t.kind == ItemKind::Quad && _brushes[t.brush].field) {
        DrawFieldQuad(t, area, hidden);
        return;
    }
    const Texture* texture = _brushes[t.brush].texture;
    const bool repeat = texture && texture->wrapMode() == TextureWrapMode::Repeat;
    const bool bilinear = texture && texture->filterMode() != FilterMode::Point;
    // Bit 0 is repeat, bit 1 bilinear, bit 2 quad: a repeating bilinear triangle is 3, a clamped
    // point-sampled quad is 4, and the default case below is 7.
    const int variant = (repeat ? 1 : 0) | (bilinear ? 2 : 0) | (t.kind == ItemKind::Quad ? 4 : 0);
    // One specialised loop per shader, shape and sampling mode keeps the per-pixel work free of branches
    // on them.
    auto dispatch = [&]<ShaderKind K>() {
        switch (variant) {
        case 0:
            DrawTriangleAs<K, false, false>(t, area);
            break;
        case 1:
            DrawTriangleAs<K, true, false>(t, area);
            break;
        case 2:
            DrawTriangleAs<K, false, true>(t, area);
            break;
        case 3:
            DrawTriangleAs<K, true, true>(t, area);
            break;
        case 4:
            DrawQuadAs<K, false, false>(t, area, hidden);
            break;
        case 5:
            DrawQuadAs<K, true, false>(t, area, hidden);
            break;
        case 6:
            DrawQuadAs<K, false, true>(t, area, hidden);
            break;
        default:
            DrawQuadAs<K, true, true>(t, area, hidden);
            break;
        }
    };
    // Turns the runtime shader into a template argument. There is no default, so a kind added to
    // the enum draws nothing until it gets a case here.
    switch (_brushes[t.brush].shader) {
    case ShaderKind::UnlitColor:
        dispatch.template operator()<ShaderKind::UnlitColor>();
        break;
    case ShaderKind::UnlitTexture:
        dispatch.template operator()<ShaderKind::UnlitTexture>();
        break;
    case ShaderKind::UnlitTransparent:
        dispatch.template operator()<ShaderKind::UnlitTransparent>();
        break;
    case ShaderKind::SpritesDefault:
        dispatch.template operator()<ShaderKind::SpritesDefault>();
        break;
    case ShaderKind::UIDefault:
        dispatch.template operator()<ShaderKind::UIDefault>();
        break;
    case ShaderKind::PatternView:
        dispatch.template operator()<ShaderKind::PatternView>();
        break;
    case ShaderKind::NumbersView:
        dispatch.template operator()<ShaderKind::NumbersView>();
        break;
    case ShaderKind::SelectionView:
        dispatch.template operator()<ShaderKind::SelectionView>();
        break;
    case ShaderKind::DistanceFieldLineArt:
        dispatch.template operator()<ShaderKind::DistanceFieldLineArt>();
        break;
    }
}

// Walks the part of the box in this tile row by row and weighs each pixel by its distances to the
// three edges. Items whose shaded colour is the same everywhere take a shorter loop; the others
// sample, shade and blend per pixel.
template <ShaderKind K, bool Repeat, bool Bilinear>
void Rasterizer::DrawTriangleAs(const Setup& t, const PixelRect& tileArea) {
    const PixelRect area = t.box.Intersect(tileArea);
    if (area.IsEmpty()) {
        return;
    }
    const RasterBrush& brush = _brushes[t.brush];
    const Texture* texture = brush.texture;
    // A texture may have no texels to give. Its size then counts as 0 and the shader gets white,
    // as if there were no texture.
    const Color32* texels = texture ? texture->PixelData() : nullptr;
    const int texW = texels ? texture->width() : 0;
    const int texH = texels ? texture->height() : 0;
    constexpr bool repeat = Repeat;
    constexpr bool bilinear = Bilinear;
    constexpr ShaderKind kind = K;
    const bool usesTexture = kind != ShaderKind::UnlitColor && kind != ShaderKind::NumbersView && texels;
    constexpr bool usesVertexColour = kind == ShaderKind::SpritesDefault || kind == ShaderKind::UIDefault;
    constexpr bool opaque = kind == ShaderKind::UnlitColor || kind == ShaderKind::UnlitTexture;
    const float tint[4] = {brush.tint.r, brush.tint.g, brush.tint.b, brush.tint.a};
    const float opacity = Clamp01(brush.opacity);
    // A flat colour's factors (the vertex colour, 0..1), fixed for the whole triangle.
    float flat[4] = {1, 1, 1, 1};
    if (t.flatColour) {
        for (int k = 0; k < 4; ++k) {
            // With equal corners the colour plane is level, so its value at the first pixel holds
            // for the whole triangle.
            flat[k] =
                (t.base[2 + k] + t.dx[2 + k] * (area.x0 + 0.5f) + t.dy[2 + k] * (area.y0 + 0.5f)) / 255.0f;
        }
    }
    // Texels per screen pixel along the texture's steeper axis (the mapping is affine per triangle).
    const float texelsPerPixel =
        std::max(std::hypot(t.dx[0] * texW, t.dy[0] * texW), std::hypot(t.dx[1] * texH, t.dy[1] * texH));

    // One colour for every pixel (no texture, mask or colour gradient, the numbers' glyph meshes): shaded
    // once, each pixel only weighs its coverage.
    const bool constantColour = !usesTexture && !brush.mask && (t.flatColour || !usesVertexColour) &&
                                kind != ShaderKind::DistanceFieldLineArt;
    detail::Rgba constant{};
    if (constantColour) {
        constant = detail::Shade(kind, detail::Rgba{255, 255, 255, 255}, tint, opacity);
        if (usesVertexColour) {
            constant = {constant.r * flat[0], constant.g * flat[1], constant.b * flat[2],
                        constant.a * flat[3]};
        }
        if constexpr (opaque) {
            constant.a = 255;
        }
    }
    const float constantAlpha = Clamp01(constant.a * (1.0f / 255.0f));
    constexpr int TrimWidth = 8;
    // For narrow boxes the sums for finding the ends of a row would cost about as much as walking
    // it.
    const bool trim = area.x1 - area.x0 > TrimWidth;
    float inverseSlope[3] = {0, 0, 0};
    bool rising[3] = {false, false, false}, falling[3] = {false, false, false};
    for (int e = 0; e < 3; ++e) {
        constexpr float Flat = 1e-7f;
        // The change of the inside distance per pixel to the right. A rising edge limits the row
        // on its left, a falling one on its right, and a nearly level one does not limit it
        // sideways and has no usable inverse.
        const float slope = t.edgeSign[e] * t.edgeA[e];
        rising[e] = slope > Flat;
        falling[e] = slope < -Flat;
        inverseSlope[e] = rising[e] || falling[e] ? 1.0f / slope : 0.0f;
    }

    for (int y = area.y0; y < area.y1; ++y) {
        Color32* row = _surface.Row(y);
        const float py = y + 0.5f;
        // The row's pixels the three edges can leave something of, with a pixel of margin: thin triangles
        // (glyphs, outlines) fill little of their box. Narrow boxes are walked whole.
        int x0 = area.x0, x1 = area.x1;
        if (trim) {
            float first = float(area.x0), last = float(area.x1);
            bool empty = false;
            for (int e = 0; e < 3; ++e) {
                const float offset = t.edgeSign[e] * (t.edgeB[e] * py + t.edgeC[e]);
                if (rising[e]) {
                    // Solves for the x where the distance is -0.5, the point at which coverage
                    // starts, then takes off half a pixel for the centre and one for rounding.
                    // With slope 1 and offset -10 this gives 8, while the first pixel with
                    // coverage is 10.
                    first = std::max(first, (-0.5f - offset) * inverseSlope[e] - 1.5f);
                } else if (falling[e]) {
                    last = std::min(last, (-0.5f - offset) * inverseSlope[e] + 1.5f);
                } else {
                    // A level edge has the same distance along the whole row, so it either rules
                    // the row out or says nothing.
                    empty = empty || offset <= -0.5f;
                }
            }
            if (empty || !(first < last)) {
                continue;
            }
            x0 = std::max(area.x0, static_cast<int>(std::floor(first)));
            x1 = std::min(area.x1, static_cast<int>(std::ceil(last)));
        }
        const float px0 = x0 + 0.5f;
        // Anti-aliased edge distances and texture coordinates step by their x gradient along the row;
        // inner edges are evaluated exactly at each pixel (see AddTriangle).
        float d[3];
        float step[3];
        for (int e = 0; e < 3; ++e) {
            d[e] = t.edgeSign[e] * (t.edgeA[e] * px0 + t.edgeB[e] * py + t.edgeC[e]);
            step[e] = t.edgeSign[e] * t.edgeA[e];
        }
        float u = t.base[0] + t.dx[0] * px0 + t.dy[0] * py;
        float v = t.base[1] + t.dx[1] * px0 + t.dy[1] * py;
        if (constantColour) {
            // The same coverage as below without a jump per edge: an anti-aliased edge's factor is its
            // distance plus a half clamped to 0..1 (0 outside), an inner edge's is 1 or 0.
            for (int x = x0; x < x1; ++x, d[0] += step[0], d[1] += step[1], d[2] += step[2]) {
                const float px = x + 0.5f;
                float coverage = 1.0f;
                for (int e = 0; e < 3; ++e) {
                    if (t.outer & (1u << e)) {
                        // A centre 0.2 inside the edge gives 0.7 and one on the edge 0.5. Factors
                        // of several edges multiply, which rounds off corners.
                        coverage *= detail::Unit(d[e] + 0.5f);
                    } else {
                        // Worked out afresh for every pixel. A stepped value would carry rounding
                        // that depends on the starting column, and the neighbouring triangle would
                        // no longer get the same number with the opposite sign, leaving gaps or
                        // doubled pixels along the edge.
                        const float exact = t.edgeSign[e] * (t.edgeA[e] * px + t.edgeB[e] * py + t.edgeC[e]);
                        const bool in = exact > 0 || (exact == 0 && (t.topLeft & (1u << e)));
                        coverage = in ? coverage : 0.0f;
                    }
                }
                if (coverage > 0) {
                    detail::BlendOver(row[x], constant.r, constant.g, constant.b, constantAlpha * coverage);
                }
            }
            continue;
        }
        for (int x = x0; x < x1;
             ++x, d[0] += step[0], d[1] += step[1], d[2] += step[2], u += t.dx[0], v += t.dx[1]) {
            const float px = x + 0.5f;
            float coverage = 1.0f;
            bool inside = true;
            for (int e = 0; e < 3; ++e) {
                if (t.outer & (1u << e)) {
                    // From half a pixel outside on, the factor is 0, so the remaining edges need
                    // not be looked at.
                    if (d[e] <= -0.5f) {
                        inside = false;
                        break;
                    }
                    coverage *= d[e] >= 0.5f ? 1.0f : d[e] + 0.5f;
                } else {
                    const float exact = t.edgeSign[e] * (t.edgeA[e] * px + t.edgeB[e] * py + t.edgeC[e]);
                    if (exact < 0 || (exact == 0 && !(t.topLeft & (1u << e)))) {
                        inside = false;
                        break;
                    }
                }
            }
            if (!inside || coverage <= 0) {
                continue;
            }
            detail::Rgba tex{255, 255, 255, 255};
            if (usesTexture) {
                tex = detail::SampleTexelsAs<repeat, bilinear>(texels, texW, texH, u, v);
            }
            const detail::Rgba shaded = detail::Shade(kind, tex, tint, opacity);
            float r = shaded.r, g = shaded.g, b = shaded.b, a = shaded.a;
            if constexpr (kind == ShaderKind::DistanceFieldLineArt) {
                // The texel's alpha is a distance to the line, not a coverage.
                a = 255 * tint[3] * DistanceFieldShader::Coverage(tex.a, texelsPerPixel);
            }
            // A masked brush takes the vertex colour whatever its shader is; that is how the
            // constant colour of AddQuad's two glyph triangles reaches the pixels.
            if ((usesVertexColour || brush.mask) && t.flatColour) {
                r *= flat[0], g *= flat[1], b *= flat[2], a *= flat[3];
            } else if (usesVertexColour || brush.mask) {
                const float k = 1.0f / 255.0f;
                r *= (t.base[2] + t.dx[2] * px + t.dy[2] * py) * k;
                g *= (t.base[3] + t.dx[3] * px + t.dy[3] * py) * k;
                b *= (t.base[4] + t.dx[4] * px + t.dy[4] * py) * k;
                a *= (t.base[5] + t.dx[5] * px + t.dy[5] * py) * k;
            }
            if (brush.mask) {
                int mx = detail::WrapIndex(static_cast<int>(std::floor(u * brush.maskWidth)), brush.maskWidth,
                                           false);
                // The mask's first row belongs to v = 1, the top. With 16 rows, v = 0.9 gives 0.1
                // * 16 = 1.6 and so row 1. The row step is maskPitch, which may differ from the
                // width.
                int my = detail::WrapIndex(static_cast<int>(std::floor((1.0f - v) * brush.maskHeight)),
                                           brush.maskHeight, false);
                a *= brush.mask[static_cast<size_t>(my) * brush.maskPitch + mx] * (1.0f / 255.0f);
            }
            if constexpr (opaque) {
                a = 255;
            }
            detail::BlendOver(row[x], r, g, b, Clamp01(a * (1.0f / 255.0f)) * coverage);
        }
    }
}

namespace {

// How a quad shades a pixel: its brush, flat colour and texture read once per quad. `Inside`: the sample
// is known to lie inside a clamped texture (InsideClamped).
template <ShaderKind K, bool Repeat, bool Bilinear>
class QuadShading {
public:
    static constexpr bool LineArt = K == ShaderKind::DistanceFieldLineArt;

    // Borrows the texture's texels and the alpha blocks, so it must not outlive them; it is made
    // anew for each quad in each tile. Blocks are ignored for repeating textures.
    QuadShading(const RasterBrush& brush, const float base[6], const float dx[6], const float dy[6],
                int skipAlpha, const AlphaBlocks* blocks)
        : _skipAlpha(skipAlpha), _blocks(Repeat ? nullptr : blocks) {
        const Texture* texture = brush.texture;
        _texels = texture ? texture->PixelData() : nullptr;
        // Line art kept as an ink and its alphas has no colour texels: its samples read the alpha plane.
        const bool alphaOnly = LineArt && Bilinear && !Repeat && !_texels && texture && _blocks &&
                               _blocks->AlphaPlane() != nullptr;
        // The size has to be filled in for an alpha plane without colour texels too, or the quad
        // would count as unsampled and be shaded white.
        _texW = _texels || alphaOnly ? texture->width() : 0;
        _texH = _texels || alphaOnly ? texture->height() : 0;
        _sampled = K != ShaderKind::UnlitColor && K != ShaderKind::NumbersView && (_texels || alphaOnly) &&
                   _texW > 0 && _texH > 0;
        _tintAlpha = brush.tint.a;
        _opacity = Clamp01(brush.opacity);
        _tint = detail::Pixel4::Of(brush.tint.r, brush.tint.g, brush.tint.b, brush.tint.a);
        // The bases alone are enough: a quad has one colour, so its colour gradients are 0 and the
        // base is the colour itself.
        _flat = detail::Pixel4::Of(base[2] / 255.0f, base[3] / 255.0f, base[4] / 255.0f, base[5] / 255.0f);
        _du = dx[0];
        _dv = dx[1];
        // Texel rows the samples move on in four pixel rows.
        const float aheadRows = std::clamp(dy[1] * float(_texH) * 4.0f, -64.0f, 64.0f);
        // With two texel rows per pixel row the samples move 8 rows in four. The clamp lets a NaN
        // through, and lround must not get one.
        _aheadRows = std::isfinite(aheadRows) ? static_cast<int>(std::lround(aheadRows)) : 0;
        _texelsPerPixel =
            std::max(std::hypot(dx[0] * _texW, dy[0] * _texW), std::hypot(dx[1] * _texH, dy[1] * _texH));
        // Line art of one ink: the samples weigh only the alpha plane, the colour is the ink's.
        _alphaPlane = LineArt && _blocks && _sampled ? _blocks->AlphaPlane() : nullptr;
        const Color32 ink = _blocks ? _blocks->Colour() : Color32();
        // The ink goes in with alpha 0 because its alpha is not used: for line art that comes from
        // the distance coverage at each pixel.
        _ink = detail::ShadeVector(K, detail::Pixel4::Of(float(ink.r), float(ink.g), float(ink.b), 0.0f),
                                   _tint, _opacity);
        // The same ink channel by channel for the row kernels (ShadeVector's tex * tint).
        _inkRgb[0] = float(ink.r) * brush.tint.r;
        _inkRgb[1] = float(ink.g) * brush.tint.g;
        _inkRgb[2] = float(ink.b) * brush.tint.b;
    }

    bool sampled() const { return _sampled; }
    int texWidth() const { return _texW; }

    // A line-art row kernel's constants for an inside span sampled at (u, v) whose v does not step;
    // false where the kernel cannot stand in for Shade (colour texels, values that are not finite).
    bool LineArtRowAt(float u, float v, detail::LineArtRow& row) const {
        if constexpr (LineArt && Bilinear && !Repeat) {
            // The lower limit keeps the row's divisor away from zero when the texture is hugely
            // magnified.
            const float divisor = std::max(_texelsPerPixel, 1e-3f);
            const float alphaScale = 255 * _tintAlpha;
            if (!_alphaPlane || !std::isfinite(divisor) || !std::isfinite(alphaScale) ||
                !std::isfinite(_inkRgb[0]) || !std::isfinite(_inkRgb[1]) || !std::isfinite(_inkRgb[2])) {
                return false;
            }
            // Fetches without clamping, so the caller must have established with InsideClamped
            // that the span stays inside the texture.
            const detail::BilinearAlpha q = detail::FetchBilinearAlpha<true>(_alphaPlane, _texW, _texH, u, v);
            row = {q.row0,
                   q.row1,
                   _blocks->Row(q.y0),
                   q.ty,
                   _skipAlpha,
                   float(_texW),
                   _du,
                   divisor,
                   alphaScale,
                   {_inkRgb[0], _inkRgb[1], _inkRgb[2]}};
            // The texel rows a few pixel rows on, while they lie in the plane.
            const int ahead = q.y0 + _aheadRows;
            // Bilinear samples need the row after it as well, hence ahead + 1. Outside the plane
            // the pointer stays null, since even forming it would be undefined.
            row.ahead =
                ahead >= 0 && ahead + 1 < _texH ? _alphaPlane + static_cast<size_t>(ahead) * _texW : nullptr;
            row.aheadBlocks = row.ahead ? _blocks->Row(ahead) : nullptr;
            return true;
        }
        return false;
    }
    int texHeight() const { return _texH; }

    // Samples, shades and blends one pixel. Inside = true drops the clamping of texel indices and
    // is allowed only where InsideClamped has confirmed the whole span.
    template <bool Inside>
    [[gnu::always_inline]] void Shade(Color32& dst, float u, float v, float coverage) const {
        constexpr bool usesVertexColour = K == ShaderKind::SpritesDefault || K == ShaderKind::UIDefault;
        constexpr bool opaque = K == ShaderKind::UnlitColor || K == ShaderKind::UnlitTexture;
        if constexpr (LineArt && Bilinear && !Repeat) {
            if (_alphaPlane) {
                const detail::BilinearAlpha q =
                    detail::FetchBilinearAlpha<Inside>(_alphaPlane, _texW, _texH, u, v);
                // The block's value is tested first, as it can spare a look at the four texels.
                // Both tests use the limit from SetUpQuad, at or below which coverage is 0, so
                // leaving early changes no pixel.
                if (_blocks->At(q.x0, q.y0) <= _skipAlpha || q.Max() <= _skipAlpha) {
                    return;
                }
                const float a =
                    255 * _tintAlpha * DistanceFieldShader::Coverage(q.Combine(), _texelsPerPixel);
                detail::BlendOverVector(dst, _ink, Clamp01(a * (1.0f / 255.0f)) * coverage);
                return;
            }
        }
        detail::Pixel4 tex = detail::Pixel4::Splat(255.0f);
        if (_sampled) {
            if constexpr (Bilinear) {
                const detail::BilinearTexels q =
                    Inside ? detail::FetchBilinearInside(_texels, _texW, _texH, u, v)
                           : detail::FetchBilinear<Repeat>(_texels, _texW, _texH, u, v);
                if constexpr (LineArt) {
                    if ((_blocks && _blocks->At(q.x0, q.y0) <= _skipAlpha) || q.MaxAlpha() <= _skipAlpha) {
                        return;
                    }
                }
                tex = detail::CombineVector(q);
            } else {
                const detail::Rgba c = detail::SampleTexelsAs<Repeat, false>(_texels, _texW, _texH, u, v);
                if constexpr (LineArt) {
                    if (c.a <= float(_skipAlpha)) {
                        return;
                    }
                }
                tex = detail::Pixel4::Of(c.r, c.g, c.b, c.a);
            }
        }
        detail::Pixel4 colour = detail::ShadeVector(K, tex, _tint, _opacity);
        if constexpr (usesVertexColour) {
            colour = colour * _flat;
        }
        float a = colour.a();
        if constexpr (LineArt) {
            // The texel's alpha measures a distance, so the alpha that ShadeVector made from it is
            // replaced by the coverage at this scale.
            a = 255 * _tintAlpha * DistanceFieldShader::Coverage(tex.a(), _texelsPerPixel);
        }
        if constexpr (opaque) {
            a = 255;
        }
        detail::BlendOverVector(dst, colour, Clamp01(a * (1.0f / 255.0f)) * coverage);
    }

    // Pixels [x0, x1) of `row` wholly inside the quad, (u, v) at the first one's centre.
    static void Span(const void* self, Color32* row, int x0, int x1, float u, float v) {
        // Static with an untyped self, so that RasterUnderlay can hold a plain function pointer
        // whatever the template arguments are. `self` must be the object stored as `shading`
        // beside it.
        const QuadShading& s = *static_cast<const QuadShading*>(self);
        const float du = s._du, dv = s._dv;
        bool inside = false;
        if constexpr (Bilinear && !Repeat) {
            // A span of 10 pixels has 9 steps between its first and last centre. Testing the two
            // ends is enough, because the coordinates run in a straight line between them.
            const float last = float(std::max(x1 - 1 - x0, 0));
            inside = s._sampled && x1 > x0 &&
                     detail::InsideClamped(s._texW, s._texH, u, v, u + du * last, v + dv * last);
        }
        if (inside) {
            for (int x = x0; x < x1; ++x, u += du, v += dv) {
                s.template Shade<true>(row[x], u, v, 1.0f);
            }
        } else {
            for (int x = x0; x < x1; ++x, u += du, v += dv) {
                s.template Shade<false>(row[x], u, v, 1.0f);
            }
        }
    }

private:
    const Color32* _texels = nullptr;
    int _texW = 0;
    int _texH = 0;
    bool _sampled = false;
    float _tintAlpha = 1;
    float _opacity = 1;
    detail::Pixel4 _tint = detail::Pixel4::Splat(1.0f);
    detail::Pixel4 _flat = detail::Pixel4::Splat(1.0f);
    float _du = 0;
    float _dv = 0;
    float _texelsPerPixel = 1;
    // The highest alpha that draws nothing; -1 when there is no such limit.
    int _skipAlpha = -1;
    // Null for repeating textures and for brushes that have no blocks.
    const AlphaBlocks* _blocks = nullptr;
    // Set only for sampled line art; when it is set, the ink's colour replaces the texels' own.
    const uint8_t* _alphaPlane = nullptr;
    detail::Pixel4 _ink = detail::Pixel4::Splat(0.0f);
    float _inkRgb[3] = {0, 0, 0};
    // Negative when v falls as y grows, so the rows ahead may lie on either side of the current
    // one.
    int _aheadRows = 0;
};

} // namespace

// A quad's rows split into the pixels its edges cross (coverage from the four edge distances) and the
// span between them, fully inside, drawn with no edge test. Texture coordinates step along the row.
template <ShaderKind K, bool Repeat, bool Bilinear>
void Rasterizer::DrawQuadAs(const Setup& t, const PixelRect& tileArea, const uint8_t* hidden) {
    const PixelRect area = t.box.Intersect(tileArea);
    if (area.IsEmpty()) {
        return;
    }
    const QuadShading<K, Repeat, Bilinear> shading(_brushes[t.brush], t.base, t.dx, t.dy, t.skipAlpha,
                                                   _alphaBlocks[static_cast<size_t>(t.brush)].get());
    const bool sampled = shading.sampled();
    const int texW = shading.texWidth(), texH = shading.texHeight();
    // May be null, in which case the pixel loops below do the kernel's work.
    const detail::LineArtRowKernel lineArtKernel =
        QuadShading<K, Repeat, Bilinear>::LineArt ? detail::LineArtKernel() : nullptr;
    auto shadeAs = [&]<bool Inside>(Color32 & dst, float u, float v, float coverage)
        __attribute__((always_inline)) {
        shading.template Shade<Inside>(dst, u, v, coverage);
    };
    auto shade = [&](Color32 & dst, float u, float v, float coverage) __attribute__((always_inline)) {
        shadeAs.template operator()<false>(dst, u, v, coverage);
    };

    // Margin that keeps float error from counting a pixel the edge touches as fully inside.
    constexpr float Margin = 1e-3f;
    constexpr float Flat = 1e-7f;
    for (int y = area.y0; y < area.y1; ++y) {
        Color32* row = _surface.Row(y);
        const float py = y + 0.5f;
        // Distance to edge e at column x: slope[e] * (x + 0.5) + offset[e].
        float slope[4], offset[4];
        // The visible range is where any coverage is possible and may be a little too wide; the
        // full range is where coverage is surely 1 and may be a little too narrow. Both errors
        // cost time only, since the pixels between them are weighed one by one.
        float visible0 = float(area.x0), visible1 = float(area.x1);
        float full0 = float(area.x0), full1 = float(area.x1);
        bool empty = false, noneFull = false;
        for (int e = 0; e < 4; ++e) {
            slope[e] = t.edgeSign[e] * t.edgeA[e];
            offset[e] = t.edgeSign[e] * (t.edgeB[e] * py + t.edgeC[e]);
            if (slope[e] > Flat) {
                visible0 = std::max(visible0, (-0.5f - offset[e]) / slope[e] - 1.5f);
                // With slope 1 and offset -10 this is 10.001, so the full span starts at 11. Pixel
                // 10, exactly half a pixel inside, goes through the edge test and gets coverage 1
                // there.
                full0 = std::max(full0, (0.5f + Margin - offset[e]) / slope[e] - 0.5f);
            } else if (slope[e] < -Flat) {
                visible1 = std::min(visible1, (-0.5f - offset[e]) / slope[e] + 1.5f);
                // An exclusive end, hence + 0.5 where the start has - 0.5. Slope -1 and offset 20
                // give 19.999, so pixel 18 is the last full one.
                full1 = std::min(full1, (0.5f + Margin - offset[e]) / slope[e] + 0.5f);
            } else {
                empty = empty || offset[e] <= -0.5f;
                noneFull = noneFull || offset[e] < 0.5f + Margin;
            }
        }
        if (empty || !(visible0 < visible1)) {
            continue;
        }
        const int v0 = std::max(area.x0, static_cast<int>(std::floor(visible0)));
        const int v1 = std::min(area.x1, static_cast<int>(std::ceil(visible1)));
        // A row without full pixels keeps both ends at v1, and the first loop below then covers it
        // whole. Otherwise the row splits into [v0, f0), [f0, f1) and [f1, v1), and keeping f1 at
        // or above f0 stops a pixel from being drawn twice.
        int f0 = v1, f1 = v1;
        if (!noneFull && full0 < full1) {
            f0 = static_cast<int>(std::ceil(std::clamp(full0, float(v0), float(v1))));
            f1 = std::max(f0, static_cast<int>(std::floor(std::clamp(full1, float(v0), float(v1)))));
        }
        // Pixels a layer above covers completely are skipped.
        const uint8_t* hiddenRow =
            hidden ? hidden + static_cast<ptrdiff_t>(y - tileArea.y0) * TileSize - tileArea.x0 : nullptr;
        auto partial = [&](int x, float u, float v) {
            // The mask is looked at before any coverage is worked out. The coordinates still step
            // on in the loop outside, so later pixels keep their samples.
            if (hiddenRow && hiddenRow[x]) {
                return;
            }
            const float px = x + 0.5f;
            float coverage = 1.0f;
            for (int e = 0; e < 4; ++e) {
                coverage *= Clamp01(slope[e] * px + offset[e] + 0.5f);
            }
            if (coverage > 0) {
                shade(row[x], u, v, coverage);
            }
        };
        const float du = t.dx[0], dv = t.dx[1];
        // Taken at the centre of v0, not of the box, and carried through all three loops, so each
        // of them must advance u and v for skipped pixels too.
        float u = t.base[0] + t.dx[0] * (v0 + 0.5f) + t.dy[0] * py;
        float v = t.base[1] + t.dx[1] * (v0 + 0.5f) + t.dy[1] * py;
        int x = v0;
        for (; x < f0; ++x, u += du, v += dv) {
            partial(x, u, v);
        }
        // The inside span of a clamped bilinear texture mostly samples away from the texture's edges:
        // there the fetch needs no clamping.
        bool inside = false;
        if constexpr (Bilinear && !Repeat) {
            const float last = float(std::max(f1 - 1 - x, 0));
            inside =
                sampled && f1 > x && detail::InsideClamped(texW, texH, u, v, u + du * last, v + dv * last);
        }
        if constexpr (QuadShading<K, Repeat, Bilinear>::LineArt && Bilinear && !Repeat) {
            // Unrotated line art: the row's samples share their texel rows, several pixels at a time.
            detail::LineArtRow lineArtRow;
            // The kernel reads one pair of texel rows for the whole span, so v must not change
            // along it. It knows nothing of hidden pixels, which is why a mask rules it out.
            if (inside && lineArtKernel && !hiddenRow && dv == 0.0f &&
                shading.LineArtRowAt(u, v, lineArtRow)) {
                lineArtRow.outAhead = y + 2 < area.y1 ? _surface.Row(y + 2) + x : nullptr;
                // The returned u belongs to the pixel after the span, where the closing edge loop
                // goes on. v needs no update, as its step is 0.
                u = lineArtKernel(lineArtRow, row + x, f1 - x, u);
                x = f1;
            }
        }
        if (inside) {
            if (hiddenRow) {
                for (; x < f1; ++x, u += du, v += dv) {
                    if (!hiddenRow[x]) {
                        shadeAs.template operator()<true>(row[x], u, v, 1.0f);
                    }
                }
            } else {
                for (; x < f1; ++x, u += du, v += dv) {
                    shadeAs.template operator()<true>(row[x], u, v, 1.0f);
                }
            }
        } else if (hiddenRow) {
            for (; x < f1; ++x, u += du, v += dv) {
                if (!hiddenRow[x]) {
                    shade(row[x], u, v, 1.0f);
                }
            }
        } else {
            for (; x < f1; ++x, u += du, v += dv) {
                shade(row[x], u, v, 1.0f);
            }
        }
        for (; x < v1; ++x, u += du, v += dv) {
            partial(x, u, v);
        }
    }
}

// Decides whether a layer may paint this quad's pixels itself. That holds only where the quad has
// coverage 1 on the whole tile, because DrawAreaOver is told nothing about edges.
bool Rasterizer::UnderlayFits(const Setup& t, const PixelRect& area) const {
    if (t.kind != ItemKind::Quad || !Encloses(t.box, area)) {
        return false;
    }
    const RasterBrush& brush = _brushes[t.brush];
    // The artwork's sprite: other shaders keep their own pass.
    if (brush.layer || brush.mask || brush.shader != ShaderKind::SpritesDefault || !brush.texture ||
        !brush.texture->PixelData() || brush.texture->width() <= 0 || brush.texture->height() <= 0) {
        return false;
    }
    // Every pixel centre at least half a pixel inside each edge: coverage 1 everywhere, as the quad's
    // own loop would find (edge distances are affine, so the corners decide).
    for (int e = 0; e < 4; ++e) {
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 of `corner` picks the left or right column and bit 1 the top or bottom row, at
            // the centres of the tile's outermost pixels.
            const float px = ((corner & 1) ? area.x1 - 1 : area.x0) + 0.5f;
            const float py = ((corner & 2) ? area.y1 - 1 : area.y0) + 0.5f;
            const float distance = t.edgeSign[e] * (t.edgeA[e] * px + t.edgeB[e] * py + t.edgeC[e]);
            // A little above the 0.5 that full coverage needs, to leave room for rounding. Written
            // as a negated comparison so that a NaN is refused as well.
            if (!(distance >= 0.51f)) {
                return false;
            }
        }
    }
    return true;
}

// Packs the quad's shading, and the fill under it if any, for the layer to paint where it does not
// cover. Both objects live on this stack frame, so DrawAreaOver may use them only until it
// returns.
void Rasterizer::DrawLayerOver(const Setup& layer, const Setup& quad, const Setup* fill,
                               const PixelRect& area) {
    const RasterBrush& brush = _brushes[quad.brush];
    const bool repeat = brush.texture->wrapMode() == TextureWrapMode::Repeat;
    const bool bilinear = brush.texture->filterMode() != FilterMode::Point;
    auto paint = [&]<bool Repeat, bool Bilinear>() {
        using Shading = QuadShading<ShaderKind::SpritesDefault, Repeat, Bilinear>;
        // Passes no alpha blocks, as those serve line art and UnderlayFits admits SpritesDefault
        // alone.
        const Shading shading(brush, quad.base, quad.dx, quad.dy, quad.skipAlpha, nullptr);
        RasterUnderlay under;
        under.shading = &shading;
        under.drawSpan = &Shading::Span;
        if (fill) {
            under.fills = true;
            under.fill = fill->fill;
        }
        for (int i = 0; i < 2; ++i) {
            under.base[i] = quad.base[i];
            under.dx[i] = quad.dx[i];
            under.dy[i] = quad.dy[i];
        }
        // Clamped bilinear textures also hand over their texels and colour factors, so the layer
        // can sample them directly. In the other modes these stay at their defaults and drawSpan
        // is the way to the pixels.
        if constexpr (!Repeat && Bilinear) {
            under.texels = brush.texture->PixelData();
            under.texWidth = brush.texture->width();
            under.texHeight = brush.texture->height();
            const float tint[4] = {brush.tint.r, brush.tint.g, brush.tint.b, brush.tint.a};
            for (int i = 0; i < 4; ++i) {
                under.tint[i] = tint[i];
                // As in QuadShading, the base is the quad's one colour, here brought to 0..1.
                under.vertex[i] = quad.base[2 + i] / 255.0f;
            }
        }
        _brushes[layer.brush].layer->DrawAreaOver(_surface, area, under);
    };
    if (repeat) {
        bilinear ? paint.template operator()<true, true>() : paint.template operator()<true, false>();
    } else {
        bilinear ? paint.template operator()<false, true>() : paint.template operator()<false, false>();
    }
}

// Asked during a flush, it may miss tiles still in work.
uint64_t Rasterizer::UnderlaidTiles() {
    return g_underlaidTiles.load(std::memory_order_relaxed);
}

// Applies to every Rasterizer in the process. Workers read it per tile, so a change in the middle
// of a flush can leave tiles of one image drawn in both ways.
void Rasterizer::SetUnderlaysForTesting(bool enabled) {
    g_underlays.store(enabled, std::memory_order_relaxed);
}

// Overwrites without blending, alpha included. It clips for itself, so callers may pass a
// rectangle that reaches past the surface.
void Rasterizer::Fill(const RenderSurface& surface, PixelRect rect, Color32 colour) {
    if (!surface.IsValid()) {
        return;
    }
    rect = rect.Intersect({0, 0, surface.width, surface.height});
    for (int y = rect.y0; y < rect.y1; ++y) {
        Color32* row = surface.Row(y);
        std::fill(row + rect.x0, row + rect.x1, colour);
    }
}

} // namespace engine
