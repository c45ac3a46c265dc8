#pragma once

#include "engine/base/Vector3.h"

#include <cmath>

namespace engine {

// A rotation as a unit quaternion (x, y, z imaginary, w real). Euler angles are in degrees and apply
// Z first, then X, then Y (q = Y * X * Z), the engine convention; EulerAngles() returns each angle in
// [0, 360). operator== is true when both describe the same rotation within |dot| > 1 - 1e-6, so q and -q
// compare equal.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation of angleDegrees around axis (normalised here; a zero axis gives Identity).
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    // Rotation that turns +Z towards forward with +Y as close to upwards as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Normalize(Quaternion q);

    Vector3 EulerAngles() const;
    Quaternion Normalized() const { return Normalize(*this); }
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;

    // Composition: (a * b) applies b first, then a.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(Quaternion q, Vector3 v);
    Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    friend bool operator==(Quaternion a, Quaternion b) { return std::fabs(Dot(a, b)) > 0.999999f; }
};

} // namespace engine
