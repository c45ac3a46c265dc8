/*
 * Box operations that work on the min and max corners derived from centre and extents; growing the
 * box goes back through SetMinMax. They expect extents that are not negative.
 */
#include "engine/base/Bounds.h"

#include <algorithm>

namespace engine {

// The corners are not sorted, so min must not exceed max. From 2 to 6 on an axis, extents become 2
// and centre 4.
void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

// Two opposite corners are enough, as the box is axis-aligned.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y),
            std::clamp(point.z, lo.z, hi.z)};
}

// Zero for a point inside, which ClosestPoint returns unchanged. With x from 2 to 6, a point 3
// beyond the face gives 9.
float Bounds::SqrDistance(Vector3 point) const {
    return (ClosestPoint(point) - point).SqrMagnitude();
}

} // namespace engine
