/*
 * Provides a small 2D vector value type whose simple arithmetic is inline and whose longer
 * operations live in Vector2.cpp. Operators and static helpers take their operands by value and
 * return new vectors; only the compound assignments, Normalize and the mutable index operator
 * change a vector in place. Lengths derive from SqrMagnitude, so comparisons can work on squares
 * and skip the root.
 */
#pragma once

#include <cmath>

namespace engine {

// Only declared here, because Vector3.h includes this header; the constructor that reads its
// fields is defined in Vector2.cpp.
struct Vector3;

// A 2D vector. operator== is approximate (squared distance below 1e-10, i.e. within 1e-5), as the
// game's code expects; use ExactlyEquals for bitwise-style comparison.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z. Explicit so mixed Vector2/Vector3 arithmetic stays unambiguous (it widens to Vector3).
    explicit Vector2(const Vector3& v);

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Index 0 is x and every other index gives y, with no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the vector is too short to normalise.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // A t outside 0..1 extrapolates along the line, while Lerp clamps t first.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // fmin and fmax ignore a NaN when the other operand is a number.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to);
    // A quarter turn from x towards y, keeping the length: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Tests each axis separately, so it is looser than operator==: a difference of 0.000009 on
    // both axes passes here, but its squared length 1.62e-10 fails there.
    static bool Approximately(Vector2 a, Vector2 b, float epsilon = 1e-5f);
    static bool ExactlyEquals(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Has no zero check; dividing by 0 gives infinities or NaN, so callers test the length first.
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

} // namespace engine
