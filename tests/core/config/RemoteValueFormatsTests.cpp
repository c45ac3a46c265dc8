/*
 * Feeds literal strings to the parsers and finders of RemoteValueFormats and compares the results
 * with expected values. The number and time tests are tables in which an empty optional means the
 * text must be refused. The finder tests check the order and content of the matches picked out of
 * longer text.
 */
#include "core/config/RemoteValueFormats.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace RemoteValueFormats;

TEST(RemoteValueFormatsTest, Integers) {
    struct Case {
        const char* text;
        std::optional<int> plain;     // ParseInteger
        std::optional<int> converter; // ParseConverterInteger
    };
    // The two parsers differ in the hexadecimal rows, where the prefixes #, 0x and &h are accepted
    // by the converter alone. Hex digits fill 32 bits, so 0xFFFFFFFF reads as -1, while nine
    // digits are refused. The lowest int is written as -2147483647 - 1 because 2147483648 does not
    // fit an int.
    const Case cases[] = {
        {"42", 42, 42},
        {" -7 ", -7, -7},
        {"+3", 3, 3},
        {"\t12\n", 12, 12},
        {"", {}, {}},
        {"   ", {}, {}},
        {"1.0", {}, {}},
        {"1,000", {}, {}},
        {"12a", {}, {}},
        {"- 1", {}, {}},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"2147483648", {}, {}},
        {"#1F", {}, 31},
        {"0x10", {}, 16},
        {"&hff", {}, 255},
        {"0xFFFFFFFF", {}, -1},
        {"0x", {}, {}},
        {"#", {}, {}},
        {"0x123456789", {}, {}},
    };
    for (const Case& c : cases) {
        // The text is printed in quotes so that a failing row can be told apart even when it is
        // blank.
        EXPECT_EQ(ParseInteger(c.text), c.plain) << '"' << c.text << '"';
        EXPECT_EQ(ParseConverterInteger(c.text), c.converter) << '"' << c.text << '"';
    }
}

TEST(RemoteValueFormatsTest, Decimals) {
    struct Case {
        const char* text;
        std::optional<float> decimal; // ParseDecimal: "." only, no group separators
        std::optional<float> any;     // ParseAnyNumber: "," groups, trailing sign, parentheses
    };
    // ParseAnyNumber drops a comma as a group separator wherever it follows a digit here, so "1,5"
    // is 15 and not 1.5. 1e40 is beyond the range of float and gives no value.
    const Case cases[] = {
        {"1.5", 1.5f, 1.5f}, {" 0.25 ", 0.25f, 0.25f}, {"-2", -2.0f, -2.0f},     {"1e2", 100.0f, 100.0f},
        {".5", 0.5f, 0.5f},  {"1,5", {}, 15.0f},       {"1,000.5", {}, 1000.5f}, {"5-", {}, -5.0f},
        {"(5)", {}, -5.0f},  {",5", {}, {}},           {"1.5.0", {}, {}},        {"", {}, {}},
        {"abc", {}, {}},     {"NaN", {}, {}},          {"Infinity", {}, {}},     {"1e40", {}, {}},
    };
    for (const Case& c : cases) {
        // Exact comparison works because the expected values, such as 0.25 and 1000.5, have exact
        // float forms.
        EXPECT_EQ(ParseDecimal(c.text), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(ParseAnyNumber(c.text), c.any) << '"' << c.text << '"';
    }
}

std::vector<std::string> Pairs(const std::string& text) {
    std::vector<std::string> out;
    for (const ItemPair& pair : FindItemPairs(text)) {
        out.push_back(std::string(pair.item) + ":" + std::string(pair.count));
    }
    return out;
}

TEST(RemoteValueFormatsTest, ItemPairsAreFoundWithAnySeparator) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Pairs("1-5 3-2 1-9"), (V{"1:5", "3:2", "1:9"}));
    EXPECT_EQ(Pairs("1-3,2-1"), (V{"1:3", "2:1"}));
    EXPECT_EQ(Pairs("1-30;3-60;3-90"), (V{"1:30", "3:60", "3:90"}));
    // Letters around the digits are skipped, and the count stays text, so "04" keeps its zero.
    EXPECT_EQ(Pairs("a1-2b|x300-04"), (V{"1:2", "300:04"}));
    // Matches do not overlap: "1-2-3" holds one pair, the rest "-3" starts no match.
    EXPECT_EQ(Pairs("1-2-3"), (V{"1:2"}));
    // Spaces around the hyphen break the pair.
    EXPECT_EQ(Pairs("12 - 3"), V{});
    EXPECT_EQ(Pairs(""), V{});
    EXPECT_EQ(Pairs("no pairs here"), V{});
}

TEST(RemoteValueFormatsTest, TimeOfDay) {
    struct Case {
        const char* text;
        std::optional<int> minutes;
    };
    // Minutes are hours * 60 + minutes without a range check on the minutes: "7:90" is 420 + 90 =
    // 510. At most two digits count on either side, so "123:45" matches from "23:45" (1425) and
    // "9:055" reads as 9:05 (545).
    const Case cases[] = {
        {"19:05", 1145},  {"9:05", 545},  {"0:0", 0}, {"24:00", 1440}, {"7:90", 510}, {"at 8:30", 510},
        {"123:45", 1425}, {"9:055", 545}, {"", {}},   {"9:", {}},      {":30", {}},   {"9.30", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindTimeOfDay(c.text), c.minutes) << '"' << c.text << '"';
    }
}

TEST(RemoteValueFormatsTest, TimedWeights) {
    auto entries = FindTimedWeights("0:30-1;1:00-3 2:15-0, 9:5-10");
    // Fatal on a mismatch, since the lines below index four entries.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].minutes, 30);
    EXPECT_EQ(entries[0].weight, "1");
    EXPECT_EQ(entries[1].minutes, 60);
    EXPECT_EQ(entries[1].weight, "3");
    EXPECT_EQ(entries[2].minutes, 135);
    EXPECT_EQ(entries[2].weight, "0");
    EXPECT_EQ(entries[3].minutes, 545);
    EXPECT_EQ(entries[3].weight, "10");
    // A time without a weight, or minutes of three digits, is no entry.
    EXPECT_TRUE(FindTimedWeights("0:30 1:234-5 1:00-").empty());
}

} // namespace
