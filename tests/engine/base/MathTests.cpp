/*
 * Fixes the numeric conventions of the vector, scalar, quaternion, rectangle and box types:
 * tolerances, clamping, rounding, axis directions and edge rules. Results with rounding error go
 * through the Near helper or a float comparison with tolerance, while exact results use
 * ExactlyEquals or plain equality. Rotation tests compare the effect on vectors where different
 * numbers can describe the same rotation.
 */
#include "engine/base/Bounds.h"
#include "engine/base/Mathf.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/base/Vector4.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float epsilon = 1e-4f) {
    // Returning an AssertionResult lets EXPECT_TRUE print both vectors on failure, where a bool
    // would print only false.
    if (Vector3::Approximately(actual, expected, epsilon)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

} // namespace

// A difference of 1e-6 counts as equal under ==, a difference of 1e-4 does not. Code that must
// detect every change needs ExactlyEquals.
TEST(Vector, EqualityIsApproximateButExactlyEqualsIsNot) {
    const Vector3 a{1.0f, 2.0f, 3.0f};
    const Vector3 b{1.0f + 1e-6f, 2.0f, 3.0f};
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(Vector3::ExactlyEquals(a, b));
    EXPECT_FALSE(a == (Vector3{1.0001f, 2.0f, 3.0f}));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.01f));
}

TEST(Vector, MixedDimensionsWidenAndNarrowExplicitly) {
    const Vector3 widened = Vector2{1.0f, 2.0f};
    EXPECT_TRUE(Vector3::ExactlyEquals(widened, {1.0f, 2.0f, 0.0f}));
    // Vector2 + Vector3 widens to Vector3 instead of silently dropping z.
    const Vector3 sum = Vector2{1.0f, 1.0f} + Vector3{0.0f, 0.0f, 5.0f};
    EXPECT_TRUE(Vector3::ExactlyEquals(sum, {1.0f, 1.0f, 5.0f}));
    EXPECT_TRUE(Vector2::ExactlyEquals(Vector2(Vector3{3.0f, 4.0f, 5.0f}), {3.0f, 4.0f}));
    EXPECT_TRUE(Vector4::ExactlyEquals(Vector4(Vector3{1, 2, 3}), {1, 2, 3, 0}));
}

// Lerp limits its factor to 1, so a factor of 2 ends at 10 while LerpUnclamped goes on to 20.
// MoveTowards stops at the target when the step is longer than the distance. Zero vectors give a
// zero vector or a zero angle, not NaN.
TEST(Vector, NormalizeLerpMoveTowardsAndDegenerateInputs) {
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::Zero().Normalized(), Vector3::Zero()));
    EXPECT_FLOAT_EQ((Vector3{3.0f, 4.0f, 0.0f}).Normalized().Magnitude(), 1.0f);
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), {10, 0, 0}));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.0f), {20, 0, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), {1, 0, 0}));
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({0, 0, 0}, {0, 1, 0}), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()));
}

// SmoothDamp keeps its state in the velocity argument, so the same variable must be passed on
// every step. The first loop simulates 10 seconds with a smoothing time of 0.3, ample to settle,
// and overshoot is checked at each step, not just at the end.
TEST(Vector, SmoothDampReachesTargetWithoutOvershoot) {
    Vector3 velocity;
    Vector3 position;
    const Vector3 target{10.0f, 0.0f, 0.0f};
    for (int i = 0; i < 600; ++i) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(position.x, target.x);
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    float speed = 0.0f;
    float value = 0.0f;
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, -5.0f, speed, 0.2f, 1.0f / 30.0f);
        ASSERT_GE(value, -5.0f);
    }
    EXPECT_NEAR(value, -5.0f, 1e-3f);
}

