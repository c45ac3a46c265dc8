/*
 * Checks two layers: CompositeFormat, which fills the numbered items of a format text, and
 * FormatArgument, which turns a single value into text. The number tables call
 * FormatArgument::ToString directly, and the closing lines of the last test send format strings
 * through both layers. A malformed format makes TryFormat return an empty optional, while Format
 * returns the format text unchanged.
 */
#include "core/debug/CompositeFormat.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Offers only a stream operator, while WithToString offers only a method, so each shows one way
// for a type to supply its text.
struct Streamable {
    int id = 0;
};
std::ostream& operator<<(std::ostream& out, const Streamable& value) {
    return out << "Streamable#" << value.id;
}

struct WithToString {
    std::string ToString() const { return "custom text"; }
};

} // namespace

TEST(CompositeFormat, ReplacesItemsWithAlignmentAndEscapes) {
    EXPECT_EQ(CompositeFormat::Format("{0}\r\n{1}", "a/b.save", "broken"), "a/b.save\r\nbroken");
    EXPECT_EQ(CompositeFormat::Format("{1} before {0}, {1} again", 1, "two"), "two before 1, two again");
    // A positive width pads on the left and a negative one on the right. Width 2 is already filled
    // by "ab", so nothing is added.
    EXPECT_EQ(CompositeFormat::Format("[{0,5}][{0,-5}][{0, 2}]", "ab"), "[   ab][ab   ][ab]");
    // In "{0}}}" the first brace closes the item and the remaining pair yields one literal brace,
    // giving "7}".
    EXPECT_EQ(CompositeFormat::Format("{{0}} is {0}}}", 7), "{0} is 7}");
    EXPECT_EQ(CompositeFormat::Format("no items"), "no items");
    // Alignment counts characters, not UTF-8 bytes.
    EXPECT_EQ(CompositeFormat::Format("[{0,4}]", "\xC3\xA9t\xC3\xA9"), "[ \xC3\xA9t\xC3\xA9]");
}

TEST(CompositeFormat, MalformedFormatsFailAndFormatKeepsTheText) {
    // With a single argument, index 0 is the only valid one, so "{1}" fails as well.
    const FormatArgument one[] = {FormatArgument(1)};
    for (const char* format :
         {"{", "}", "{0", "{1}", "{a}", "{ 0}", "{0,}", "{0:F2", "x { 0 }", "{-1}", "{0:{}", "{0,-}"}) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(CompositeFormat::TryFormat(format, one).has_value());
        EXPECT_EQ(CompositeFormat::Format(format, one), format);
    }
    // A blank after the index is accepted, although the one before it in "{ 0}" is not.
    EXPECT_EQ(CompositeFormat::TryFormat("{0 }", one), "1");
}

TEST(CompositeFormat, ArgumentsTakeTheirDefaultText) {
    // A null char pointer gives empty text just as nullptr does, so the result ends in the two
    // blanks that separate the last items.
    const char* nullText = nullptr;
    EXPECT_EQ(CompositeFormat::Format("{0} {1} {2} {3}", true, false, nullptr, nullText), "True False  ");
    EXPECT_EQ(CompositeFormat::Format("{0}|{1}|{2}", 'x', std::string("s"), std::string_view("v")), "x|s|v");
    EXPECT_EQ(CompositeFormat::Format("{0} {1}", Streamable{3}, WithToString{}), "Streamable#3 custom text");
    EXPECT_EQ(CompositeFormat::Format("{0} {1}", std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::uint64_t>::max()),
              "-9223372036854775808 18446744073709551615");
}

TEST(FormatArgument, FloatingPointDefaultTextIsShortestInvariant) {
    struct Case {
        FormatArgument value;
        const char* expected;
    };
    // The shortest digits depend on the type: 0.1f gives "0.1", not the longer digits of its value
    // widened to double. Exponents start at 1e15 for double but at 1e7 for float, and for small
    // values 0.0001 is still plain while 0.00001 is not.
    const Case cases[] = {
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {0.1, "0.1"},
        {100.0, "100"},
        {-2.25, "-2.25"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.25e20, "1.25E+20"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.expected);
    }
}

TEST(FormatArgument, NumericFormatStrings) {
    struct Case {
        FormatArgument value;
        const char* format;
        const char* expected;
    };
    // Halves round away from zero, so 2.5 gives 3 and 0.125 gives 0.13, and a result that rounds
    // to zero loses its minus sign. D3 counts digits without the sign, hence "-005". Negative hex
    // is as wide as the type: eight digits for an int, four for an int16.
    const Case cases[] = {
        {3.14159, "F2", "3.14"},
        {2.5f, "F0", "3"},
        {0.125, "F2", "0.13"},
        {9.995, "F2", "10.00"},
        {3.5, "f", "3.50"},
        {-0.001, "F2", "0.00"},
        {7, "F1", "7.0"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234, "N0", "-1,234"},
        {5, "D3", "005"},
        {-5, "D3", "-005"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {static_cast<std::int16_t>(-1), "X", "FFFF"},
        {5, "00", "05"},
        {125, "00", "125"},
        {3.0, "00", "03"},
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {1234567, "#,##0", "1,234,567"},
        {2.345, "0.00", "2.35"},
        // Format strings that do not apply give the plain text.
        {1.5, "D2", "1.5"},
        {1.5, "X", "1.5"},
        {42, "Q", "42"},
        {42, "yyyy", "42"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
        {"text", "F2", "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " of " + c.value.ToString());
        EXPECT_EQ(c.value.ToString(c.format), c.expected);
    }
    EXPECT_EQ(CompositeFormat::Format("{0:00}:{1:00}", 1, 7), "01:07");
    // "2.000" has five characters, so width 8 puts three blanks before it.
    EXPECT_EQ(CompositeFormat::Format("[{0,8:F3}]", 2.0), "[   2.000]");
}
