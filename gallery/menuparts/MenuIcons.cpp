/*
 * Turns small geometric descriptions into white menu pictures. Each icon function lists layers, a
 * signed distance in the unit square (negative inside the shape) paired with a colour, and passes
 * them with its own name to the keyed Paint, which forwards them to icon_paint. RoundedBox takes
 * another path, since it need not be square: it returns a size and a callback, and the callback
 * computes the pixels through RoundedBoxPixels when the texture is asked for. Box and Triangle
 * supply distances that icon_paint's Circle and Capsule do not cover.
 */
#include "gallery/menuparts/MenuIcons.h"

#include "engine/ui/UITexture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace menu_icons {

namespace {

// White keeps the shape neutral, so the tint of the showing image decides the colour seen.
const engine::Color32 White{255, 255, 255, 255};

using icon_paint::Capsule;
using icon_paint::Circle;

// The length of (x, y) for x, y >= 0. hypot with one side zero is the other side exactly, so a box's
// pixels inside and beside its straight edges skip it: the same pixels at a fraction of the cost.
float Outside(float x, float y) {
    return x == 0.0f ? y : y == 0.0f ? x : std::hypot(x, y);
}

float Box(Point p, Point centre, Point half, float radius = 0.0f) {
    const float dx = std::abs(p.x - centre.x) - (half.x - radius);
    const float dy = std::abs(p.y - centre.y) - (half.y - radius);
    // The first term counts outside the shrunken box and is zero inside; the second is the
    // negative depth inside and zero outside.
    return Outside(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - radius;
}

// A triangle by its corners, counter-clockwise.
float Triangle(Point p, Point a, Point b, Point c) {
    // Signed distance from p to the line through u and v: positive to the right of the way from u
    // to v, negative to its left. Two equal corners would divide by zero.
    const auto edge = [&](Point u, Point v) {
        const float ex = v.x - u.x;
        const float ey = v.y - u.y;
        const float length = std::hypot(ex, ey);
        return ((p.x - u.x) * ey - (p.y - u.y) * ex) / length;
    };
    // The largest value decides, so the result is negative only to the left of all three edges.
    // Beyond a corner it is smaller than the true distance.
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

} // namespace

std::shared_ptr<const engine::Texture> Paint(int size, const std::vector<Layer>& layers) {
    return icon_paint::Paint(size, layers);
}

// The layers are no part of the key, so one key has to stand for one drawing; two drawings under
// the same key and size would share a picture.
std::shared_ptr<const engine::Texture> Paint(const std::string& key, int size,
                                             const std::vector<Layer>& layers) {
    // Named apart from the other code-painted icons that share the cache.
    return icon_paint::Paint("menu_icons." + key, size, layers);
}

namespace {

// The radius is a share of the shorter side: 120 x 20 with 0.3 gives 6 pixels, and 0.5 gives fully
// round ends. Colour stays white throughout and only alpha varies, so soft edges do not darken.
std::vector<engine::Color32> RoundedBoxPixels(int width, int height, float radiusShare) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                        engine::Color32{255, 255, 255, 0});
    const float radius = radiusShare * static_cast<float>(std::min(width, height));
    const Point half{width / 2.0f, height / 2.0f};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = Box({x + 0.5f, y + 0.5f}, half, half, radius);
            // Distance at the pixel's centre becomes coverage over one pixel: -0.5 or less is
            // full, 0 is half, 0.5 or more is empty.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y * width + x)].a =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return pixels;
}

} // namespace

engine::PaintedSprite RoundedBox(int width, int height, float radiusShare) {
    // Captured by value, because the callback runs after this function has returned.
    return {width, height, [width, height, radiusShare] {
                // The share's exact bits go into the key, as to_string on the float would round to
                // six decimals and merge close shares; 0.5 becomes 1056964608. Width and height
                // are passed beside the key.
                const std::string key =
                    "menu_icons.RoundedBox." + std::to_string(std::bit_cast<std::uint32_t>(radiusShare));
                return engine::CachedPaintedTexture(
                    key, width, height, [&] { return RoundedBoxPixels(width, height, radiusShare); });
            }};
}

std::shared_ptr<const engine::Texture> Disc(int size) {
    return Paint("Disc", size, {{[](Point p) { return Circle(p, {0.5f, 0.5f}, 0.48f); }, White}});
}

