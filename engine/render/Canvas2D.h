#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <optional>

namespace engine {

class Texture;

// Immediate 2D drawing for the UI toolkit over the rasteriser. Coordinates are pixels of the surface
// from its lower left corner. Calls queue in order; Flush (or the destructor) draws them. Textures and
// masks must stay alive until then. `clip` limits a call to a pixel rectangle; none means the surface.
// Edges are anti-aliased, so rects on fractional positions blend their border pixels. A canvas kept
// from frame to frame (Begin each time) keeps its queue's memory.
class Canvas2D {
public:
    Canvas2D() = default;
    explicit Canvas2D(RenderSurface surface);
    ~Canvas2D();
    Canvas2D(const Canvas2D&) = delete;
    Canvas2D& operator=(const Canvas2D&) = delete;

    // Starts drawing into `surface`; what was queued and not flushed is dropped.
    void Begin(RenderSurface surface);
    const RenderSurface& surface() const { return _raster.surface(); }

    // Alpha-blended solid colour.
    void FillRect(const Rect& rect, Color colour, std::optional<PixelRect> clip = std::nullopt);
    // `uvRect` of the texture (0..1, lower-left origin) stretched over `rect`, times `tint`.
    void DrawTexture(const Rect& rect, const Texture* texture, const Rect& uvRect, Color tint,
                     std::optional<PixelRect> clip = std::nullopt);
    // Any quad: corners counter-clockwise from the lower left, with their UVs.
    void DrawQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Texture* texture, Color tint,
                  std::optional<PixelRect> clip = std::nullopt);
    // A glyph coverage mask (one byte per pixel, row 0 at the top, `pitch` bytes per row) stretched over
    // `rect` in `colour`.
    void DrawGlyph(const Rect& rect, const uint8_t* mask, int width, int height, int pitch, Color colour,
                   std::optional<PixelRect> clip = std::nullopt);
    // A polygon that every point sees the first one from (a pie slice from its centre): `count`
    // points with their UVs, either winding. Its outline is anti-aliased, the inner fan edges are not.
    void DrawFan(const Vector2* points, const Vector2* uvs, int count, const Texture* texture, Color tint,
                 std::optional<PixelRect> clip = std::nullopt);
    void Flush();
    // The same on `workers`.
    void Flush(RenderWorkers& workers);

private:
    void Quad(const RasterBrush& brush, const Vector2 (&corners)[4], const Vector2 (&uvs)[4]);
    // An axis-aligned rect, drawn span by span.
    void Rectangle(const RasterBrush& brush, const Rect& rect, const Rect& uvRect);
    PixelRect ClipOf(std::optional<PixelRect> clip) const;

    Rasterizer _raster;
};

} // namespace engine
