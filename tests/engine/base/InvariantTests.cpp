/*
 * Pins down the text forms of numbers that Invariant writes and reads, independent of the process
 * locale. Formatting is checked against literal strings and then, for floats, by parsing the text
 * back and comparing bits. Parsing returns an empty result for malformed text, while float and
 * integer parsing treat out-of-range numbers differently.
 */
#include "engine/base/Invariant.h"
#include "engine/base/Random.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

// The text has just enough digits to identify the float. Size alone does not select the exponent
// form: 1e7 and 16777216 both have eight integer digits, but the latter needs all eight and stays
// plain. On the small side 0.0001 is plain and 0.00001 becomes 1E-05.
TEST(Invariant, FormatFloatShortestWithScientificThresholds) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c :
         {Case{1.5f, "1.5"}, Case{0.1f, "0.1"}, Case{-2.0f, "-2"}, Case{0.0f, "0"}, Case{-0.0f, "-0"},
          Case{0.0001f, "0.0001"}, Case{0.00001f, "1E-05"}, Case{1234567.0f, "1234567"}, Case{1e7f, "1E+07"},
          Case{16777216.0f, "16777216"}, Case{123456.7f, "123456.7"}, Case{-60.0f, "-60"},
          Case{1.0f / 3.0f, "0.33333334"}, Case{std::numeric_limits<float>::max(), "3.4028235E+38"},
          Case{std::numeric_limits<float>::denorm_min(), "1E-45"},
          Case{std::numeric_limits<float>::infinity(), "Infinity"},
          Case{-std::numeric_limits<float>::infinity(), "-Infinity"},
          Case{std::numeric_limits<float>::quiet_NaN(), "NaN"}}) {
        EXPECT_EQ(Invariant::FormatFloat(c.value), c.text);
    }
}

// Doubles switch to the exponent form later than floats: 1e14 is still written out, 1e15 is not.
TEST(Invariant, FormatDoubleShortestWithScientificThresholds) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c :
         {Case{0.1, "0.1"}, Case{1.0 / 3.0, "0.3333333333333333"}, Case{1e14, "100000000000000"},
          Case{1e15, "1E+15"}, Case{123456789012345.6, "123456789012345.6"}, Case{1e-7, "1E-07"},
          Case{0.00012, "0.00012"}, Case{-1.25e-10, "-1.25E-10"},
          Case{std::numeric_limits<double>::max(), "1.7976931348623157E+308"}, Case{5e-324, "5E-324"}}) {
        EXPECT_EQ(Invariant::FormatDouble(c.value), c.text);
    }
    EXPECT_EQ(Invariant::FormatFixed(2.345, 1), "2.3");
    EXPECT_EQ(Invariant::FormatFixed(2.0, 3), "2.000");
    // Exact halves round away from zero.
    EXPECT_EQ(Invariant::FormatFixed(0.25, 1), "0.3");
    // 2.5, 0.25 and -0.125 are exact in binary, so they are true ties, and half-to-even rounding
    // would give 2, 0.2 and -0.12 instead.
    EXPECT_EQ(Invariant::FormatFixed(2.5, 0), "3");
    EXPECT_EQ(Invariant::FormatFixed(-0.125, 2), "-0.13");
    EXPECT_EQ(Invariant::FormatFixed(9.995, 2), "9.99"); // 9.995 is below the half in binary
    // Rounding carries through all the nines and adds an integer digit. In the next case the sign
    // survives although every printed digit is 0.
    EXPECT_EQ(Invariant::FormatFixed(99.96, 1), "100.0");
    EXPECT_EQ(Invariant::FormatFixed(-0.001, 2), "-0.00");
    EXPECT_EQ(Invariant::FormatFixed(1e20, 0), "100000000000000000000");
}

// Random bit patterns reach all magnitudes, including denormals, which random values from a range
// would hardly hit. The fixed seed makes a failure repeatable.
TEST(Invariant, FormattedFloatsReadBackExactly) {
    Random random(1234);
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = random.NextUInt();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const auto back = Invariant::ParseFloat(Invariant::FormatFloat(value));
        ASSERT_TRUE(back) << Invariant::FormatFloat(value);
        // Comparing bytes instead of values also catches a lost sign on zero, since -0 == 0.
        ASSERT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << Invariant::FormatFloat(value);
    }
}

