/*
 * Holds the longer Vector3 operations: normalising, bounded movement, projection, angles and
 * damped following. ClampMagnitude also serves SmoothDamp, where it limits how far away the
 * pursued point may lie.
 */
#include "engine/base/Vector3.h"

#include "engine/base/Mathf.h"

#include <algorithm>

namespace engine {

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// A negative maxDistanceDelta moves away from the target, unless current already equals it.
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// An infinite maxLength leaves v as it is, which SmoothDamp's default maxSpeed relies on.
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) {
        return v / std::sqrt(sqr) * maxLength;
    }
    return v;
}

// Dividing by the squared length means onNormal need not be a unit vector: (2, 3, 0) onto (2, 0,
// 0) gives 4 / 4 times the normal, (2, 0, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) {
        return Zero();
    }
    return onNormal * (Dot(v, onNormal) / sqr);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp: smoothTime 0.2 and deltaTime 0.02 give omega 10, x
    // 0.2 and about 0.819.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = target;
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // The step aims at a point no farther than maxSpeed * smoothTime; originalTo keeps the real
    // goal for the overshoot test.
    target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        // A positive dot product means output lies beyond the goal, so it snaps there and the
        // velocity is cleared to stop it carrying on past.
        output = originalTo;
        currentVelocity = Zero();
    }
    return output;
}

bool Vector3::Approximately(Vector3 a, Vector3 b, float epsilon) {
    return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon &&
           std::fabs(a.z - b.z) <= epsilon;
}

} // namespace engine
