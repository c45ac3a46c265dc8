/*
 * Provides the 4D vector value type, the widest of the three. Smaller vectors convert into it
 * implicitly, so they can be passed or added to a Vector4 directly, while going back needs a cast.
 * It treats w as an ordinary component throughout: arithmetic, dot product and length include it.
 */
#pragma once

#include "engine/base/Vector3.h"

#include <cmath>

namespace engine {

// A 4D vector. Vector2 and Vector3 widen to it implicitly (missing components 0); narrowing is explicit.
// operator== is approximate (within 1e-5).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    // Three floats are enough; w is then 0, not 1.
    constexpr Vector4(float x, float y, float z, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}

    // Drops w without dividing by it. Being explicit, it cannot compete with the widening
    // constructors in mixed arithmetic.
    explicit operator Vector3() const { return {x, y, z}; }
    explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Any index other than 0, 1 or 2 gives w, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // A widened Vector3 keeps its length, because its w is 0.
    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    // Extrapolates for t outside 0..1; at t = 1 rounding may leave the result slightly off b.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    // The componentwise product exists only under this name; operator* here takes a float on one
    // side.
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static bool Approximately(Vector4 a, Vector4 b, float epsilon = 1e-5f);
    static bool ExactlyEquals(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    // Bounds the length of the whole difference, so small errors on several axes add up;
    // Approximately checks each axis alone.
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

} // namespace engine
