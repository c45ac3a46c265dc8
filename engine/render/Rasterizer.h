#pragma once

#include "engine/base/Color.h"
#include "engine/base/Color32.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Shader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AlphaBlocks;
class RenderWorkers;
class Texture;

// A quad directly below a layer in a tile that it covers completely, handed to the layer to paint in its
// own pass where the layer does not cover: `drawSpan` shades pixels [x0, x1) of a row from texture
// coordinates (u, v), stepping (dx[0], dx[1]) a pixel, exactly as the quad's own loop would.
struct RasterUnderlay {
    const void* shading = nullptr;
    void (*drawSpan)(const void* shading, Color32* row, int x0, int x1, float u, float v) = nullptr;
    float base[2] = {0, 0};
    float dx[2] = {0, 0};
    float dy[2] = {0, 0};
    // Set when the quad lies on a fill of the whole area (a camera's clear), which the layer then writes
    // where it paints the quad: under its covers the fill would be overwritten anyway.
    bool fills = false;
    Color32 fill;
    // Set when the quad is a clamped bilinear texture (the artwork), so the layer may sample it with its
    // own kernels: the texels and the tint and vertex colour (0..1) the quad shades them with.
    const Color32* texels = nullptr;
    int texWidth = 0;
    int texHeight = 0;
    float tint[4] = {1, 1, 1, 1};
    float vertex[4] = {1, 1, 1, 1};
    // The texture coordinates at the centre of pixel (x, y), as the quad's loop starts a row there.
    void RowStart(int x, int y, float& u, float& v) const {
        const float py = y + 0.5f;
        u = base[0] + dx[0] * (x + 0.5f) + dy[0] * py;
        v = base[1] + dx[1] * (x + 0.5f) + dy[1] * py;
    }
};

// Something that paints pixels itself, queued among triangles: a layer composed per pixel. DrawArea
// paints the part of `surface` inside `area` and is called from the render workers, one tile at a time
// (concurrently for different tiles), so it must only read shared state.
class RasterLayer {
public:
    virtual ~RasterLayer() = default;
    virtual void DrawArea(const RenderSurface& surface, const PixelRect& area) const = 0;
    // Sets, for each pixel of `area` (inside `tile`) that DrawArea will cover completely, its byte in
    // `hidden` (TileSize bytes a row, from the tile's lower left pixel), so what is drawn below it there
    // can be skipped. False when it set none.
    // Changes whenever what DrawArea paints may change (looks, placement); 0 when the layer does not
    // track that, which makes every frame count as changed.
    virtual uint64_t ContentVersion() const { return 0; }
    virtual bool MarkOpaque(const RenderSurface& surface, const PixelRect& area, const PixelRect& tile,
                            uint8_t* hidden) const {
        (void)surface, (void)area, (void)tile, (void)hidden;
        return false;
    }
    // Whether DrawAreaOver paints a quad below the layer (the picture's artwork) with its own pixels.
    virtual bool TakesUnderlay() const { return false; }
    // DrawArea with `under` painted first wherever the layer does not cover completely, in one pass.
    virtual void DrawAreaOver(const RenderSurface& surface, const PixelRect& area,
                              const RasterUnderlay& under) const {
        (void)under;
        DrawArea(surface, area);
    }
};

// A vertex in surface pixels (lower-left origin) with its texture coordinates and colour.
struct RasterVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    Color32 colour = {255, 255, 255, 255};
};

// A coverage field a quad is drawn from: one byte a texel (row 0 at the bottom) in DistanceFieldShader's
// encoding, nothing (0) on its outer two rings of texels, readable 16 bytes past its last texel. Drawn
// clamped and bilinear; a quad of a brush with a field paints only the pixels the shape can reach, so its
// own edges need no anti-aliasing.
struct RasterField {
    static constexpr int MaxWidth = 256;

    const uint8_t* texels = nullptr;
    int width = 0;
    int height = 0;
    // The shape's box in texels from the field's lower left corner: beyond it the field falls off with
    // the distance, so what lies further out than the field's range covers nothing.
    float shapeX0 = 0;
    float shapeY0 = 0;
    float shapeX1 = 0;
    float shapeY1 = 0;
};