// Repeat maps into a range that excludes the length: -1 over 3 gives 2, and 3 gives 0. LerpAngle
// takes the short way from 350 to 10 and returns 360 without wrapping it to 0. Round sends halves
// to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
TEST(Mathf, WrappingAndRounding) {
    struct Case {
        float value;
        float expected;
    };
    for (const Case c :
         {Case{Mathf::Repeat(-1.0f, 3.0f), 2.0f}, Case{Mathf::Repeat(7.0f, 3.0f), 1.0f},
          Case{Mathf::Repeat(3.0f, 3.0f), 0.0f}, Case{Mathf::PingPong(4.0f, 3.0f), 2.0f},
          Case{Mathf::PingPong(1.0f, 3.0f), 1.0f}, Case{Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
          Case{Mathf::DeltaAngle(10.0f, 350.0f), -20.0f}, Case{Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
          Case{Mathf::Round(2.5f), 2.0f}, Case{Mathf::Round(3.5f), 4.0f}, Case{Mathf::Round(-2.5f), -2.0f},
          Case{Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f},
          Case{Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f}, Case{Mathf::Sign(0.0f), 1.0f},
          Case{Mathf::MoveTowards(0.0f, -10.0f, 4.0f), -4.0f}}) {
        EXPECT_FLOAT_EQ(c.value, c.expected);
    }
    EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    // A length of zero yields 0 instead of a division by zero.
    EXPECT_EQ(Mathf::Repeat(1.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(129), 256);
    // 100 is 28 away from 128 and 36 from 64; 90 is 26 away from 64 and 38 from 128.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(100), 128);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(90), 64);
}

// The tolerance grows with the operands: 0.5 is accepted at a million, 0.0001 is refused at 1.
// Next to zero it nearly vanishes, so even 1e-30 differs from 0.
TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
    // In a quaternion product the rightmost factor acts first, so this turns 50 degrees about
    // Forward, then 40 about Right, then 30 about Up. Euler takes the same angles in x, y, z
    // order.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) *
                                Quaternion::AngleAxis(40, Vector3::Right()) *
                                Quaternion::AngleAxis(50, Vector3::Forward());
    EXPECT_TRUE(Quaternion::Euler(40, 30, 50) == composed);
    const Vector3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(Near(Quaternion::Euler(40, 30, 50) * v, composed * v));
}

// Angles come back in the 0 to 360 range, so -10 returns as 350 and 370 as 10.
TEST(Quaternion, EulerAnglesRoundTripInto0To360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    for (const Case& c :
         {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, 0, 0}, {350, 0, 0}}, Case{{0, -90, 0}, {0, 270, 0}},
          Case{{0, 0, 370}, {0, 0, 10}}, Case{{89, 45, 0}, {89, 45, 0}},
          Case{{300, 200, 100}, {300, 200, 100}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        const Vector3 euler = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_TRUE(Near(euler, c.out, 1e-2f)) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_TRUE(Quaternion::Euler(euler) == Quaternion::Euler(c.in));
    }
    // Gimbal lock: the angles differ but must describe the same rotation.
    for (const Vector3 in : {Vector3{90, 30, 20}, Vector3{-90, 10, 70}}) {
        // With x at 90 or -90 degrees, the y and z turns act about the same line, and many pairs
        // of angles give one rotation. Rotating a probe vector compares the rotations themselves.
        const Vector3 euler = Quaternion::Euler(in).EulerAngles();
        const Vector3 probe{0.2f, 0.5f, 0.9f};
        EXPECT_TRUE(Near(Quaternion::Euler(euler) * probe, Quaternion::Euler(in) * probe, 1e-3f));
    }
}

TEST(Quaternion, AngleAxisInverseSlerpAndLookRotation) {
    const Quaternion q = Quaternion::AngleAxis(90, {0, 0, 5}); // axis need not be unit
    EXPECT_TRUE(Near(q * Vector3::Right(), Vector3::Up()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}));
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::Zero()) == Quaternion::Identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 90.0f, 1e-3f);
    const Quaternion half = Quaternion::Slerp(Quaternion::Identity(), q, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), half), 45.0f, 1e-3f);
    // Slerp takes the short way even when the quaternions have opposite signs.
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Identity(), Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f)),
        45.0f, 1e-3f);
    // The list includes the half turn (0, 0, -1) and (0, 1, 0), which is parallel to Vector3::Up()
    // and so leaves no sideways axis to derive from a cross product of the two.
    for (const Vector3 forward : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{0, 1, 0}, Vector3{1, 2, 3}}) {
        EXPECT_TRUE(Near(Quaternion::LookRotation(forward) * Vector3::Forward(), forward.Normalized()));
    }
    // Opposite vectors have a zero cross product, so the axis must be chosen some other way. Any
    // perpendicular axis is right, hence only the rotated vector is checked.
    EXPECT_TRUE(Near(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0}, {-1, 0, 0}));
}

// The left and top-of-range edges differ in treatment: x = 0 is inside, x = 10 is outside, so
// adjoining rectangles never share a point. A negative width contains nothing here. SetXMin holds
// the far edge at 10, which shrinks the width to 6.
TEST(Rect, ContainsIsHalfOpenAndOverlapsExcludesTouching) {
    const Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({2, 5}));
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    EXPECT_FALSE((Rect{0, 0, -4, 4}).Contains({-1, 1}));
    Rect moved = r;
    moved.SetXMin(4);
    EXPECT_EQ(moved, (Rect{4, 0, 6, 5}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
    // The point is divided by the size and limited to 1: 5 / 10 = 0.5, while 10 / 5 = 2 becomes 1.
    EXPECT_TRUE(Vector2::ExactlyEquals(Rect::PointToNormalized(r, {5, 10}), {0.5f, 1.0f}));
}

// The constructor takes the center and the full size, so size 2 spans -1 to 1. Unlike Rect, the
// faces belong to the box: a point at 1 is contained, and boxes touching at x = 3 intersect.
// Encapsulating x = 3 moves the center to 1.
TEST(Bounds, EncapsulateContainsIntersects) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
    EXPECT_TRUE(Near(b.max(), {3, 1, 1}));
    EXPECT_TRUE(Near(b.center, {1, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({4.5f, 0, 0}, {2, 2, 2})));
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_TRUE(Near(b.max(), {3, 5.5f, 1}));
    // The nearest face is at x = 3, so the distance is 2 and its square 4.
    EXPECT_FLOAT_EQ(b.SqrDistance({5, 0, 0}), 4.0f);
}
