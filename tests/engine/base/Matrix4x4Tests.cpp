/*
 * Builds matrices from known parts and compares products, inverses and mapped points with results
 * worked out by hand. Inverses are judged by multiplying back to the identity within a tolerance,
 * because float rounding rules out exact equality. The singular case compares exactly.
 */
#include "engine/base/Matrix4x4.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Matrix4x4, InverseOfTrsUndoesIt) {
    const Matrix4x4 trs = Matrix4x4::TRS({3, -2, 7}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3});
    const Matrix4x4 inverse = trs.Inverse();
    EXPECT_TRUE(Matrix4x4::Approximately(trs * inverse, Matrix4x4::Identity(), 1e-5f));
    EXPECT_TRUE(Matrix4x4::Approximately(inverse * trs, Matrix4x4::Identity(), 1e-5f));
    const Vector3 p{1, 2, 3};
    EXPECT_TRUE(Vector3::Approximately(inverse.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f));
    // The determinant is the product of the scale factors, 2 * 0.5 * 3 = 3; rotation and
    // translation leave it unchanged.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-4f);
}

TEST(Matrix4x4, InverseOfGeneralProjectiveMatrix) {
    Matrix4x4 m;
    // Read by rows or by columns, the last row is not 0, 0, 0, 1, so an inverse that assumes an
    // affine matrix fails here.
    const float values[16] = {2, 0, 1, 0, 1, 3, 0, 2, 0, 1, 4, 1, 1, 0, 2, 5};
    for (size_t i = 0; i < 16; ++i) {
        m.m[i] = values[i];
    }
    EXPECT_TRUE(Matrix4x4::Approximately(m * m.Inverse(), Matrix4x4::Identity(), 1e-5f));
    // The inverse's inverse is the matrix again.
    EXPECT_TRUE(Matrix4x4::Approximately(m.Inverse().Inverse(), m, 1e-4f));
}

TEST(Matrix4x4, SingularMatrixHasZeroInverse) {
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Matrix4x4 trs = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 0, 90), {2, 1, 1});
    // (1,0,0) scaled to (2,0,0), rotated to (0,2,0), moved to (10,2,0).
    EXPECT_TRUE(Vector3::Approximately(trs.MultiplyPoint(Vector3{1, 0, 0}), {10, 2, 0}, 1e-5f));
    // A vector is a direction, so the translation by 10 is left out.
    EXPECT_TRUE(Vector3::Approximately(trs.MultiplyVector(Vector3{1, 0, 0}), {0, 2, 0}, 1e-5f));
    EXPECT_TRUE(Vector3::Approximately(trs.GetPosition(), {10, 0, 0}));
    const Matrix4x4 composed = Matrix4x4::Translate({10, 0, 0}) *
                               Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90)) * Matrix4x4::Scale({2, 1, 1});
    EXPECT_TRUE(Matrix4x4::Approximately(trs, composed));
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheUnitCube) {
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 100);
    // The view looks down negative z: the near distance 0.5 lies at z = -0.5 and maps to -1.
    EXPECT_TRUE(Vector3::Approximately(ortho.MultiplyPoint({4, 3, -0.5f}), {1, 1, -1}, 1e-5f));
    EXPECT_TRUE(Vector3::Approximately(ortho.MultiplyPoint({-4, -3, -100}), {-1, -1, 1}, 1e-5f));
}
