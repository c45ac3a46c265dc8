#pragma once

#include "engine/base/Vector2.h"

namespace engine {

// An axis-aligned rectangle by position (its minimum corner) and size. Setting xMin/yMin keeps the
// opposite edge where it is, as the engine's Rect does. Contains is half-open: [xMin, xMax) x [yMin, yMax).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    // xMin is x and xMax is x + width, also for a negative width (such a rect contains nothing).
    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    void SetXMin(float value) {
        const float oldMax = x + width;
        x = value;
        width = oldMax - x;
    }
    void SetYMin(float value) {
        const float oldMax = y + height;
        y = value;
        height = oldMax - y;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }
    void SetPosition(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    void SetSize(Vector2 value) {
        width = value.x;
        height = value.y;
    }
    void SetCenter(Vector2 value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }

    bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // True when the open interiors intersect (touching edges do not overlap).
    bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }
    // Normalised position of point inside the rectangle (0..1 each, clamped).
    static Vector2 PointToNormalized(const Rect& rect, Vector2 point);
    static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized);

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

} // namespace engine
