#include "engine/render/AreaLayer.h"
#include "engine/render/AreaLayerKernels.h"
#include "engine/render/TextureSampler.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::atomic<bool> g_alignedRows{true};
std::atomic<uint64_t> g_alignedAreas{0};
std::atomic<uint64_t> g_alignedArtworkAreas{0};

// FetchBilinear<false>'s texel index and weight along one axis at coordinate `t` of a texture `size`
// texels long.
struct AxisSample {
    int first;
    int second;
    int weight;
};
AxisSample ClampedAxis(float t, int size) {
    t = t < -1.0f ? -1.0f : (t > 2.0f ? 2.0f : t);
    const int s = static_cast<int>(t * static_cast<float>(size) * 256.0f + 0.5f) - 128;
    return {detail::WrapIndex(s >> 8, size, false), detail::WrapIndex((s >> 8) + 1, size, false), s & 255};
}

// Always inlined: a function of prefetches alone counts as free of effects, and its calls are dropped.
template <typename T>
[[gnu::always_inline]] inline void PrefetchSpan(const T* first, const T* end) {
    const char* p = reinterpret_cast<const char*>(first);
    const char* last = reinterpret_cast<const char*>(end) - 1;
    for (; p <= last; p += 64) {
        __builtin_prefetch(p);
    }
    __builtin_prefetch(last);
}

// How many rows ahead a tile's rows fetch their cells and texels.
constexpr int PrefetchRows = 4;

} // namespace

void AreaLayer::SetAlignedRowsForTesting(bool enabled) {
    g_alignedRows.store(enabled, std::memory_order_relaxed);
}

uint64_t AreaLayer::AlignedAreas() {
    return g_alignedAreas.load(std::memory_order_relaxed);
}

uint64_t AreaLayer::AlignedAreasWithArtwork() {
    return g_alignedArtworkAreas.load(std::memory_order_relaxed);
}

template <typename Cell>
void AreaLayer::PrefetchRowsAhead(const Cell* cells, int y, const Color32* pixels, int count, int cellLo,
                                  int cellHi, const RasterUnderlay* under, int texelLo, int texelHi) const {
    // A tile's row reads a short stretch of a cell row and of two texel rows, a different one each row:
    // fetched a few rows ahead, they are in the cache when the row is drawn.
    const float* k = _toCells;
    const float py = y + 0.5f;
    const float gy = k[4] * py + k[5];
    if (cellLo <= cellHi && gy >= 0 && gy < _height) {
        const Cell* cellRow = cells + static_cast<size_t>(static_cast<int>(gy)) * _width;
        PrefetchSpan(cellRow + cellLo, cellRow + cellHi + 1);
    }
    if (pixels) {
        // Written a few rows later (and read where the artwork is blended over it).
        for (const char* p = reinterpret_cast<const char*>(pixels);
             p < reinterpret_cast<const char*>(pixels + count); p += 64) {
            __builtin_prefetch(p, 1);
        }
        __builtin_prefetch(reinterpret_cast<const char*>(pixels + count) - 1, 1);
    }
    if (under && texelLo <= texelHi) {
        float u = 0, v = 0;
        under->RowStart(0, y, u, v);
        const AxisSample s = ClampedAxis(v, under->texHeight);
        const size_t width = static_cast<size_t>(under->texWidth);
        PrefetchSpan(under->texels + s.first * width + texelLo,
                     under->texels + s.first * width + texelHi + 1);
        PrefetchSpan(under->texels + s.second * width + texelLo,
                     under->texels + s.second * width + texelHi + 1);
    }
}

