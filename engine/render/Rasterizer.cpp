#include "engine/render/Rasterizer.h"

#include "engine/render/DistanceFieldShader.h"
#include "engine/render/PixelShading.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

inline float Clamp01(float x) {
    return x < 0 ? 0 : (x > 1 ? 1 : x);
}

} // namespace

void Rasterizer::Begin(RenderSurface surface) {
    _surface = surface;
    _brushes.clear();
    _queued.clear();
}

int Rasterizer::AddBrush(const RasterBrush& brush) {
    _brushes.push_back(brush);
    return static_cast<int>(_brushes.size()) - 1;
}

void Rasterizer::AddTriangle(int brush, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                             uint8_t outerEdges) {
    if (!_surface.IsValid() || brush < 0 || brush >= static_cast<int>(_brushes.size())) {
        return;
    }
    _queued.push_back({a, b, c, brush, outerEdges, false, {}});
}

bool Rasterizer::SetUp(const Queued& q, Setup& t) const {
    if (q.layer) {
        t = Setup{};
        t.brush = q.brush;
        t.box = q.box;
        return true;
    }
    const int brush = q.brush;
    uint8_t outerEdges = q.outer;
    const RasterVertex& a = q.a;
    const RasterVertex& b = q.b;
    const RasterVertex& c = q.c;
    const RasterVertex* v[3] = {&a, &b, &c};
    for (const RasterVertex* p : v) {
        if (!std::isfinite(p->x) || !std::isfinite(p->y)) {
            return false;
        }
    }
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-8f) {
        return false;
    }
    if (area < 0) {
        // Counter-clockwise from here on; edge 0 (a-b) and edge 2 (c-a) trade places with 2 and 0.
        std::swap(v[1], v[2]);
        area = -area;
        uint8_t e0 = outerEdges & 1;
        uint8_t e1 = (outerEdges >> 1) & 1;
        uint8_t e2 = (outerEdges >> 2) & 1;
        outerEdges = uint8_t(e2 | (e1 << 1) | (e0 << 2));
    }
    t.brush = brush;
    t.flatColour = a.colour == b.colour && a.colour == c.colour;
    t.outer = outerEdges;
    t.topLeft = 0;
    float minX = v[0]->x, maxX = v[0]->x, minY = v[0]->y, maxY = v[0]->y;
    for (int i = 0; i < 3; ++i) {
        // Each edge is set up from its endpoints in a fixed order (lower one first), and the sign says
        // which side is inside. Two triangles sharing an edge thus compute bit-identical distances of
        // opposite sign, and the fill rule gives every pixel centre on it to exactly one of them.
        const RasterVertex* p = v[i];
        const RasterVertex* q = v[(i + 1) % 3];
        float sign = 1.0f;
        if (p->y > q->y || (p->y == q->y && p->x > q->x)) {
            std::swap(p, q);
            sign = -1.0f;
        }
        float ex = q->x - p->x;
        float ey = q->y - p->y;
        float length = std::sqrt(ex * ex + ey * ey);
        if (length < 1e-12f) {
            return false;
        }
        // Signed distance, positive inside: cross(edge, point - p) / |edge|.
        t.edgeA[i] = -ey / length;
        t.edgeB[i] = ex / length;
        t.edgeC[i] = (ey * p->x - ex * p->y) / length;
        t.edgeSign[i] = sign;
        if (sign * t.edgeA[i] > 0 || (t.edgeA[i] == 0 && sign * t.edgeB[i] > 0)) {
            t.topLeft |= uint8_t(1u << i);
        }
        minX = std::min(minX, v[i]->x);
        maxX = std::max(maxX, v[i]->x);
        minY = std::min(minY, v[i]->y);
        maxY = std::max(maxY, v[i]->y);
    }
    const float x0 = v[0]->x, y0 = v[0]->y;
    const float x1 = v[1]->x - x0, y1 = v[1]->y - y0;
    const float x2 = v[2]->x - x0, y2 = v[2]->y - y0;
    auto attributes = [](const RasterVertex& p, float* out) {
        out[0] = p.u;
        out[1] = p.v;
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
        float d1 = f1[k] - f0[k];
        float d2 = f2[k] - f0[k];
        t.dx[k] = (d1 * y2 - d2 * y1) / area;
        t.dy[k] = (d2 * x1 - d1 * x2) / area;
        t.base[k] = f0[k] - t.dx[k] * x0 - t.dy[k] * y0;
    }
    const float pad = outerEdges ? 1.0f : 0.0f;
    PixelRect box{static_cast<int>(std::floor(std::max(minX - pad, -1.0f))),
                  static_cast<int>(std::floor(std::max(minY - pad, -1.0f))),
                  static_cast<int>(std::ceil(std::min(maxX + pad, float(_surface.width) + 1))),
                  static_cast<int>(std::ceil(std::min(maxY + pad, float(_surface.height) + 1)))};
    box = box.Intersect({0, 0, _surface.width, _surface.height}).Intersect(_brushes[brush].clip);
    if (box.IsEmpty()) {
        return false;
    }
    t.box = box;
    return true;
}