// What the triangles of one draw are shaded with. The texture must stay alive until Flush returns.
struct RasterBrush {
    ShaderKind shader = ShaderKind::UnlitColor;
    const Texture* texture = nullptr;
    Color tint = Color::White();
    float opacity = 1.0f;
    // A coverage mask (one byte per pixel, row 0 at the top) used instead of the texture's alpha:
    // glyphs. Sampled nearest at the triangle's (u, v).
    const uint8_t* mask = nullptr;
    int maskWidth = 0;
    int maskHeight = 0;
    int maskPitch = 0;
    PixelRect clip = {0, 0, 1 << 30, 1 << 30};
    // Set for quads drawn from a coverage field (with the "Coloring/LineArt" shader: the field's alpha
    // tinted by `tint`); `texture` stays the field's texture, whose version tracks it.
    const RasterField* field = nullptr;
    // Set for a layer item (AddLayer): the layer paints, the other fields are unused.
    const RasterLayer* layer = nullptr;
};

// The reference renderer. Triangles queue in order and Flush draws them into the surface, tile by tile
// on the render workers; within a tile triangles are drawn in the order queued, so the image does not
// depend on the thread count. The queue and the tile bins keep their memory from frame to frame. Edges
// flagged as outer are anti-aliased (coverage from the distance of the pixel centre to the edge); the others
// follow a top-left fill rule, so two triangles sharing an edge cover every pixel along it exactly once.
class Rasterizer {
public:
    static constexpr int TileSize = 64;
    static constexpr uint8_t AllEdges = 7;

    void Begin(RenderSurface surface);
    const RenderSurface& surface() const { return _surface; }
    // Returns the brush index for AddTriangle.
    int AddBrush(const RasterBrush& brush);
    void AddTriangle(int brush, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                     uint8_t outerEdges = AllEdges);
    // A parallelogram a, b, c, a + c - b (a sprite, a textured rectangle) in one colour (a's) with
    // texture coordinates affine over it, all four edges anti-aliased. Drawn span by span: the pixels
    // inside take no edge test.
    void AddQuad(int brush, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);
    // Fills `rect` without blending at this point of the order, on the workers (a camera's clear).
    void AddFill(PixelRect rect, Color32 colour);
    // Queues `brush.layer` to paint `box` (clipped to the surface and the brush's clip) at this point of
    // the painter's order.
    void AddLayer(int brush, PixelRect box);
    // Triangles and layers queued since Begin or the last Flush.
    int triangleCount() const { return static_cast<int>(_count); }
    // Draws everything queued on `workers` and empties the queue.
    void Flush(RenderWorkers& workers);
    // The same on RenderWorkers::Shared().
    void Flush();
    // Whether the queue since Begin would draw exactly what the last Flush drew into the same surface:
    // same items, brushes, texture pixels and layer contents. Textures and layers that do not track
    // their changes count as changed.
    bool MatchesLastFlush() const;
    // Whether every texture and layer of the last flush tracked its changes (a version), so that they
    // can be known unchanged without looking at them again; false when nothing was flushed.
    bool LastFlushTracked() const;
    // Empties the queue without drawing; the last flush stays the one compared with.
    void Discard();

    // Fills `rect` (clipped to the surface) at once, without blending.
    static void Fill(const RenderSurface& surface, PixelRect rect, Color32 colour);

    // Bytes its buffers hold between frames (the queue, the set-up items, the tile bins).
    size_t HeldBytes() const;

    // Tiles where a layer painted the quad below it in its own pass, counted over every rasteriser.
    static uint64_t UnderlaidTiles();
    // Off: every quad below a layer is drawn by itself (to compare both ways).
    static void SetUnderlaysForTesting(bool enabled);

private:
    enum class ItemKind : uint8_t { Triangle, Quad, Layer, Fill };

