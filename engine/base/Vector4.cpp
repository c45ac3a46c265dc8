/*
 * Holds the Vector4 operations kept out of the header, with all four components, w included,
 * counting towards length and distance.
 */
#include "engine/base/Vector4.h"

#include "engine/base/Mathf.h"

namespace engine {

// A vector no longer than 1e-5 becomes zero instead of being divided by a tiny length.
Vector4 Vector4::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Lands exactly on target once it is within reach, so repeated steps do not oscillate around it.
Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

bool Vector4::Approximately(Vector4 a, Vector4 b, float epsilon) {
    return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon &&
           std::fabs(a.z - b.z) <= epsilon && std::fabs(a.w - b.w) <= epsilon;
}

} // namespace engine
