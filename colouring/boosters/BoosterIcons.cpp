/*
 * Draws the booster artwork from geometry instead of image files. A picture is an ordered list of
 * layers, each pairing a signed-distance shape in the unit square with a flat colour. The public
 * functions choose a list and a key and pass them through Paint to the texture cache, whose
 * painter callback samples each layer at each pixel and blends them from back to front. Shapes are
 * independent of resolution, so one list serves any requested size, and the order of a list
 * decides what covers what.
 */
#include "colouring/boosters/BoosterIcons.h"

#include "engine/base/Color32.h"
#include "engine/ui/UITexture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Point {
    float x;
    float y;
};

// Signed distances in the unit square (0..1, y up): negative inside.
float Circle(Point p, Point centre, float radius) {
    return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

// The distance to segment a-b less the radius, which gives a bar with round ends. The two ends
// must differ, because the projection divides by the segment's squared length.
float Capsule(Point p, Point a, Point b, float radius) {
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    // `t` is the nearest point's place along the segment, and the clamp makes points beyond an end
    // measure to that end. For the wand's shaft, (0.41, 0.39) gives t = 0.5 and a result of
    // -0.055, the deepest inside.
    const float t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * abx), p.y - (a.y + t * aby)) - radius;
}

// `half` holds half the width and height, not the full size.
float Box(Point p, Point centre, Point half) {
    const float dx = std::abs(p.x - centre.x) - half.x;
    const float dy = std::abs(p.y - centre.y) - half.y;
    // The first term is the distance outside, the second the depth inside; one of them is zero.
    // With half sizes 0.2 and 0.05, a point 0.3 to the right of the centre gives 0.1, and the
    // centre itself gives -0.05.
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}

// A five-pointed star as the distance to its outline, inside where the polar radius is under the
// star's radius at that angle.
float Star(Point p, Point centre, float outer, float inner) {
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    // Taking off a quarter turn puts angle zero straight up, so one tip points upwards.
    const float angle = std::atan2(dy, dx) - std::numbers::pi_v<float> / 2.0f;
    const float sector = 2.0f * std::numbers::pi_v<float> / 5.0f;
    // Folds the five 72-degree sectors into one. fmod keeps the sign of its input, so a negative
    // remainder needs one sector added to land in range.
    float local = std::fmod(angle, sector);
    if (local < 0.0f) {
        local += sector;
    }
    // `blend` is 1 at a sector's edges, where the tips are, and 0 at its middle, the notch. With
    // radii 0.2 and 0.085, the outline lies at 0.2 straight up, at 0.1425 after 18 degrees and at
    // 0.085 after 36. The result is measured along the ray from the centre.
    const float blend = std::abs(local - sector / 2.0f) / (sector / 2.0f);
    return std::hypot(dx, dy) - (inner + (outer - inner) * blend);
}

// The shape must return a negative value inside and use unit-square lengths, as PaintPixels turns
// that distance into coverage. The colour is plain, not premultiplied.
struct Layer {
    std::function<float(Point)> shape;
    engine::Color32 colour;
};

// Paints the layers in order over a transparent square, each with one pixel of soft edge.
std::vector<engine::Color32> PaintPixels(int size, const std::vector<Layer>& layers) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                                        engine::Color32{0, 0, 0, 0});
    // One pixel's width in unit-square lengths, used both to place the samples and to scale the
    // soft edge.
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rows are stored top-down.
            const Point p{(static_cast<float>(x) + 0.5f) * pixel,
                          1.0f - (static_cast<float>(y) + 0.5f) * pixel};
            float r = 0.0f;
            float g = 0.0f;
            float b = 0.0f;
            float a = 0.0f;
            for (const Layer& layer : layers) {
                // Dividing by `pixel` turns the distance into pixels. Coverage is 0.5 on the
                // outline, 1 from half a pixel inside and 0 from half a pixel outside, so edges
                // are equally soft at every size.
                const float coverage = std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
                const float alpha = coverage * static_cast<float>(layer.colour.a) / 255.0f;
                // Each layer goes over what is already there, so a later entry in the list hides
                // an earlier one.
                r = r * (1.0f - alpha) + static_cast<float>(layer.colour.r) * alpha;
                g = g * (1.0f - alpha) + static_cast<float>(layer.colour.g) * alpha;
                b = b * (1.0f - alpha) + static_cast<float>(layer.colour.b) * alpha;
                a = a * (1.0f - alpha) + alpha;
            }
            // Colours were accumulated premultiplied.
            const auto channel = [a](float value) {
                // Dividing by alpha restores the plain colour; without it, soft edges would come
                // out dark. A red of 92 at half coverage is stored as 46 and returns to 92, with
                // alpha 128. An untouched pixel has zero alpha and skips the division.
                return static_cast<std::uint8_t>(a > 0.0f ? std::clamp(value / a, 0.0f, 255.0f) : 0.0f);
            };
            pixels[static_cast<std::size_t>(y * size + x)] = {
                channel(r), channel(g), channel(b), static_cast<std::uint8_t>(std::lround(a * 255.0f))};
        }
    }
    return pixels;
}

std::shared_ptr<const engine::Texture> Paint(const std::string& key, int size,
                                             const std::vector<Layer>& layers) {
    // The layers reach the cache only through the painter, so every different drawing needs its
    // own key. The painter holds `size` and `layers` by reference and is valid only while this
    // call runs.
    return engine::CachedPaintedTexture("BoosterIcons." + key, size, size,
                                        [&] { return PaintPixels(size, layers); });
}

