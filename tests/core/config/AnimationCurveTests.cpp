/*
 * Pins down what Evaluate returns for a curve built from keyframes: clamped values outside the
 * keys, cubic Hermite blending between them, and a step where a tangent is infinite. The last test
 * covers how the constructor and AddKey keep the keys ordered, with one key per time.
 */
#include "engine/base/AnimationCurve.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, EmptyAndSingleKey) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve single({Keyframe(1.0f, 7.0f)});
    EXPECT_EQ(single.Evaluate(-5.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(1.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 7.0f);
}

TEST(AnimationCurveTest, ClampsOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(4.0f), 20.0f);
    // NaN is neither below nor above any key time; the first key's value is the expected answer.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10.0f);
}

TEST(AnimationCurveTest, HermiteSegments) {
    // Tangents equal to the slope give a straight line.
    AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    // Flat tangents: smoothstep, symmetric around the middle.
    AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With t = 0.25, 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f) + ease.Evaluate(0.75f), 1.0f);
    // Tangents are per unit of time: on a segment of length 2 a tangent of 1 still means slope 1.
    AnimationCurve slope({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 2.0f, 1.0f, 0.0f)});
    EXPECT_FLOAT_EQ(slope.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(slope.Evaluate(0.5f), 0.5f);
    // Overshoot from steep tangents is kept (not clamped between the key values).
    AnimationCurve overshoot({Keyframe(0.0f, 0.0f, 0.0f, 10.0f), Keyframe(1.0f, 0.0f, 10.0f, 0.0f)});
    // The tangent terms give 10 * 0.140625 - 10 * 0.046875 = 0.9375, although both keys hold 0.
    EXPECT_GT(overshoot.Evaluate(0.25f), 0.5f);
    EXPECT_LT(overshoot.Evaluate(0.75f), -0.5f);
}

TEST(AnimationCurveTest, InfiniteTangentSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite out tangent holds the left value 1 until the next key's time is reached.
    AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f, 0.0f, 0.0f)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysAreSortedAndTimesUnique) {
    AnimationCurve curve({Keyframe(2.0f, 2.0f), Keyframe(0.0f, 0.0f), Keyframe(2.0f, 9.0f)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    // Of two keys at the same time the first one given wins, so 9 is dropped.
    EXPECT_EQ(curve.keys()[1].value, 2.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 1.0f), 1);
    // AddKey returns the new key's index, or -1 when the time is taken; the old value 1 then
    // stays, as the last check shows.
    EXPECT_EQ(curve.AddKey(1.0f, 3.0f), -1);
    EXPECT_EQ(curve.AddKey(-1.0f, 3.0f), 0);
    EXPECT_EQ(curve.length(), 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
}

} // namespace
