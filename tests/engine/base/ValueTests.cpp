/*
 * Pins down the numeric edges of colours and random numbers: rounding, clamping, bounds and
 * repeatability. Colours are converted there and back or compared with hand-computed bytes. The
 * random tests use fixed seeds, apart from the final check on clock seeds.
 */
#include "engine/base/Color.h"
#include "engine/base/Color32.h"
#include "engine/base/Random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace engine;

TEST(Color32, FromColorClampsAndRounds) {
    // 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, 0.0f, 1.0f)), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.2f, 0.998f)), Color32(255, 0, 51, 254));
    // NaN becomes 0, while the infinities clamp to the ends of the range.
    EXPECT_EQ(Color32(Color(std::nanf(""), INFINITY, -INFINITY, 1.0f)), Color32(0, 255, 0, 255));
    const Color back = Color32(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(back.g, 20.0f / 255.0f);
    // Interpolation drops the fraction, so 127.5 gives 127 here, unlike the conversion from Color
    // above.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 100, 10}, 0.5f), Color32(127, 127, 50, 5));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 7.0f), Color32(255, 255, 255, 255));
}

TEST(Color, LerpHsvAndApproximateEquality) {
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), -3.0f) == Color::Black());
    for (const Color c :
         {Color(0.2f, 0.4f, 0.8f), Color(1, 0, 0), Color(0.5f, 0.5f, 0.5f), Color(0.9f, 0.1f, 0.6f)}) {
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(c, h, s, v);
        // Equality between colours is approximate, which absorbs the rounding of the round trip; a
        // difference of 0.01 in one channel still counts, as the last check shows.
        EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c);
    }
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f).Linear().Gamma() == Color(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(Color(0.5f, 0.5f, 0.5f) == Color(0.5f, 0.5f, 0.51f));
}

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    std::vector<uint32_t> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differs = differs || x != c.NextUInt();
        first.push_back(x);
    }
    EXPECT_TRUE(differs);
    // Reseeding must restart the sequence from its first number.
    a.InitState(42);
    for (const uint32_t x : first) {
        EXPECT_EQ(a.NextUInt(), x);
    }
    EXPECT_EQ(a.Seed(), 42u);
    Random zero(0);
    EXPECT_NE(zero.NextUInt() | zero.NextUInt(), 0u); // an all-zero state would be stuck at 0
    Random::Default().InitState(7);
    const int drawn = Random::Default().Range(0, 1000);
    Random::Default().InitState(7);
    EXPECT_EQ(Random::Default().Range(0, 1000), drawn);
}

TEST(Random, RangesStayInBoundsAndCoverThem) {
    Random random(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    // The upper bound is excluded, so the values are -3 to 3, seven in all.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(random.Range(5, 2), 5);
    // The width of this range does not fit in an int, so computing it in signed arithmetic would
    // overflow.
    const int wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
    for (int i = 0; i < 2000; ++i) {
        const float value = random.Range(0.1f, 0.3f);
        ASSERT_GE(value, 0.1f);
        ASSERT_LE(value, 0.3f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        // Float ranges accept reversed bounds and, unlike integer ranges, may return either end.
        const float reversed = random.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    Random a;
    Random b;
    EXPECT_NE(a.Seed(), b.Seed()); // clock seeds differ even when taken at once
}
