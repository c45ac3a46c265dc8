/*
 * Pins down the static helpers of AdvancedMethods: guarded callback calls, text-to-value
 * conversion, positional lookup in maps and dropping z from a vector. The conversion tables
 * preload the output with a value that no row expects, so a failed conversion must be seen to
 * overwrite it. Only the throwing-callback test touches shared state, the engine log sink, and it
 * does so through LogCapture, which puts the sink back when it goes out of scope.
 */
#include "core/debug/AdvancedMethods.h"

#include "LogCapture.h"
#include "engine/base/OrderedMap.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

TEST(AdvancedMethods, SafeInvokeCallsOnlyASetAction) {
    int calls = 0;
    std::string seen;
    // Calling an empty std::function directly throws std::bad_function_call. These two must pass
    // without an exception leaving the helper, and they add nothing to the count, which ends at 2
    // for the two set actions.
    AdvancedMethods::SafeInvoke(std::function<void()>());
    AdvancedMethods::SafeInvoke(std::function<void(int, std::string)>(), 1, "x");
    AdvancedMethods::SafeInvoke(std::function<void()>([&] { ++calls; }));
    AdvancedMethods::SafeInvoke(std::function<void(int, const std::string&, double, bool)>(
                                    [&](int a, const std::string& b, double c, bool d) {
                                        ++calls;
                                        // std::to_string takes the bool as an int, so 1.5 > 1.0
                                        // adds "1" and the four arguments together give "3" + "b"
                                        // + "1" + "T".
                                        seen =
                                            std::to_string(a) + b + std::to_string(c > 1.0) + (d ? "T" : "F");
                                    }),
                                3, "b", 1.5, true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, "3b1T");
}

TEST(AdvancedMethods, SafeInvokeLogsAThrowingAction) {
    // The debug switch is off here, yet a line is expected below: reporting a throwing callback
    // does not depend on that switch.
    LogCapture capture(false);
    const std::function<void(int)> throwing = [](int) {
        throw std::runtime_error("callback failed");
    };
    EXPECT_NO_THROW(AdvancedMethods::SafeInvoke(throwing, 1));
    // ASSERT stops the test here, because the next lines index the first element and would read
    // out of range on an empty list.
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, engine::LogLevel::Exception);
    EXPECT_EQ(capture.lines[0].text, "callback failed");
}