template <typename Cell>
bool AreaLayer::DrawAlignedRows(const Cell* cells, const RenderSurface& surface, const PixelRect& area,
                                const std::vector<uint32_t>* cachedIds, const RasterUnderlay* under) const {
    const float* k = _toCells;
    const int count = area.x1 - area.x0;
    // Rows that keep to one row of cells (and of texels) meet the same columns, whatever the row.
    if (!g_alignedRows.load(std::memory_order_relaxed) || k[1] != 0.0f || k[3] != 0.0f || count <= 0 ||
        count > detail::KernelRowPixels || area.y1 <= area.y0) {
        return false;
    }
    if (under && (!under->texels || under->texWidth <= 0 || under->texHeight <= 0 || under->dy[0] != 0.0f ||
                  under->dx[1] != 0.0f)) {
        return false;
    }
    // The positions step along the row as the per-pixel walk steps them (one addition a pixel), so every
    // pixel meets the cell and texels it did.
    const float px0 = area.x0 + 0.5f;
    float gxs[detail::KernelRowPixels];
    int32_t cellX[detail::KernelRowPixels];
    float gx = k[0] * px0 + k[1] * (area.y0 + 0.5f) + k[2];
    int cellLo = _width, cellHi = -1;
    for (int i = 0; i < count; ++i, gx += k[0]) {
        gxs[i] = gx;
        cellX[i] = gx >= 0 && gx < _width ? static_cast<int32_t>(gx) : -1;
        if (cellX[i] >= 0) {
            cellLo = std::min(cellLo, cellX[i]);
            cellHi = std::max(cellHi, cellX[i]);
        }
    }
    detail::ArtworkShading artwork;
    detail::ArtworkColumns columns;
    int texelLo = 0, texelHi = -1;
    if (under) {
        float u = 0, v0 = 0, v1 = 0;
        bool adjacent = true;
        texelLo = under->texWidth;
        under->RowStart(area.x0, area.y0, u, v0);
        under->RowStart(area.x0, area.y1 - 1, u, v1);
        if (!std::isfinite(v0) || !std::isfinite(v1)) {
            return false;
        }
        for (int i = 0; i < count; ++i, u += under->dx[0]) {
            if (!std::isfinite(u)) {
                return false;
            }
            const AxisSample s = ClampedAxis(u, under->texWidth);
            columns.x0[i] = s.first;
            columns.x1[i] = s.second;
            columns.tx[i] = s.weight;
            texelLo = std::min(texelLo, s.first);
            texelHi = std::max(texelHi, s.second);
            adjacent = adjacent && s.second == s.first + 1;
        }
        columns.adjacent = adjacent;
        artwork.texels = under->texels;
        artwork.width = under->texWidth;
        artwork.height = under->texHeight;
        for (int c = 0; c < 4; ++c) {
            artwork.tint[c] = under->tint[c];
            artwork.vertex[c] = under->vertex[c];
        }
    }
    g_alignedAreas.fetch_add(1, std::memory_order_relaxed);
    if (under) {
        g_alignedArtworkAreas.fetch_add(1, std::memory_order_relaxed);
    }
    const float step[2] = {k[0], k[3]};
    const uint8_t* covers = _covers.data();
    uint32_t ids[detail::KernelRowPixels];
    uint8_t paint[detail::KernelRowPixels];
    // The first rows are fetched together before any is drawn, the later ones a few rows ahead.
    for (int y = area.y0 + 1; y < std::min(area.y1, area.y0 + PrefetchRows); ++y) {
        PrefetchRowsAhead(cells, y, surface.Row(y) + area.x0, count, cachedIds ? -1 : cellLo, cellHi, under,
                          texelLo, texelHi);
    }
    for (int y = area.y0; y < area.y1; ++y) {
        Color32* row = surface.Row(y);
        const float py = y + 0.5f;
        if (y + PrefetchRows < area.y1) {
            PrefetchRowsAhead(cells, y + PrefetchRows, surface.Row(y + PrefetchRows) + area.x0, count,
                              cachedIds ? -1 : cellLo, cellHi, under, texelLo, texelHi);
        }
        const float gy = k[3] * px0 + k[4] * py + k[5];
        if (cachedIds) {
            std::memcpy(ids, cachedIds->data() + static_cast<size_t>(y - area.y0) * count,
                        sizeof(uint32_t) * static_cast<size_t>(count));
        } else if (gy >= 0 && gy < _height) {
            const Cell* cellRow = cells + static_cast<size_t>(static_cast<int>(gy)) * _width;
            for (int i = 0; i < count; ++i) {
                ids[i] = cellX[i] >= 0 ? uint32_t(cellRow[cellX[i]]) : 0u;
            }
        } else {
            std::fill(ids, ids + count, 0u);
        }
        // Where a run of one member begins: bit i when pixel i's member differs from pixel i - 1's.
        uint64_t starts = 1;
        for (int i = 1; i < count; ++i) {
            starts |= uint64_t(ids[i] != ids[i - 1]) << i;
        }
        if (under) {
            bool any = false;
            for (uint64_t rest = starts; rest;) {
                const int s = std::countr_zero(rest);
                rest &= rest - 1;
                const int e = rest ? std::countr_zero(rest) : count;
                const uint8_t shows = covers[ids[s]] ? 0 : 1;
                std::memset(paint + s, shows, static_cast<size_t>(e - s));
                any = any || shows;
            }
            if (any) {
                float u = 0, v = 0;
                under->RowStart(area.x0, y, u, v);
                const AxisSample s = ClampedAxis(v, under->texHeight);
                const detail::ArtworkRows texelRows{
                    under->texels + static_cast<size_t>(s.first) * under->texWidth,
                    under->texels + static_cast<size_t>(s.second) * under->texWidth, s.weight};
                detail::PaintArtworkRow(artwork, columns, texelRows, paint, count, row + area.x0,
                                        under->fills ? &under->fill : nullptr);
            }
        }
        // A run's first pixel after the row's first has had the (zero) vertical step added once.
        const float gyStepped = gy + k[3];
        for (uint64_t rest = starts; rest;) {
            const int s = std::countr_zero(rest);
            rest &= rest - 1;
            const int e = rest ? std::countr_zero(rest) : count;
            if (ids[s] == 0) {
                continue;
            }
            const Look& look = _looks[ids[s] - 1];
            if (look.shown && look.drawRun) {
                look.drawRun(look, row, area.x0 + s, area.x0 + e, gxs[s], s == 0 ? gy : gyStepped, step);
            }
        }
    }
    return true;
}

template bool AreaLayer::DrawAlignedRows(const uint16_t*, const RenderSurface&, const PixelRect&,
                                         const std::vector<uint32_t>*, const RasterUnderlay*) const;
template bool AreaLayer::DrawAlignedRows(const uint32_t*, const RenderSurface&, const PixelRect&,
                                         const std::vector<uint32_t>*, const RasterUnderlay*) const;

} // namespace engine