const engine::Color32 Gold{255, 196, 40, 255};
const engine::Color32 Violet{92, 58, 160, 255};
const engine::Color32 Tip{240, 240, 250, 255};
const engine::Color32 Glass{255, 221, 87, 255};
const engine::Color32 Glow{255, 240, 170, 255};
const engine::Color32 Metal{140, 150, 165, 255};
const engine::Color32 MetalDark{100, 108, 122, 255};

std::vector<Layer> Wand() {
    return {
        {[](Point p) {
             return Capsule(p, {0.22f, 0.2f}, {0.6f, 0.58f}, 0.055f);
         },
         Violet},
        {[](Point p) {
             // The tip lies over the shaft's last stretch and shares its end point. Its radius is
             // larger by 0.001, so that no violet rim shows around it.
             return Capsule(p, {0.52f, 0.5f}, {0.6f, 0.58f}, 0.056f);
         },
         Tip},
        {[](Point p) {
             return Star(p, {0.68f, 0.68f}, 0.2f, 0.085f);
         },
         Gold},
        {[](Point p) {
             return Star(p, {0.3f, 0.74f}, 0.08f, 0.03f);
         },
         Gold},
        {[](Point p) {
             return Star(p, {0.8f, 0.3f}, 0.065f, 0.025f);
         },
         Gold},
    };
}

std::vector<Layer> Bulb() {
    return {
        {[](Point p) {
             return Circle(p, {0.5f, 0.6f}, 0.26f);
         },
         Glass},
        {[](Point p) {
             // The neck overlaps the round glass, whose lowest point is at 0.34: it spans 0.30 to
             // 0.42 in the same colour, and the two read as one shape.
             return Box(p, {0.5f, 0.36f}, {0.11f, 0.06f});
         },
         Glass},
        {[](Point p) {
             return Circle(p, {0.43f, 0.67f}, 0.07f);
         },
         Glow},
        {[](Point p) {
             // The three base pieces narrow downwards and leave no gap: 0.215 to 0.305, 0.145 to
             // 0.215, then 0.095 to 0.145. Moving one means moving its neighbours.
             return Box(p, {0.5f, 0.26f}, {0.12f, 0.045f});
         },
         Metal},
        {[](Point p) {
             return Box(p, {0.5f, 0.18f}, {0.1f, 0.035f});
         },
         MetalDark},
        {[](Point p) {
             return Box(p, {0.5f, 0.12f}, {0.05f, 0.025f});
         },
         MetalDark},
    };
}

const engine::Color32 Felt{46, 40, 64, 255};
const engine::Color32 FeltLight{70, 62, 94, 255};

// The magic hat of "all in": a top hat with a violet band and sparkles.
std::vector<Layer> Hat() {
    return {
        {[](Point p) {
             // The hat stands upturned, with its brim at the top. The body ends at 0.66, just
             // above the brim's lower edge at 0.655.
             return Box(p, {0.5f, 0.44f}, {0.2f, 0.22f});
         },
         Felt},
        {[](Point p) {
             return Box(p, {0.44f, 0.4f}, {0.05f, 0.16f});
         },
         FeltLight},
        {[](Point p) {
             return Box(p, {0.5f, 0.62f}, {0.2f, 0.05f});
         },
         Violet},
        {[](Point p) {
             // The brim is painted after the band and covers the band's top edge, which reaches
             // 0.67.
             return Box(p, {0.5f, 0.7f}, {0.34f, 0.045f});
         },
         Felt},
        {[](Point p) {
             return Star(p, {0.8f, 0.2f}, 0.11f, 0.045f);
         },
         Gold},
        {[](Point p) {
             return Star(p, {0.2f, 0.28f}, 0.07f, 0.028f);
         },
         Gold},
    };
}

} // namespace

// The radius of 0.48 leaves a margin of 0.02, nearly two pixels at size 96, so the soft rim is not
// cut off by the bitmap's border.
std::shared_ptr<const engine::Texture> DiscBitmap(int size) {
    return Paint("DiscBitmap", size,
                 {{[](Point p) {
                       return Circle(p, {0.5f, 0.5f}, 0.48f);
                   },
                   {255, 255, 255, 255}}});
}

std::shared_ptr<const engine::Texture> BoosterIcon(GameEnums::Symboltems kind, int size) {
    switch (kind) {
    case GameEnums::Symboltems::Hint:
        return Paint("Hint", size, Bulb());
    case GameEnums::Symboltems::AllIn:
        return Paint("AllIn", size, Hat());
    // MagicWand has no case of its own; it and any kind not listed above get the wand picture.
    default:
        return Paint("Wand", size, Wand());
    }
}

std::shared_ptr<const engine::Texture> CloseIcon(int size) {
    return Paint("CloseIcon", size,
                 {
                     {[](Point p) {
                          return Circle(p, {0.5f, 0.5f}, 0.48f);
                      },
                      {255, 255, 255, 255}},
                     {[](Point p) {
                          // The two bars cross at the middle and reach about 0.305 from it, well
                          // within the disc's 0.48. A tint applies to them as well, since they
                          // share the disc's bitmap.
                          return Capsule(p, {0.32f, 0.32f}, {0.68f, 0.68f}, 0.05f);
                      },
                      {90, 90, 100, 255}},
                     {[](Point p) {
                          return Capsule(p, {0.32f, 0.68f}, {0.68f, 0.32f}, 0.05f);
                      },
                      {90, 90, 100, 255}},
                 });
}