    struct Setup {
        // Three edges for a triangle, four for a quad.
        float edgeA[4];
        float edgeB[4];
        float edgeC[4];
        float edgeSign[4];
        // Gradients of u, v, r, g, b, a: value = base + dx * x + dy * y.
        float base[6];
        float dx[6];
        float dy[6];
        PixelRect box;
        int brush;
        ItemKind kind;
        uint8_t outer;
        uint8_t topLeft;
        // The three vertex colours are equal: the colour is the base, no per-pixel interpolation.
        bool flatColour;
        // Line art: a bilinear sample whose four texels have at most this alpha covers nothing.
        int skipAlpha;
        Color32 fill;
    };

    // A queued triangle; its set-up runs on the workers at Flush.
    struct Queued {
        RasterVertex a;
        RasterVertex b;
        RasterVertex c;
        int brush;
        uint8_t outer;
        ItemKind kind;
        PixelRect box;
    };

    // False when the triangle covers nothing (degenerate, non-finite or outside).
    // Queues `item` in place over the last flush's item at its index, noting whether it differs.
    void Push(const Queued& item);
    bool SetUp(const Queued& q, Setup& t) const;
    bool SetUpQuad(const Queued& q, Setup& t) const;
    // The edges of the `count`-gon `v` (counter-clockwise) and its box, padded by `pad` pixels and clipped
    // to the surface and the brush; false when an edge is degenerate or the box is empty.
    bool SetUpOutline(Setup& t, const RasterVertex* const* v, int count, float pad) const;
    void DrawTile(int tile);
    // `hidden`: null, or per pixel of the tile whether a layer above covers it completely.
    void DrawTriangle(const Setup& t, const PixelRect& area, const uint8_t* hidden);
    template <ShaderKind K, bool Repeat, bool Bilinear>
    void DrawTriangleAs(const Setup& t, const PixelRect& area);
    template <ShaderKind K, bool Repeat, bool Bilinear>
    void DrawQuadAs(const Setup& t, const PixelRect& area, const uint8_t* hidden);
    // Whether the quad `t` can be a layer's underlay in `area`: it covers every pixel completely.
    bool UnderlayFits(const Setup& t, const PixelRect& area) const;
    // Paints `layer` over `quad` in one pass (see RasterUnderlay).
    void DrawLayerOver(const Setup& layer, const Setup& quad, const Setup* fill, const PixelRect& area);
    // A quad whose brush has a field (RasterizerFieldQuad.cpp): its box shrunk to the pixels the shape
    // can reach at the quad's scale, and those pixels drawn from the field's bytes.
    bool SetUpFieldQuad(Setup& t) const;
    void DrawFieldQuad(const Setup& t, const PixelRect& area, const uint8_t* hidden);

    // What a brush's texture pixels and layer were at AddBrush; 0 for untracked.
    struct BrushVersion {
        uint64_t texture;
        uint64_t layer;
    };

    RenderSurface _surface;
    std::vector<RasterBrush> _brushes;
    std::vector<BrushVersion> _brushVersions;
    // The last flush, for MatchesLastFlush.
    RenderSurface _lastSurface;
    std::vector<RasterBrush> _lastBrushes;
    std::vector<BrushVersion> _lastBrushVersions;
    size_t _lastCount = 0;
    bool _flushedOnce = false;
    // Per brush, for line art: where its texture has no alpha at all.
    std::vector<std::shared_ptr<const AlphaBlocks>> _alphaBlocks;

    // One buffer for the queue and the last flush's items: the first _count items are the queue, each
    // written over the last flush's item at its index (a frame's queue may be hundreds of thousands of
    // items; a second copy of it would double their memory).
    std::vector<Queued> _queued;
    size_t _count = 0;
    // Every item queued since Begin equals the last flush's at its index, and the buffer still holds
    // the last flush's items after them.
    bool _sameAsLast = false;
    // The buffer holds the last flush's items (no queue that differed was discarded over them).
    bool _lastHeld = false;
    std::vector<Setup> _triangles;
    std::vector<uint8_t> _valid;
    // Per item, the tiles its box touches (inclusive; y0 > y1 for none), set with its set-up.
    struct TileSpan {
        int16_t x0, y0, x1, y1;
    };
    std::vector<TileSpan> _spans;
    std::vector<std::vector<uint32_t>> _bins;
    int _tilesX = 0;
    int _tilesY = 0;
};

} // namespace engine
