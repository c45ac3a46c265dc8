/*
 * Draws icons and rounded rectangles from distance functions, which tell how far a point lies from
 * a shape's edge. Make and RoundedRect return only a size and a callback; when the callback runs,
 * Paint asks the texture cache for the picture and supplies PaintPixels as the way to produce it.
 * Shapes are joined by taking the smallest of their distances, and the distance then becomes the
 * pixel's alpha.
 */
#include "gallery/sharing/SharingIcons.h"

#include "engine/base/Color32.h"
#include "engine/ui/UITexture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace SharingIcons {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Serves both as a point and as a box's half extents, in units of the picture's longer side.
struct P {
    float x;
    float y;
};

// Signed distances in the unit square (y up): negative inside.
float Circle(P p, P c, float r) {
    return std::hypot(p.x - c.x, p.y - c.y) - r;
}

float Segment(P p, P a, P b, float r) {
    // The point is projected onto the line and t is clamped to the segment, which gives round
    // ends. With a = (0, 0), b = (1, 0) and p = (2, 0), t falls from 2 to 1 and the distance is 1
    // - r. The two ends must differ, or the division is 0 / 0.
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * abx), p.y - (a.y + t * aby)) - r;
}

// The length of (x, y) for x, y >= 0. hypot with one side zero is the other side exactly, so a box's
// pixels inside and beside its straight edges skip it: the same pixels at a fraction of the cost.
float Outside(float x, float y) {
    return x == 0.0f ? y : y == 0.0f ? x : std::hypot(x, y);
}

float Box(P p, P c, P half, float radius = 0.0f) {
    // `half` includes the rounded corners: the box is shrunk by the radius here and grown back by
    // the last subtraction. With half 0.13 and radius 0.03, a point 0.13 to the right of the
    // centre gives dx = 0.03 and dy = -0.1, so the result is 0, exactly on the edge.
    const float dx = std::abs(p.x - c.x) - half.x + radius;
    const float dy = std::abs(p.y - c.y) - half.y + radius;
    return Outside(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - radius;
}

// A ring's arc between two angles (radians, counter-clockwise from +x), with round ends.
float Arc(P p, P c, float radius, float thickness, float from, float to) {
    // atan2 answers within -Pi to Pi, so the angle is lifted by full turns until it reaches
    // `from`. For the arc from 0.6 to about 6.08, an angle of 0.3 becomes about 6.58, which lies
    // in the gap and is measured to the nearer round end.
    float angle = std::atan2(p.y - c.y, p.x - c.x);
    while (angle < from) {
        angle += 2.0f * Pi;
    }
    if (angle <= to) {
        return std::abs(std::hypot(p.x - c.x, p.y - c.y) - radius) - thickness;
    }
    const P a{c.x + radius * std::cos(from), c.y + radius * std::sin(from)};
    const P b{c.x + radius * std::cos(to), c.y + radius * std::sin(to)};
    return std::min(Circle(p, a, thickness), Circle(p, b, thickness));
}

// A filled triangle by its three corners.
float Triangle(P p, P a, P b, P c) {
    auto edge = [&](P e0, P e1) {
        const float ex = e1.x - e0.x;
        const float ey = e1.y - e0.y;
        const float length = std::hypot(ex, ey);
        return ((p.x - e0.x) * ey - (p.y - e0.y) * ex) / length;
    };
    const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0f ? -1.0f : 1.0f;
    return std::max({edge(a, b) * winding, edge(b, c) * winding, edge(c, a) * winding});
}

float Star(P p, P c, float outer, float inner) {
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    const float sector = 2.0f * Pi / 5.0f;
    // The angle is counted from straight up and folded into one of five equal sectors; fmod keeps
    // the sign, hence the correction below. At a sector's border the blend is 1 and the edge lies
    // at `outer` (a tip), in its middle the blend is 0 and the edge lies at `inner` (a notch). The
    // result is measured along the ray from the centre, so it is not the exact distance to the
    // edge.
    float local = std::fmod(std::atan2(dy, dx) - Pi / 2.0f, sector);
    if (local < 0.0f) {
        local += sector;
    }
    const float blend = std::abs(local - sector / 2.0f) / (sector / 2.0f);
    return std::hypot(dx, dy) - (inner + (outer - inner) * blend);
}

std::vector<engine::Color32> PaintPixels(int width, int height, const std::function<float(P)>& shape) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                        engine::Color32{255, 255, 255, 0});
    // Both axes are divided by the longer side, so shapes are not distorted: a 360 by 65 picture
    // spans 1 by about 0.18.
    const float unit = static_cast<float>(std::max(width, height));
    const float pixel = 1.0f / unit;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The half moves the sample to the pixel's centre.
            const P p{(x + 0.5f) / unit, (y + 0.5f) / unit};
            // The edge is softened over one pixel: a distance of 0 gives coverage 0.5 and alpha
            // 128, half a pixel inside gives 255, and half a pixel outside gives 0.
            const float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y * width + x)].a =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return pixels;
}

std::shared_ptr<const engine::Texture> Paint(const std::string& key, int width, int height,
                                             const std::function<float(P)>& shape) {
    return engine::CachedPaintedTexture("SharingIcons." + key, width, height,
                                        [&] { return PaintPixels(width, height, shape); });
}

