#pragma once

#include "engine/base/Vector3.h"

#include <algorithm>
#include <limits>

namespace engine {

// A min/max box for the collision index (Bounds keeps centre and extents, which costs a conversion
// on every test).
struct Aabb {
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                -std::numeric_limits<float>::max()};

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Encapsulate(Vector3 point) {
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
    }
    void Encapsulate(const Aabb& other) {
        min = Vector3::Min(min, other.min);
        max = Vector3::Max(max, other.max);
    }
    Vector3 Center() const { return (min + max) * 0.5f; }
    // Whether origin + t * direction, t in [0, maxDistance], meets the box grown by `radius` on every
    // side. Zero direction components are handled (the slab test never divides by them).
    bool SegmentHits(Vector3 origin, Vector3 direction, float maxDistance, float radius) const {
        float tMin = 0.0f;
        float tMax = maxDistance;
        for (int axis = 0; axis < 3; ++axis) {
            const float lo = min[axis] - radius;
            const float hi = max[axis] + radius;
            const float o = origin[axis];
            const float d = direction[axis];
            if (d == 0.0f) {
                if (o < lo || o > hi) {
                    return false;
                }
                continue;
            }
            float t0 = (lo - o) / d;
            float t1 = (hi - o) / d;
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
            if (tMin > tMax) {
                return false;
            }
        }
        return true;
    }
};

} // namespace engine
