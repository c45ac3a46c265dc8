/*
 * Turns signed-distance shapes into icon textures. A caller combines the distance functions into
 * layers, and both `Paint` overloads run them through `PaintPixels`, which evaluates each layer at
 * each pixel centre and blends it over those before it. The keyed overload goes through the
 * engine's texture cache, while the other asks for a texture on each call.
 */
#include "ui_toolkit/widgets/IconPaint.h"

#include "engine/ui/UITexture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace icon_paint {

float Circle(Point p, Point centre, float radius) {
    return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

float Capsule(Point p, Point a, Point b, float radius) {
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    const float length = abx * abx + aby * aby;
    // `length` is the squared length, which is what the projection divides by. Clamping `t` rounds
    // the ends, and when `a` and `b` coincide `t` is 0 and the capsule becomes a circle.
    const float t =
        length > 0.0f ? std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * abx), p.y - (a.y + t * aby)) - radius;
}

float RoundBox(Point p, Point centre, Point half, float radius) {
    // `half` includes the rounding: a half width of 0.4 with radius 0.1 leaves a core of 0.3 that
    // the corners are rounded around.
    const float dx = std::abs(p.x - centre.x) - half.x + radius;
    const float dy = std::abs(p.y - centre.y) - half.y + radius;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - radius;
}

float Union(const std::vector<Shape>& parts, Point p) {
    // With no parts this large distance remains, which paints nothing.
    float d = 1e9f;
    for (const Shape& part : parts) {
        d = std::min(d, part(p));
    }
    return d;
}

namespace {

std::vector<engine::Color32> PaintPixels(int size, const std::vector<Layer>& layers) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                                        engine::Color32{0, 0, 0, 0});
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rows are stored bottom-up, as y runs.
            const Point p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
            float r = 0.0f;
            float g = 0.0f;
            float b = 0.0f;
            float a = 0.0f;
            for (const Layer& layer : layers) {
                // An edge running through the pixel centre gives 0.5, and half a pixel or more
                // inside gives 1.
                const float coverage = std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
                const float alpha = coverage * static_cast<float>(layer.colour.a) / 255.0f;
                r = r * (1.0f - alpha) + static_cast<float>(layer.colour.r) * alpha;
                g = g * (1.0f - alpha) + static_cast<float>(layer.colour.g) * alpha;
                b = b * (1.0f - alpha) + static_cast<float>(layer.colour.b) * alpha;
                a = a * (1.0f - alpha) + alpha;
            }
            // Colours were accumulated premultiplied.
            const auto channel = [a](float value) {
                // Half-covered red holds r = 127.5 and a = 0.5, so dividing restores 255; a clear
                // pixel skips the division by zero.
                return static_cast<std::uint8_t>(a > 0.0f ? std::clamp(value / a, 0.0f, 255.0f) : 0.0f);
            };
            pixels[static_cast<std::size_t>(y * size + x)] = {
                channel(r), channel(g), channel(b), static_cast<std::uint8_t>(std::lround(a * 255.0f))};
        }
    }
    return pixels;
}

} // namespace

std::shared_ptr<const engine::Texture> Paint(int size, const std::vector<Layer>& layers) {
    const std::vector<engine::Color32> pixels = PaintPixels(size, layers);
    return engine::PaintedTexture(size, size, pixels);
}

std::shared_ptr<const engine::Texture> Paint(const std::string& key, int size,
                                             const std::vector<Layer>& layers) {
    return engine::CachedPaintedTexture("icon_paint." + key, size, size,
                                        [&] { return PaintPixels(size, layers); });
}

} // namespace icon_paint
