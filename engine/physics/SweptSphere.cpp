/*
 * Finds the first contact of a moving sphere with one triangle. A start overlap is answered at
 * once; otherwise the face, the three edges and the three corners are each tested as targets grown
 * by the radius, and the smallest distance wins. The overlap test must stay first, because the
 * later tests count on a centre that starts farther than the radius from the triangle. A radius of
 * zero or less takes a plain ray test instead. The direction must have length 1, or the returned t
 * is not a distance.
 */
#include "engine/physics/SweptSphere.h"

#include <cmath>

namespace engine {
namespace {

// Compared with lengths, squared lengths and a determinant alike, so its meaning shifts: against a
// squared length it stands for about 0.0003 units.
constexpr float Epsilon = 1e-7f;

// Earliest t >= 0 at which origin + t * direction is at distance radius from the point.
std::optional<float> RaySphere(Vector3 origin, Vector3 direction, Vector3 centre, float radius) {
    // Solves t² + 2bt + c = 0, which has no factor before t² because the direction is a unit
    // vector. A centre 5 ahead with radius 1 gives b = -5, c = 24, discriminant 1 and t = 5 - 1 =
    // 4.
    const Vector3 m = origin - centre;
    const float b = Vector3::Dot(m, direction);
    const float c = Vector3::Dot(m, m) - radius * radius;
    // Outside the sphere and moving away from it.
    if (c > 0.0f && b > 0.0f) {
        return std::nullopt;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    // The root is negative only when the origin is already inside the sphere or on it, which
    // counts as touching at once.
    return t < 0.0f ? 0.0f : t;
}

// Earliest t at which the moving centre is at distance radius from segment (p, q), with the contact
// inside the segment; the contact point on the segment goes to `point`.
std::optional<float> RayCapsuleSide(Vector3 origin, Vector3 direction, Vector3 p, Vector3 q, float radius,
                                    Vector3& point) {
    const Vector3 axis = q - p;
    const float axisLength2 = Vector3::Dot(axis, axis);
    // An edge this short has no usable axis; the corner tests cover its ends.
    if (axisLength2 < Epsilon) {
        return std::nullopt;
    }
    const Vector3 m = origin - p;
    // Components perpendicular to the axis.
    const Vector3 dPerp = direction - axis * (Vector3::Dot(direction, axis) / axisLength2);
    const Vector3 mPerp = m - axis * (Vector3::Dot(m, axis) / axisLength2);
    // Without the parts along the axis this is a circle test in a plane. dPerp is usually shorter
    // than 1, so here the factor a stays in the formula.
    const float a = Vector3::Dot(dPerp, dPerp);
    const float b = Vector3::Dot(mPerp, dPerp);
    const float c = Vector3::Dot(mPerp, mPerp) - radius * radius;
    // Moving along the axis never reaches the side from outside; only an end can be hit, which the
    // corner tests find.
    if (a < Epsilon) {
        return std::nullopt;
    }
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    const float t = (-b - std::sqrt(discriminant)) / a;
    // Not clamped to 0 as in RaySphere: an origin inside the endless cylinder may still lie beyond
    // the segment's ends, where a corner is met first.
    if (t < 0.0f) {
        return std::nullopt;
    }
    const Vector3 centre = origin + direction * t;
    // Fraction along the segment, 0 at p and 1 at q. A contact beyond either end belongs to a
    // corner.
    const float s = Vector3::Dot(centre - p, axis) / axisLength2;
    if (s < 0.0f || s > 1.0f) {
        return std::nullopt;
    }
    point = p + axis * s;
    return t;
}

// Expects p in the triangle's plane and a normal with the winding of a, b, c. A flipped normal
// would turn every sign and reject inner points. Points on an edge count as inside.
bool InsideTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c, Vector3 normal) {
    return Vector3::Dot(Vector3::Cross(b - a, p - a), normal) >= 0.0f &&
           Vector3::Dot(Vector3::Cross(c - b, p - b), normal) >= 0.0f &&
           Vector3::Dot(Vector3::Cross(a - c, p - c), normal) >= 0.0f;
}

// Möller–Trumbore: solves origin + t * direction = a + u * e1 + v * e2. For the triangle (0,0,0),
// (1,0,0), (0,1,0) and a ray from (0.25, 0.25, 5) along -z, det is 1, u and v are 0.25 and t is 5.
std::optional<SweepContact> RayTriangle(Vector3 origin, Vector3 direction, float maxDistance, Vector3 a,
                                        Vector3 b, Vector3 c) {
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 p = Vector3::Cross(direction, e2);
    const float det = Vector3::Dot(e1, p);
    // The ray runs parallel to the plane. The absolute value lets hits from behind through, where
    // det is negative.
    if (std::fabs(det) < Epsilon) {
        return std::nullopt;
    }
    const float inv = 1.0f / det;
    const Vector3 s = origin - a;
    const float u = Vector3::Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) {
        return std::nullopt;
    }
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) {
        return std::nullopt;
    }
    const float t = Vector3::Dot(e2, q) * inv;
    if (t < 0.0f || t > maxDistance) {
        return std::nullopt;
    }
    Vector3 normal = Vector3::Cross(e1, e2).Normalized();
    // The winding decides which way the cross product points, so it is turned against the ray for
    // hits from behind.
    if (Vector3::Dot(normal, direction) > 0.0f) {
        normal = -normal;
    }
    return SweepContact{t, origin + direction * t, normal};
}

} // namespace

Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Voronoi-region walk (Ericson, Real-Time Collision Detection 5.1.5).
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = Vector3::Dot(ab, ap);
    const float d2 = Vector3::Dot(ac, ap);
    // The corner regions are tested before the edges that end in them, so an edge test only sees
    // points not already given to those corners.
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp);
    const float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    // vc, vb and va are the unscaled weights of c, b and a. A weight of zero or less puts p on or
    // beyond the opposite edge, here ab. With ab 2 long and p 0.5 along it, d1 = 1 and d3 = -3, so
    // the fraction is 1/4.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp);
    const float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float denom = va + vb + vc;
    if (std::fabs(denom) < Epsilon) {
        return a;
    }
    // The projection lies inside the face: v and w are the shares of b and c, and a has the rest.
    const float v = vb / denom;
    const float w = vc / denom;
    return a + ab * v + ac * w;
}

