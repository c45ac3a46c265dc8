/*
 * Builds, combines, inverts and applies 4x4 transforms for column vectors. The builders fill
 * entries through Set, which hides the column-major layout, while the inversion code works on raw
 * indices in that same layout. Determinant and Inverse share one cofactor computation in double
 * and narrow to float only at the end. Products apply the right-hand matrix first, so a parent
 * transform goes on the left of its child.
 */
#include "engine/base/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 r;
    // Diagonal entries lie five apart, because row and column both advance by one.
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r = Identity();
    r.Set(0, 3, t.x);
    r.Set(1, 3, t.y);
    r.Set(2, 3, t.z);
    return r;
}

// Expects a unit quaternion, as nothing here normalizes it; another length would distort the
// result instead of only rotating. For a quarter turn about z, zz and wz are both 1, so the first
// column becomes (0, 1, 0) and x turns into y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r = Identity();
    r.Set(0, 0, 1.0f - (yy + zz));
    r.Set(0, 1, xy - wz);
    r.Set(0, 2, xz + wy);
    r.Set(1, 0, xy + wz);
    r.Set(1, 1, 1.0f - (xx + zz));
    r.Set(1, 2, yz - wx);
    r.Set(2, 0, xz - wy);
    r.Set(2, 1, yz + wx);
    r.Set(2, 2, 1.0f - (xx + yy));
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.Set(0, 0, s.x);
    r.Set(1, 1, s.y);
    r.Set(2, 2, s.z);
    // The matrix starts as all zeros, so without this entry points would lose their w and any
    // translation multiplied in.
    r.Set(3, 3, 1.0f);
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right,
    // without a full product. Position is written afterwards and is therefore neither rotated nor
    // scaled.
    for (int row = 0; row < 3; ++row) {
        r.Set(row, 0, r.Get(row, 0) * scale.x);
        r.Set(row, 1, r.Get(row, 1) * scale.y);
        r.Set(row, 2, r.Get(row, 2) * scale.z);
    }
    r.Set(0, 3, position.x);
    r.Set(1, 3, position.y);
    r.Set(2, 3, position.z);
    return r;
}

// Opposite bounds must differ, since each difference is a divisor. The view looks along negative
// z: z = -zNear maps to -1 and z = -zFar to 1. With left 0 and right 800, x = 400 gives 400 *
// 0.0025 - 1 = 0.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = Identity();
    r.Set(0, 0, 2.0f / (right - left));
    r.Set(1, 1, 2.0f / (top - bottom));
    r.Set(2, 2, -2.0f / (zFar - zNear));
    r.Set(0, 3, -(right + left) / (right - left));
    r.Set(1, 3, -(top + bottom) / (top - bottom));
    r.Set(2, 3, -(zFar + zNear) / (zFar - zNear));
    return r;
}

// Columns 0 to 2 hold the transformed axes and column 3 the translation; the index must be 0 to 3,
// as the array access is unchecked.
Vector4 Matrix4x4::GetColumn(int column) const {
    return {Get(0, column), Get(1, column), Get(2, column), Get(3, column)};
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3)};
}

void Matrix4x4::SetColumn(int column, Vector4 v) {
    for (int row = 0; row < 4; ++row) {
        Set(row, column, v[row]);
    }
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    for (int column = 0; column < 4; ++column) {
        Set(row, column, v[column]);
    }
}

namespace {

// Adjugate by cofactor expansion, in double so near-singular matrices keep their precision.
struct Cofactors {
    // The adjugate in the same column-major order as the matrix, not yet divided by det.
    double inv[16];
    double det;
};

Cofactors Compute(const std::array<float, 16>& f) {
    double a[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = f[static_cast<size_t>(i)];
    }
    Cofactors c{};
    double* inv = c.inv;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column of the matrix, a[0] to a[3], paired with the first row of the
    // adjugate, whose entries lie four apart.
    c.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    return c;
}

} // namespace

// Narrowing can turn a tiny determinant into 0 although Inverse, which tests the double, still
// succeeds: a uniform scale of 1e-20 has determinant 1e-60. A zero here therefore does not prove
// that Inverse will return the zero matrix.
float Matrix4x4::Determinant() const {
    return static_cast<float>(Compute(m).det);
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Cofactors c = Compute(m);
    // Only an exact zero is rejected, because small determinants are normal for small scales:
    // 0.001 on each axis gives about 1e-9 and still inverts to a scale of 1000.
    if (c.det == 0.0 || !std::isfinite(c.det)) {
        return Zero();
    }
    Matrix4x4 r;
    for (size_t i = 0; i < 16; ++i) {
        // For a scale of (2, 4, 5), det is 40 and the first cofactor 20, giving 0.5.
        r.m[i] = static_cast<float>(c.inv[i] / c.det);
    }
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r.Set(column, row, Get(row, column));
        }
    }
    return r;
}

// Compares exactly, so a matrix multiplied by its computed inverse may fail this through rounding;
// Approximately tolerates that.
bool Matrix4x4::IsIdentity() const {
    return *this == Identity();
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    // A zero w has no finite projection, so the factor 0 collapses finite coordinates to zero
    // instead of dividing by zero.
    const float w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * w, r.y * w, r.z * w};
}

// Agrees with MultiplyPoint only while the bottom row is (0, 0, 0, 1), so projection matrices need
// the other method.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {Get(0, 0) * p.x + Get(0, 1) * p.y + Get(0, 2) * p.z + Get(0, 3),
            Get(1, 0) * p.x + Get(1, 1) * p.y + Get(1, 2) * p.z + Get(1, 3),
            Get(2, 0) * p.x + Get(2, 1) * p.y + Get(2, 2) * p.z + Get(2, 3)};
}

// Scale still applies, so a unit direction may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {Get(0, 0) * v.x + Get(0, 1) * v.y + Get(0, 2) * v.z,
            Get(1, 0) * v.x + Get(1, 1) * v.y + Get(1, 2) * v.z,
            Get(2, 0) * v.x + Get(2, 1) * v.y + Get(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Results go into a separate matrix, so assigning the product back to either operand is fine.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.Get(row, k) * b.Get(k, column);
            }
            r.Set(row, column, sum);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row) {
        r[row] = a.Get(row, 0) * v.x + a.Get(row, 1) * v.y + a.Get(row, 2) * v.z + a.Get(row, 3) * v.w;
    }
    return r;
}

// The tolerance is absolute for each entry, and a difference of exactly epsilon passes. Near 1000
// adjacent floats are about 6e-5 apart, so large translations need more than the default.
bool Matrix4x4::Approximately(const Matrix4x4& a, const Matrix4x4& b, float epsilon) {
    for (size_t i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > epsilon) {
            return false;
        }
    }
    return true;
}

} // namespace engine