void Rasterizer::AddLayer(int brush, PixelRect box) {
    if (!_surface.IsValid() || brush < 0 || brush >= static_cast<int>(_brushes.size()) ||
        !_brushes[brush].layer) {
        return;
    }
    box = box.Intersect({0, 0, _surface.width, _surface.height}).Intersect(_brushes[brush].clip);
    if (box.IsEmpty()) {
        return;
    }
    _queued.push_back({{}, {}, {}, brush, 0, true, box});
}

void Rasterizer::Flush() {
    Flush(RenderWorkers::Shared());
}

void Rasterizer::Flush(RenderWorkers& workers) {
    if (!_surface.IsValid() || _queued.empty()) {
        _queued.clear();
        return;
    }
    // Set-up in blocks on the workers; each triangle's result lands in its own slot, so the order and
    // the image stay the same whatever the thread count.
    constexpr int Block = 512;
    const int count = static_cast<int>(_queued.size());
    _triangles.resize(_queued.size());
    _valid.resize(_queued.size());
    workers.ParallelFor((count + Block - 1) / Block, [this, count](int block) {
        const int end = std::min(count, (block + 1) * Block);
        for (int i = block * Block; i < end; ++i) {
            _valid[static_cast<size_t>(i)] =
                SetUp(_queued[static_cast<size_t>(i)], _triangles[static_cast<size_t>(i)]);
        }
    });
    _tilesX = (_surface.width + TileSize - 1) / TileSize;
    _tilesY = (_surface.height + TileSize - 1) / TileSize;
    _bins.resize(static_cast<size_t>(_tilesX) * _tilesY);
    for (auto& bin : _bins) {
        bin.clear();
    }
    for (uint32_t i = 0; i < _triangles.size(); ++i) {
        if (!_valid[i]) {
            continue;
        }
        const PixelRect& b = _triangles[i].box;
        for (int ty = b.y0 / TileSize; ty <= (b.y1 - 1) / TileSize; ++ty) {
            for (int tx = b.x0 / TileSize; tx <= (b.x1 - 1) / TileSize; ++tx) {
                _bins[static_cast<size_t>(ty) * _tilesX + tx].push_back(i);
            }
        }
    }
    workers.ParallelFor(static_cast<int>(_bins.size()), [this](int tile) { DrawTile(tile); });
    _queued.clear();
}

void Rasterizer::DrawTile(int tile) {
    const int tx = tile % _tilesX;
    const int ty = tile / _tilesX;
    const PixelRect area{tx * TileSize, ty * TileSize, std::min((tx + 1) * TileSize, _surface.width),
                         std::min((ty + 1) * TileSize, _surface.height)};
    for (uint32_t index : _bins[tile]) {
        DrawTriangle(_triangles[index], area);
    }
}

void Rasterizer::DrawTriangle(const Setup& t, const PixelRect& area) {
    if (const RasterLayer* layer = _brushes[t.brush].layer) {
        const PixelRect part = t.box.Intersect(area);
        if (!part.IsEmpty()) {
            layer->DrawArea(_surface, part);
        }
        return;
    }
    const Texture* texture = _brushes[t.brush].texture;
    const bool repeat = texture && texture->wrapMode() == TextureWrapMode::Repeat;
    const bool bilinear = texture && texture->filterMode() != FilterMode::Point;
    const int variant = (repeat ? 1 : 0) | (bilinear ? 2 : 0);
    // One specialised loop per shader and sampling mode keeps the per-pixel work free of branches on them.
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
        default:
            DrawTriangleAs<K, true, true>(t, area);
            break;
        }
    };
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

template <ShaderKind K, bool Repeat, bool Bilinear>
void Rasterizer::DrawTriangleAs(const Setup& t, const PixelRect& tileArea) {
    const PixelRect area = t.box.Intersect(tileArea);
    if (area.IsEmpty()) {
        return;
    }
    const RasterBrush& brush = _brushes[t.brush];
    const Texture* texture = brush.texture;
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
            flat[k] =
                (t.base[2 + k] + t.dx[2 + k] * (area.x0 + 0.5f) + t.dy[2 + k] * (area.y0 + 0.5f)) / 255.0f;
        }
    }
    // Texels per screen pixel along the texture's steeper axis (the mapping is affine per triangle).
    const float texelsPerPixel =
        std::max(std::hypot(t.dx[0] * texW, t.dy[0] * texW), std::hypot(t.dx[1] * texH, t.dy[1] * texH));

    for (int y = area.y0; y < area.y1; ++y) {
        Color32* row = _surface.Row(y);
        const float py = y + 0.5f;
        const float px0 = area.x0 + 0.5f;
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
        for (int x = area.x0; x < area.x1;
             ++x, d[0] += step[0], d[1] += step[1], d[2] += step[2], u += t.dx[0], v += t.dx[1]) {
            const float px = x + 0.5f;
            float coverage = 1.0f;
            bool inside = true;
            for (int e = 0; e < 3; ++e) {
                if (t.outer & (1u << e)) {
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