std::optional<SweepContact> SweepSphereTriangle(Vector3 origin, Vector3 direction, float radius,
                                                float maxDistance, Vector3 a, Vector3 b, Vector3 c) {
    if (radius <= 0.0f) {
        return RayTriangle(origin, direction, maxDistance, a, b, c);
    }
    const Vector3 closest = ClosestPointOnTriangle(origin, a, b, c);
    const Vector3 away = origin - closest;
    if (Vector3::Dot(away, away) <= radius * radius) {
        const float length = away.Magnitude();
        // A centre lying on the triangle gives no direction to push along, so the normal points
        // back along the sweep.
        const Vector3 normal = length > Epsilon ? away / length : -direction;
        return SweepContact{0.0f, closest, normal};
    }

    std::optional<SweepContact> best;
    // Keeps the nearest contact. On a tie the earlier candidate stays, so the face goes before
    // edges and edges before corners.
    auto consider = [&](float t, Vector3 point) {
        if (t > maxDistance || (best && t >= best->distance)) {
            return;
        }
        const Vector3 centre = origin + direction * t;
        Vector3 normal = centre - point;
        const float length = normal.Magnitude();
        normal = length > Epsilon ? normal / length : -direction;
        best = SweepContact{t, point, normal};
    };

    // The face: the sphere's front touches the plane inside the triangle.
    const Vector3 cross = Vector3::Cross(b - a, c - a);
    // Twice the triangle's area. Without area there is no face normal, but edges and corners are
    // still tested.
    const float area2 = cross.Magnitude();
    if (area2 > Epsilon) {
        const Vector3 normal = cross / area2;
        const float side = Vector3::Dot(normal, origin - a);
        const float approach = Vector3::Dot(normal, direction);
        // Opposite signs mean the centre approaches the plane, which also keeps the division below
        // from meeting zero. A centre already within the radius of the plane but clear of the
        // triangle can only meet an edge or corner. With side 5, radius 1 and approach -0.5, t is
        // 4 / 0.5 = 8.
        if (std::fabs(side) > radius && side * approach < 0.0f) {
            const float t = (std::fabs(side) - radius) / std::fabs(approach);
            const Vector3 facing = side > 0.0f ? normal : -normal;
            const Vector3 point = origin + direction * t - facing * radius;
            // Takes the unflipped normal, which matches the winding; `facing` would fail for a
            // sphere coming from behind.
            if (InsideTriangle(point, a, b, c, normal)) {
                consider(t, point);
            }
        }
    }
    // Edges, then corners.
    const Vector3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        Vector3 point;
        if (auto t = RayCapsuleSide(origin, direction, corners[i], corners[(i + 1) % 3], radius, point)) {
            consider(*t, point);
        }
    }
    for (const Vector3& corner : corners) {
        if (auto t = RaySphere(origin, direction, corner, radius)) {
            consider(*t, corner);
        }
    }
    return best;
}

} // namespace engine