// Magnitudes too large for the type parse to infinity and those too small to zero; neither counts
// as a failure. Thousands separators are refused in this default style.
TEST(Invariant, ParseFloatAcceptsOnlyInvariantForms) {
    struct Case {
        const char* text;
        float value;
    };
    for (const Case& c :
         {Case{"1.5", 1.5f}, Case{"  1.5\t\n", 1.5f}, Case{"+1.5", 1.5f}, Case{"-1.5", -1.5f},
          Case{".5", 0.5f}, Case{"5.", 5.0f}, Case{"1e5", 1e5f}, Case{"1E-05", 1e-5f},
          Case{"-2.5e+3", -2500.0f}, Case{"007", 7.0f}, Case{"1e40", std::numeric_limits<float>::infinity()},
          Case{"-1e40", -std::numeric_limits<float>::infinity()}, Case{"1e-50", 0.0f},
          Case{"0.00000000000000000000000000000000000000000000000001", 0.0f},
          Case{"Infinity", std::numeric_limits<float>::infinity()},
          Case{"-infinity", -std::numeric_limits<float>::infinity()}}) {
        const auto parsed = Invariant::ParseFloat(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
    EXPECT_TRUE(std::isnan(*Invariant::ParseFloat("NaN")));
    // -0 compares equal to 0, so the sign has to be tested by itself.
    EXPECT_TRUE(std::signbit(*Invariant::ParseFloat("-0")));
    // The last literal is split because a hex escape takes in every hex digit that follows, and
    // the 1 would otherwise become part of \xA0.
    for (const char* bad : {"", "   ", "1,5", "1.5.3", "1e", "e5", "- 1", "--1", "+-1", "1 5", "inf",
                            "nan(1)", "0x10", "1.5f", ".", "+", "1,000",
                            "\xC2\xA0"
                            "1"}) {
        EXPECT_FALSE(Invariant::ParseFloat(bad)) << bad;
        EXPECT_FALSE(Invariant::ParseDouble(bad)) << bad;
    }
    EXPECT_EQ(Invariant::ParseDouble("0.1"), 0.1);
    EXPECT_EQ(Invariant::ParseDouble("1e309"), std::numeric_limits<double>::infinity());
}

// Commas are skipped without checking for groups of three, so "1,5" reads as 15. They need a digit
// before them and may not follow the decimal point. Parentheses negate, and only one sign is
// allowed.
TEST(Invariant, AnyStyleTakesThousandsSeparatorsParenthesesAndTrailingSign) {
    EXPECT_EQ(Invariant::ParseFloat("1,234.5", NumberStyle::Any), 1234.5f);
    EXPECT_EQ(Invariant::ParseFloat(" 1,5 ", NumberStyle::Any), 15.0f);
    EXPECT_EQ(Invariant::ParseFloat("(2)", NumberStyle::Any), -2.0f);
    EXPECT_EQ(Invariant::ParseFloat("3-", NumberStyle::Any), -3.0f);
    EXPECT_FALSE(Invariant::ParseFloat("-3-", NumberStyle::Any));
    EXPECT_FALSE(Invariant::ParseFloat(",5", NumberStyle::Any));
    EXPECT_FALSE(Invariant::ParseFloat("1.2,5", NumberStyle::Any));
    EXPECT_EQ(Invariant::ParseFloat("12", NumberStyle::Integer), 12.0f);
    EXPECT_FALSE(Invariant::ParseFloat("1.5", NumberStyle::Integer));
    EXPECT_FALSE(Invariant::ParseFloat("1e3", NumberStyle::Integer));
}

// Integers one past either bound fail, unlike floats, which become infinite. The lowest value
// needs care because its magnitude, 2147483648, does not fit in a positive int.
TEST(Invariant, ParseIntBoundsAndForms) {
    EXPECT_EQ(Invariant::ParseInt("42"), 42);
    EXPECT_EQ(Invariant::ParseInt(" -42 "), -42);
    EXPECT_EQ(Invariant::ParseInt("+7"), 7);
    EXPECT_EQ(Invariant::ParseInt("007"), 7);
    EXPECT_EQ(Invariant::ParseInt("2147483647"), 2147483647);
    EXPECT_EQ(Invariant::ParseInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(Invariant::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Invariant::ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    for (const char* bad : {"2147483648", "-2147483649", "99999999999999999999", "1.0", "", " ", "+-1", "-+1",
                            "1e3", "0x1F", "1 2", "-", "12a"}) {
        EXPECT_FALSE(Invariant::ParseInt(bad)) << bad;
    }
    EXPECT_FALSE(Invariant::ParseInt64("9223372036854775808"));
}

TEST(Invariant, IgnoresTheProcessLocale) {
    // A comma-decimal locale must change nothing; skip when none is installed.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because a later setlocale call may overwrite the returned buffer. The
    // locale belongs to the whole process and is put back at the end; a failed setlocale changes
    // nothing, so the skip needs no restore.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no comma-decimal locale installed";
    }
    EXPECT_EQ(Invariant::FormatFloat(1.5f), "1.5");
    EXPECT_EQ(Invariant::ParseFloat("1.5"), 1.5f);
    EXPECT_FALSE(Invariant::ParseFloat("1,5"));
    std::setlocale(LC_ALL, saved.c_str());
}
