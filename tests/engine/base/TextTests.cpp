/*
 * Feeds byte strings to the UTF-8 functions and colour texts to the HTML colour parser, and
 * compares the results with fixed tables. Malformed UTF-8 still decodes, with replacement
 * characters for the broken parts, while a malformed colour gives an empty result. The tables
 * print the failing input, so a broken row can be found from the message.
 */
#include "engine/base/HtmlColor.h"
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

TEST(Utf8, DecodesValidSequencesOfEveryLength) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // a é € 😀
    EXPECT_EQ(Utf8::Decode(text), (std::u32string{U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}));
    EXPECT_TRUE(Utf8::IsValid(text));
    EXPECT_EQ(Utf8::Length(text), 4u);
    // The first three characters take one UTF-16 unit each and the emoji takes a surrogate pair: 1
    // + 1 + 1 + 2 = 5.
    EXPECT_EQ(Utf8::Utf16Length(text), 5u);
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    // Start and count are in code points, not bytes: from index 1, two characters cover five
    // bytes.
    EXPECT_EQ(Utf8::Substring(text, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Utf8::Substring(text, 3), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8::Substring(text, 10, 2), "");
    EXPECT_EQ(Utf8::Substring(text, 2, 100), "\xE2\x82\xAC\xF0\x9F\x98\x80");
    // A real U+FFFD in the text is valid.
    EXPECT_TRUE(Utf8::IsValid("\xEF\xBF\xBD"));
    EXPECT_TRUE(Utf8::IsValid(""));
    // The explicit length keeps the embedded zero; building the string from the bare literal would
    // stop after the a.
    EXPECT_EQ(Utf8::Decode(std::string("a\0b", 3)), (std::u32string{U'a', U'\0', U'b'}));
}

TEST(Utf8, InvalidSequencesBecomeOneReplacementPerMaximalSubpart) {
    constexpr char32_t R = Utf8::Replacement;
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    // Some literals are split in two because a hex escape takes in every hex digit that follows,
    // so an A right after 82 would become part of it.
    for (const Case& c : {
             Case{"\x80", {R}},                      // stray continuation
             Case{"\xBF\x80", {R, R}},               // two of them
             Case{"\xC0\xAF", {R, R}},               // overlong '/' (C0 never valid)
             Case{"\xC1\xBF", {R, R}},               // overlong
             Case{"\xE0\x80\xAF", {R, R, R}},        // overlong three-byte: E0 needs A0..BF next
             Case{"\xED\xA0\x80", {R, R, R}},        // encoded surrogate U+D800
             Case{"\xF4\x90\x80\x80", {R, R, R, R}}, // above U+10FFFF
             Case{"\xF5\x80", {R, R}},               // lead byte never valid
             Case{"\xFF", {R}},
             Case{"\xE2\x82", {R}}, // truncated at the end: one for the prefix
             Case{"\xE2\x82"
                  "A",
                  {R, U'A'}}, // the breaking byte starts again
             Case{"\xF0\x9F\x98"
                  "x",
                  {R, U'x'}},
             Case{"\xF0\x9F\xC3\xA9", {R, U'\u00E9'}}, // broken by a valid lead byte
             Case{"a\xC3", {U'a', R}},
         }) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.bytes;
        EXPECT_FALSE(Utf8::IsValid(c.bytes)) << c.bytes;
        // Length must count replacements just as Decode produces them, or indices into the decoded
        // text would not match.
        EXPECT_EQ(Utf8::Length(c.bytes), c.expected.size());
        EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(c.bytes)));
    }
    // Encoding refuses what cannot be UTF-8.
    EXPECT_EQ(Utf8::Encode(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(HtmlColor, ParsesHexFormsAndNames) {
    struct Case {
        const char* text;
        Color32 color;
    };
    // Short forms double each digit: F80 reads as FF, 88, 00, which is 255, 136, 0. Alpha is 255
    // unless given, and names ignore case.
    for (const Case& c : {Case{"#FF8000", {255, 128, 0, 255}}, Case{"#ff800080", {255, 128, 0, 128}},
                          Case{"#F80", {255, 136, 0, 255}}, Case{"#F808", {255, 136, 0, 136}},
                          Case{"#000000", {0, 0, 0, 255}}, Case{"red", {255, 0, 0, 255}},
                          Case{"Grey", {128, 128, 128, 255}}, Case{"lightblue", {173, 216, 230, 255}}}) {
        const auto parsed = HtmlColor::TryParse32(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.color) << c.text;
    }
    // Wrong digit counts, a missing hash, surrounding spaces and a sign among the digits are all
    // refused.
    for (const char* bad : {"", "#", "FF8000", "#FF80A", "#FF80001", "#FF8000FF0", "#GG0000", " #FF0000",
                            "#FF0000 ", "redd", "#-F0000"}) {
        EXPECT_FALSE(HtmlColor::TryParse(bad)) << bad;
    }
    const auto color = HtmlColor::TryParse("#FF000080");
    ASSERT_TRUE(color);
    EXPECT_FLOAT_EQ(color->r, 1.0f);
    EXPECT_FLOAT_EQ(color->a, 128.0f / 255.0f);
    // Each channel takes two uppercase digits with a leading zero, so 1 becomes 01 and 171 becomes
    // AB.
    EXPECT_EQ(HtmlColor::ToHtmlStringRGBA({1, 171, 255, 0}), "01ABFF00");
    EXPECT_EQ(HtmlColor::ToHtmlStringRGB({1, 171, 255, 0}), "01ABFF");
}
