#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/base/Vector4.h"

#include <array>

namespace engine {

// A 4x4 matrix for column vectors (p' = M * p), stored column-major. Get(row, column) reads an entry.
struct Matrix4x4 {
    std::array<float, 16> m{}; // m[column * 4 + row]

    constexpr Matrix4x4() = default;

    static Matrix4x4 Identity();
    static Matrix4x4 Zero() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Translation * Rotation * Scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Orthographic projection onto the [-1, 1] cube (z towards -1 for near).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float Get(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    void Set(int row, int column, float value) { m[static_cast<size_t>(column * 4 + row)] = value; }
    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, Vector4 v);
    void SetRow(int row, Vector4 v);
    Vector3 GetPosition() const { return {Get(0, 3), Get(1, 3), Get(2, 3)}; }

    float Determinant() const;
    // The inverse; the zero matrix when this one is singular (determinant exactly 0 or not finite).
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    bool IsIdentity() const;

    // Full transform with the projective divide (w = 1 assumed on input).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (ignores the bottom row); cheaper for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }
    static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float epsilon = 1e-5f);
};

} // namespace engine