float Shape(Icon icon, P p) {
    // Half the stroke's width: a line is 0.09 wide, about 11.5 pixels in a 128-pixel icon.
    constexpr float Line = 0.045f;
    switch (icon) {
    case Icon::Disc:
        return Circle(p, {0.5f, 0.5f}, 0.49f);
    case Icon::Ring:
        // The absolute value turns the circle's edge into a band, here between the radii 0.40 and
        // 0.48.
        return std::abs(Circle(p, {0.5f, 0.5f}, 0.44f)) - 0.04f;
    case Icon::Save:
        // An arrow down into a tray.
        return std::min(
            {Segment(p, {0.5f, 0.78f}, {0.5f, 0.38f}, Line), Segment(p, {0.5f, 0.34f}, {0.34f, 0.5f}, Line),
             Segment(p, {0.5f, 0.34f}, {0.66f, 0.5f}, Line), Segment(p, {0.2f, 0.36f}, {0.2f, 0.2f}, Line),
             Segment(p, {0.2f, 0.2f}, {0.8f, 0.2f}, Line), Segment(p, {0.8f, 0.2f}, {0.8f, 0.36f}, Line)});
    case Icon::Share:
        // Three nodes joined by two links.
        return std::min({Circle(p, {0.7f, 0.75f}, 0.1f), Circle(p, {0.7f, 0.25f}, 0.1f),
                         Circle(p, {0.28f, 0.5f}, 0.1f),
                         Segment(p, {0.28f, 0.5f}, {0.7f, 0.75f}, Line * 0.8f),
                         Segment(p, {0.28f, 0.5f}, {0.7f, 0.25f}, Line * 0.8f)});
    case Icon::Video:
        // A film camera: body and lens wedge.
        return std::min(Box(p, {0.4f, 0.5f}, {0.24f, 0.18f}, 0.05f),
                        Triangle(p, {0.66f, 0.5f}, {0.86f, 0.68f}, {0.86f, 0.32f}));
    case Icon::Restart:
        return std::min(Arc(p, {0.5f, 0.5f}, 0.28f, Line, 0.6f, 2.0f * Pi - 0.2f),
                        Triangle(p, {0.68f, 0.5f}, {0.88f, 0.5f}, {0.78f, 0.66f}));
    case Icon::Continue:
        // A brush: handle and tip.
        return std::min(Segment(p, {0.72f, 0.78f}, {0.44f, 0.5f}, Line * 1.2f),
                        Circle(p, {0.34f, 0.38f}, 0.14f));
    case Icon::Gallery:
        return std::min(
            {Box(p, {0.32f, 0.68f}, {0.13f, 0.13f}, 0.03f), Box(p, {0.68f, 0.68f}, {0.13f, 0.13f}, 0.03f),
             Box(p, {0.32f, 0.32f}, {0.13f, 0.13f}, 0.03f), Box(p, {0.68f, 0.32f}, {0.13f, 0.13f}, 0.03f)});
    case Icon::Next:
        return std::min(Segment(p, {0.4f, 0.78f}, {0.66f, 0.5f}, Line * 1.3f),
                        Segment(p, {0.66f, 0.5f}, {0.4f, 0.22f}, Line * 1.3f));
    case Icon::Close:
        return std::min(Segment(p, {0.3f, 0.3f}, {0.7f, 0.7f}, Line * 1.2f),
                        Segment(p, {0.3f, 0.7f}, {0.7f, 0.3f}, Line * 1.2f));
    case Icon::Check:
        return std::min(Segment(p, {0.22f, 0.52f}, {0.42f, 0.3f}, Line * 1.4f),
                        Segment(p, {0.42f, 0.3f}, {0.8f, 0.72f}, Line * 1.4f));
    case Icon::Spinner:
        return Arc(p, {0.5f, 0.5f}, 0.34f, Line, 0.0f, 1.5f * Pi);
    case Icon::Star:
        return Star(p, {0.5f, 0.48f}, 0.46f, 0.2f);
    }
    // A value outside the enum counts as far outside the shape, so its picture is fully
    // transparent.
    return 1.0f;
}

} // namespace

// The callback captures by value because it runs after this function has returned.
engine::PaintedSprite Make(Icon icon, int size) {
    return {size, size, [icon, size] {
                return Paint(std::to_string(static_cast<int>(icon)), size, size,
                             [icon](P p) { return Shape(icon, p); });
            }};
}

engine::PaintedSprite RoundedRect(int width, int height, int radius) {
    return {width, height, [width, height, radius] {
                // This must be the same unit that PaintPixels uses, or the rectangle would not
                // fill its picture. For 360 by 65 with radius 30, the half extents are 0.5 and
                // about 0.09, and the radius is about 0.083.
                const float unit = static_cast<float>(std::max(width, height));
                const P centre{width * 0.5f / unit, height * 0.5f / unit};
                const P half{width * 0.5f / unit, height * 0.5f / unit};
                const float r = radius / unit;
                return Paint("RoundedRect." + std::to_string(radius), width, height,
                             [centre, half, r](P p) { return Box(p, centre, half, r); });
            }};
}

} // namespace SharingIcons
