#pragma once

#include "engine/base/Vector3.h"

namespace engine {

// An axis-aligned box by centre and extents (half the size). Contains and Intersects include the faces.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // size is the full size; extents become size / 2.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetSize(Vector3 value) { extents = value * 0.5f; }
    void SetMinMax(Vector3 min, Vector3 max);

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // Grows the box to include point / other.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

} // namespace engine