std::shared_ptr<const engine::Texture> Play(int size) {
    return Paint("Play", size,
                 {{[](Point p) {
                       return Triangle(p, {0.32f, 0.2f}, {0.32f, 0.8f}, {0.82f, 0.5f}) - 0.02f;
                   },
                   White}});
}

std::shared_ptr<const engine::Texture> Pause(int size) {
    return Paint("Pause", size,
                 {{[](Point p) {
                       return Box(p, {0.34f, 0.5f}, {0.09f, 0.3f}, 0.03f);
                   },
                   White},
                  {[](Point p) {
                       return Box(p, {0.66f, 0.5f}, {0.09f, 0.3f}, 0.03f);
                   },
                   White}});
}

std::shared_ptr<const engine::Texture> Lock(int size) {
    return Paint("Lock", size,
                 {{[](Point p) {
                       // The absolute value turns the disc into a ring from 0.12 to 0.22 around
                       // its centre. Its lower part falls behind the body, whose top edge is at
                       // 0.56, leaving the shackle's arch.
                       return std::abs(Circle(p, {0.5f, 0.62f}, 0.17f)) - 0.05f;
                   },
                   White},
                  {[](Point p) {
                       return Box(p, {0.5f, 0.36f}, {0.26f, 0.2f}, 0.05f);
                   },
                   White},
                  {[](Point p) {
                       // The keyhole's two dark layers have to follow the body, or its white would
                       // cover them.
                       return Circle(p, {0.5f, 0.38f}, 0.05f);
                   },
                   {90, 90, 110, 255}},
                  {[](Point p) {
                       return Box(p, {0.5f, 0.3f}, {0.02f, 0.06f});
                   },
                   {90, 90, 110, 255}}});
}

std::shared_ptr<const engine::Texture> Note(int size) {
    return Paint("Note", size,
                 {{[](Point p) {
                       return Circle(p, {0.32f, 0.26f}, 0.13f);
                   },
                   White},
                  {[](Point p) {
                       return Circle(p, {0.72f, 0.34f}, 0.13f);
                   },
                   White},
                  {[](Point p) {
                       // The stems overlap the heads (0.40 to 0.46 against a head reaching 0.45),
                       // so no gap shows between them. The right head, stem and beam end sit 0.08
                       // higher, which gives the beam its slant.
                       return Box(p, {0.43f, 0.56f}, {0.03f, 0.3f});
                   },
                   White},
                  {[](Point p) {
                       return Box(p, {0.83f, 0.64f}, {0.03f, 0.3f});
                   },
                   White},
                  {[](Point p) {
                       return Capsule(p, {0.43f, 0.84f}, {0.83f, 0.92f}, 0.06f);
                   },
                   White}});
}

std::shared_ptr<const engine::Texture> Close(int size) {
    return Paint("Close", size,
                 {{[](Point p) {
                       return Capsule(p, {0.25f, 0.25f}, {0.75f, 0.75f}, 0.06f);
                   },
                   White},
                  {[](Point p) {
                       return Capsule(p, {0.25f, 0.75f}, {0.75f, 0.25f}, 0.06f);
                   },
                   White}});
}

std::shared_ptr<const engine::Texture> Back(int size) {
    return Paint("Back", size,
                 {{[](Point p) {
                       // Both strokes start at (0.3, 0.5), so they meet in a point at the left.
                       return Capsule(p, {0.3f, 0.5f}, {0.62f, 0.82f}, 0.06f);
                   },
                   White},
                  {[](Point p) {
                       return Capsule(p, {0.3f, 0.5f}, {0.62f, 0.18f}, 0.06f);
                   },
                   White}});
}

std::shared_ptr<const engine::Texture> Spinner(int size) {
    return Paint("Spinner", size,
                 {{[](Point p) {
                       const float ring = std::abs(Circle(p, {0.5f, 0.5f}, 0.38f)) - 0.07f;
                       // The quarter above and right of the centre is left open.
                       const float angle = std::atan2(p.y - 0.5f, p.x - 0.5f);
                       // With y up, angles from 0 to a quarter turn lie above and right of the
                       // centre. Returning 1 there puts the point far outside the shape, whatever
                       // the ring says.
                       const bool gap = angle > 0.0f && angle < std::numbers::pi_v<float> / 2.0f;
                       return gap ? 1.0f : ring;
                   },
                   White}});
}

} // namespace menu_icons
