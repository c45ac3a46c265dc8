/*
 * Provides the 3D vector value type, built on Vector2.h so that a Vector2 can widen to it. The
 * widening is implicit and the way back is explicit, so an expression mixing the two has just one
 * reading, the 3D one. Short operations are inline and work on copies; longer ones are in
 * Vector3.cpp. SmoothDamp is the one static helper that writes to an argument, carrying its
 * velocity from call to call.
 */
#pragma once

#include "engine/base/Vector2.h"

#include <cmath>
#include <limits>

namespace engine {

// A 3D vector. A Vector2 widens to it implicitly (z = 0). operator== is approximate (within 1e-5),
// ExactlyEquals compares components exactly.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    // Not explicit on purpose: Vector2 + Vector3 compiles through this conversion, with z left at
    // its default 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Indices 0 and 1 give x and y; any other index gives z, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the vector is too short to normalise.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order matters, as swapping them negates the result: Cross(Right(), Up()) is (0, 0,
    // 1), which is Forward().
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // Removes the part of v along the normal, which need not have unit length. A near-zero normal
    // projects to zero, so v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // The normal must have unit length, since nothing here divides by it. Direction (1, -1, 0) on
    // normal (0, 1, 0) has dot -1, so twice the normal is added, giving (1, 1, 0).
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector3 from, Vector3 to);
    // The caller keeps currentVelocity between calls and passes the same variable each step; it is
    // read and then overwritten. A deltaTime of 0 returns current and leaves the velocity as it
    // was.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
    static bool Approximately(Vector3 a, Vector3 b, float epsilon = 1e-5f);
    // A NaN component makes this false even against the same vector, while 0 and -0 compare equal.
    static bool ExactlyEquals(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // Not transitive: a can equal b and b equal c while a and c differ, so it does not suit keys
    // or grouping.
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

} // namespace engine