TEST(AdvancedMethods, TryConvertIntegers) {
    struct Case {
        const char* input;
        bool ok;
        long long expected;
    };
    // Outer blanks and one leading sign are accepted, and the prefixes 0x, # and &H select
    // hexadecimal, which takes no sign. Hex digits are read as the 32-bit pattern, so 0xFFFFFFFF
    // is -1, while 0x100000000 needs a 33rd bit and fails. Decimal 2147483648 is one past the
    // largest int and fails instead of wrapping.
    const Case cases[] = {
        {"", false, 0},
        {"42", true, 42},
        {" -17 ", true, -17},
        {"+8", true, 8},
        {"4.5", false, 0},
        {"12abc", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"1 2", false, 0},
        {"0x1F", true, 31},
        {"#ff", true, 255},
        {"&H10", true, 16},
        {"0x", false, 0},
        {"0x-1", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648LL},
        {"2147483648", false, 0},
        {"0xFFFFFFFF", true, -1},
        {"0x100000000", false, 0},
        {"1e3", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Failing rows expect 0, so starting from 99 proves that a failure resets the output.
        int value = 99;
        EXPECT_EQ(AdvancedMethods::TryConvert(c.input, value), c.ok);
        EXPECT_EQ(value, c.expected);
    }
    long long wide = 0;
    EXPECT_TRUE(AdvancedMethods::TryConvert("-9223372036854775808", wide));
    EXPECT_EQ(wide, std::numeric_limits<long long>::min());
    // This text fails for an int in the table above but fits here: the range checked is that of
    // the output type.
    EXPECT_TRUE(AdvancedMethods::TryConvert("2147483648", wide));
    EXPECT_EQ(wide, 2147483648LL);
    EXPECT_FALSE(AdvancedMethods::TryConvert("9223372036854775808", wide));
    EXPECT_EQ(wide, 0);
}

TEST(AdvancedMethods, TryConvertFloatingPoint) {
    struct Case {
        const char* input;
        bool ok;
        double expected;
    };
    // The decimal separator is a point, and a suffix, a hex prefix or a bare exponent is rejected.
    // Infinity must be spelled out, so "inf" fails. Out-of-range numbers still succeed: 1e-400
    // becomes 0 and 1e400 becomes infinity.
    const Case cases[] = {
        {"1.5", true, 1.5},
        {" -2.25 ", true, -2.25},
        {"+.5", true, 0.5},
        {"5.", true, 5.0},
        {"1e3", true, 1000.0},
        {"1.5E-2", true, 0.015},
        {"", false, 0.0},
        {"1,5", false, 0.0},
        {"1e", false, 0.0},
        {".", false, 0.0},
        {"0x10", false, 0.0},
        {"1.5f", false, 0.0},
        {"Infinity", true, std::numeric_limits<double>::infinity()},
        {"-infinity", true, -std::numeric_limits<double>::infinity()},
        {"inf", false, 0.0},
        {"1e-400", true, 0.0},
        {"1e400", true, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        double value = 99.0;
        EXPECT_EQ(AdvancedMethods::TryConvert(c.input, value), c.ok);
        // Exact comparison works because each expected literal is the very double that parsing
        // must give, and infinity equals itself.
        EXPECT_EQ(value, c.expected);
    }
    float single = 0.0f;
    EXPECT_TRUE(AdvancedMethods::TryConvert("1.5", single));
    EXPECT_EQ(single, 1.5f);
    // The variable still holds 1.5 from the call before, so the 0 below shows the reset on
    // failure.
    EXPECT_FALSE(AdvancedMethods::TryConvert("1.5.0", single));
    EXPECT_EQ(single, 0.0f);
    EXPECT_TRUE(AdvancedMethods::TryConvert("1e39", single)); // beyond float, within double
    EXPECT_EQ(single, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(AdvancedMethods::TryConvert("NaN", single));
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(single));
}

TEST(AdvancedMethods, TryConvertBoolAndText) {
    bool flag = false;
    EXPECT_TRUE(AdvancedMethods::TryConvert(" true ", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(AdvancedMethods::TryConvert("FALSE", flag));
    EXPECT_FALSE(flag);
    // Set to true first, otherwise the false left by a failed conversion could not be told from
    // the old value.
    flag = true;
    EXPECT_FALSE(AdvancedMethods::TryConvert("1", flag));
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_FALSE(AdvancedMethods::TryConvert("", flag));
    EXPECT_FALSE(flag);

    std::string text = "old";
    // For text output an empty input is a success, unlike for numbers and bool, and outer blanks
    // are kept rather than trimmed.
    EXPECT_TRUE(AdvancedMethods::TryConvert("", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(AdvancedMethods::TryConvert(" any text ", text));
    EXPECT_EQ(text, " any text ");
}

TEST(AdvancedMethods, ElementAtAndIndexOfFollowEnumerationOrder) {
    const std::map<std::string, int> one = {{"only", 7}};
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // pair's template list.
    EXPECT_EQ(AdvancedMethods::ElementAt(one, 0), (std::pair<std::string, int>("only", 7)));
    EXPECT_EQ(AdvancedMethods::IndexOf(one, std::string("missing")), -1);

    // std::map enumerates by key, so the order is 10, 20, 30 whatever the order of this list:
    // position 2 is key 30 and key 20 sits at 1.
    const std::map<int, std::string> several = {{30, "c"}, {10, "a"}, {20, "b"}};
    EXPECT_EQ(AdvancedMethods::ElementAt(several, 2), (std::pair<int, std::string>(30, "c")));
    EXPECT_EQ(AdvancedMethods::IndexOf(several, 20), 1);

    // Keys are inserted as z, a, m and must be enumerated that way; sorted order would put "a" at
    // position 0 instead of 1.
    engine::OrderedMap<std::string, int> ordered;
    ordered.Set("z", 1);
    ordered.Set("a", 2);
    ordered.Set("m", 3);
    EXPECT_EQ(AdvancedMethods::ElementAt(ordered, 0), (std::pair<std::string, int>("z", 1)));
    EXPECT_EQ(AdvancedMethods::ElementAt(ordered, 2), (std::pair<std::string, int>("m", 3)));
    EXPECT_EQ(AdvancedMethods::IndexOf(ordered, std::string("a")), 1);
    EXPECT_EQ(AdvancedMethods::IndexOf(ordered, std::string("b")), -1);

    const std::map<int, std::string> empty;
    EXPECT_EQ(AdvancedMethods::ElementAt(empty, 0), (std::pair<int, std::string>()));
    // Outside the entries: the default pair instead of a fault.
    EXPECT_EQ(AdvancedMethods::ElementAt(several, 3), (std::pair<int, std::string>()));
    EXPECT_EQ(AdvancedMethods::ElementAt(several, -1), (std::pair<int, std::string>()));
}

TEST(AdvancedMethods, ToVector2DropsZ) {
    const engine::Vector2 v = AdvancedMethods::ToVector2(engine::Vector3(1.5f, -2.0f, 9.0f));
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
}
