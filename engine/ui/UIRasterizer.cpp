/*
 * Draws interface commands one pixel at a time on the calling thread, straight into a caller's
 * pixel memory. The Draw overloads all end in the single-command one, which sends glyphs to
 * DrawGlyph and quads and radial fills to DrawQuad; both mix colour in through Blend. Commands are
 * placed with y growing upwards while the target's rows run top-down, so both flip the row.
 * Nothing is kept between calls: the target's pixels are the only state, which makes command order
 * the paint order.
 */
#include "engine/ui/UIRasterizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// "Over" for straight (not premultiplied) alpha: the colours are weighted by their alphas, then
// divided by the resulting alpha. White at coverage 0.5 over opaque black gives 128 with alpha
// 255; over a fully clear pixel it stays white, with alpha 128.
void Blend(Color32& dst, Color src, float coverage) {
    const float a = std::clamp(src.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) {
        return;
    }
    const float da = dst.a / 255.0f;
    const float outA = a + da * (1.0f - a);
    auto channel = [&](std::uint8_t d, float s) {
        const float dv = d / 255.0f;
        return outA > 0.0f ? (s * a + dv * da * (1.0f - a)) / outA : 0.0f;
    };
    dst = {ToByte(channel(dst.r, src.r)), ToByte(channel(dst.g, src.g)), ToByte(channel(dst.b, src.b)),
           ToByte(outA)};
}

// Length the two intervals share, zero when they are apart. An area starting at x = 2.25 covers
// 0.75 of pixel 2; DrawQuad multiplies the x and y shares into the covered part of the pixel.
float Overlap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

// The drawn area: the command's rect cut by its clip.
Rect Visible(const UIDrawCommand& command) {
    Rect area = command.rect;
    if (command.clipped) {
        area = Rect::MinMaxRect(
            std::max(area.xMin(), command.clip.xMin()), std::max(area.yMin(), command.clip.yMin()),
            std::min(area.xMax(), command.clip.xMax()), std::min(area.yMax(), command.clip.yMax()));
    }
    return area;
}

bool InSector(const UIDrawCommand& c, float px, float py) {
    if (c.fillAmount >= 1.0f) {
        return true;
    }
    if (c.fillAmount <= 0.0f) {
        return false;
    }
    // Taken from the whole rect, not the clipped area, so clipping hides part of the sector
    // without shifting it.
    const Vector2 center = c.rect.center();
    // Angle measured clockwise from the origin direction, in turns.
    const float dx = px - center.x;
    const float dy = py - center.y;
    // The arguments are swapped from the usual atan2(y, x), which puts zero at the top.
    float angle = std::atan2(dx, dy); // 0 at top, clockwise positive
    static constexpr float OriginAngles[4] = {std::numbers::pi_v<float>, std::numbers::pi_v<float> / 2.0f,
                                              0.0f, -std::numbers::pi_v<float> / 2.0f};
    angle -= OriginAngles[std::clamp(c.fillOrigin, 0, 3)];
    if (!c.clockwise) {
        angle = -angle;
    }
    float turns = angle / (2.0f * std::numbers::pi_v<float>);
    // Brings the angle into one positive turn. With origin 2 (up), a point straight to the right
    // is at 0.25 clockwise; counter-clockwise, its -0.25 becomes 0.75, so a fill of 0.3 shows it
    // only in the first case.
    turns -= std::floor(turns);
    return turns <= c.fillAmount;
}

