#pragma once

#include "engine/base/Vector3.h"

#include <optional>

namespace engine {

struct SweepContact {
    float distance = 0.0f;
    // The touched point on the triangle and the surface normal facing the sweep.
    Vector3 point;
    Vector3 normal;
};

// The first contact of a sphere of `radius` moving from `origin` along the unit `direction` with the
// triangle (a, b, c), within maxDistance. Radius 0 is a ray (both faces count). A sphere that already
// overlaps the triangle at the origin touches at distance 0 at the triangle's closest point.
std::optional<SweepContact> SweepSphereTriangle(Vector3 origin, Vector3 direction, float radius,
                                                float maxDistance, Vector3 a, Vector3 b, Vector3 c);

// The point of triangle (a, b, c) closest to p.
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);

} // namespace engine