void DrawQuad(const UIDrawCommand& c, UIPixelView target) {
    const Rect area = Visible(c);
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return;
    }
    // Rounded outwards to take in partly covered edge pixels, then held within the target so the
    // loops need no bounds test.
    const int x0 = std::max(0, static_cast<int>(std::floor(area.xMin())));
    const int x1 = std::min(target.width, static_cast<int>(std::ceil(area.xMax())));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.yMin())));
    const int y1 = std::min(target.height, static_cast<int>(std::ceil(area.yMax())));
    const UIBitmap* bitmap =
        c.bitmap && c.bitmap->width > 0 && c.bitmap->height > 0 ? c.bitmap.get() : nullptr;
    // Opaque flat colour: fully covered pixels are written, not blended.
    const bool opaqueFlat = !bitmap && c.kind == UIDrawCommand::Kind::Quad && c.color.a >= 1.0f;
    const Color32 solid{ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), 255};
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        const float coverY =
            Overlap(static_cast<float>(y), static_cast<float>(y + 1), area.yMin(), area.yMax());
        Color32* row = &target.pixels[static_cast<std::size_t>((target.height - 1 - y) * target.width)];
        for (int x = x0; x < x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float cover =
                coverY * Overlap(static_cast<float>(x), static_cast<float>(x + 1), area.xMin(), area.xMax());
            if (cover <= 0.0f) {
                continue;
            }
            // Blend would give the same bytes here, as full alpha leaves nothing of the old pixel.
            // Radial fills are kept out of this shortcut because their sector test comes later.
            if (opaqueFlat && cover >= 1.0f) {
                row[x] = solid;
                continue;
            }
            // The pixel's centre alone decides, so sector edges are hard while the rect's own
            // edges still fade by coverage.
            if (c.kind == UIDrawCommand::Kind::Radial && !InSector(c, cx, cy)) {
                continue;
            }
            Color color = c.color;
            if (bitmap) {
                // Measured from the uncut rect, so a clip crops the image rather than squeezing
                // it.
                const float u = c.uv.x + c.uv.width * (cx - c.rect.x) / c.rect.width;
                const float v = c.uv.y + c.uv.height * (cy - c.rect.y) / c.rect.height;
                // Wrap, as a tiled texture offset does.
                const float fu = u - std::floor(u);
                const float fv = v - std::floor(v);
                // Nearest texel: on a bitmap 8 wide, u = 1.25 wraps to 0.25 and picks column 2.
                // The min matters when u is a hair below zero: u - floor(u) can round to exactly
                // 1, which would index one past the last column.
                const int tx =
                    std::min(bitmap->width - 1, static_cast<int>(fu * static_cast<float>(bitmap->width)));
                const int ty =
                    std::min(bitmap->height - 1, static_cast<int>(fv * static_cast<float>(bitmap->height)));
                const Color texel = bitmap->At(tx, ty);
                color = {color.r * texel.r, color.g * texel.g, color.b * texel.b, color.a * texel.a};
            }
            Blend(row[x], color, cover);
        }
    }
}

void DrawGlyph(const UIDrawCommand& c, UIPixelView target) {
    if (!c.mask) {
        return;
    }
    const UIMask& mask = *c.mask;
    // Snapped to whole pixels so each mask value lands on exactly one pixel. The size drawn comes
    // from the mask, not from the rect.
    const int left = static_cast<int>(std::lround(c.rect.x));
    const int top = static_cast<int>(std::lround(c.rect.yMax())); // screen y of the mask's top edge
    for (int my = 0; my < mask.height; ++my) {
        // Mask rows run downwards from the top edge: with top = 20, row 0 lands on y = 19.
        const int y = top - 1 - my;
        if (y < 0 || y >= target.height) {
            continue;
        }
        // A glyph pixel is kept or dropped whole by its centre, edges included, unlike a quad,
        // which a clip edge can cover partly.
        if (c.clipped &&
            (static_cast<float>(y) + 0.5f < c.clip.yMin() || static_cast<float>(y) + 0.5f > c.clip.yMax())) {
            continue;
        }
        Color32* row = &target.pixels[static_cast<std::size_t>((target.height - 1 - y) * target.width)];
        for (int mx = 0; mx < mask.width; ++mx) {
            const int x = left + mx;
            if (x < 0 || x >= target.width) {
                continue;
            }
            if (c.clipped && (static_cast<float>(x) + 0.5f < c.clip.xMin() ||
                              static_cast<float>(x) + 0.5f > c.clip.xMax())) {
                continue;
            }
            const std::uint8_t cover = mask.coverage[static_cast<std::size_t>(my * mask.width + mx)];
            if (cover) {
                Blend(row[x], c.color, cover / 255.0f);
            }
        }
    }
}

} // namespace

void UIRasterizer::Draw(const UIDrawCommand& command, UIPixelView target) {
    if (!target.pixels || target.width <= 0 || target.height <= 0) {
        return;
    }
    if (command.kind == UIDrawCommand::Kind::Glyph) {
        DrawGlyph(command, target);
    } else {
        DrawQuad(command, target);
    }
}

void UIRasterizer::Draw(const UIDrawList& list, UIPixelView target) {
    for (const auto& command : list.commands) {
        Draw(command, target);
    }
}

// The view borrows the buffer's pixels for this call; an empty buffer is turned away by the size
// test in the overload that draws.
void UIRasterizer::Draw(const UIDrawCommand& command, UIPixelBuffer& target) {
    Draw(command, UIPixelView{target.pixels.data(), target.width, target.height});
}

void UIRasterizer::Draw(const UIDrawList& list, UIPixelBuffer& target) {
    Draw(list, UIPixelView{target.pixels.data(), target.width, target.height});
}

} // namespace engine
