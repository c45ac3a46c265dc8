/*
 * These tests check the JSON reader from two sides. Random trees are written out by
 * nlohmann::json, read back and rebuilt with ToTree, so that the general library serves as the
 * reference. Handwritten texts then pin down what random trees seldom reach: number limits,
 * escapes, truncation, malformed input, repeated keys and nesting depth. Parse hands back either a
 * document or an error text, and the failing cases match a piece of that text so that a refusal
 * for the wrong reason does not pass.
 */
#include "engine/platform/archive/JsonDocument.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

using namespace engine;
using nlohmann::json;

namespace {

// The nesting limit handed to Parse. Random trees hold at most six containers inside one another,
// so they stay far below it, and the nesting test probes exactly 64 and 65.
constexpr int Depth = 64;

// The general tree of a parsed value, to compare with what a general reader makes of the same text.
json ToTree(JsonValue value) {
    if (value.IsObject()) {
        json object = json::object();
        // Recurses for each member. The key is copied into a std::string because the tree must own
        // its text, while the document may hand out views.
        value.ForEachMember([&object](const JsonMember& member) {
            object[std::string(member.key.String())] = ToTree(member.value);
        });
        return object;
    }
    if (value.IsArray()) {
        json array = json::array();
        for (const JsonValue element : value) {
            array.push_back(ToTree(element));
        }
        return array;
    }
    if (value.IsString()) {
        return std::string(value.String());
    }
    if (value.IsBool()) {
        return value.Bool();
    }
    // Asked before IsInteger because an unsigned value can lie past the signed range:
    // 18446744073709551615 is unsigned and its Int64 call reports failure. nlohmann::json compares
    // numbers by value across its integer types, so a 5 stored as signed still equals a 5 returned
    // here as unsigned.
    if (value.IsUnsigned()) {
        return value.Unsigned();
    }
    if (value.IsInteger()) {
        std::int64_t n = 0;
        EXPECT_TRUE(value.Int64(n));
        return n;
    }
    if (value.IsNumber()) {
        return value.Double();
    }
    // Whatever none of the checks above claimed becomes null, so a value of an unrecognised kind
    // shows up as a difference from the original tree.
    return nullptr;
}

json RandomValue(std::mt19937& random, int depth) {
    // Kinds 6 and 7 are the containers. They can be drawn at depths 0 to 5, and a value at depth 6
    // is a scalar, which ends the recursion.
    const int kind = std::uniform_int_distribution<int>(0, depth > 5 ? 5 : 7)(random);
    switch (kind) {
    case 0:
        return nullptr;
    case 1:
        return random() % 2 == 0;
    case 2:
        // Shifts a 32-bit draw to both signs: 0 becomes -2147483648 and 4294967295 becomes
        // 2147483647.
        return static_cast<std::int64_t>(random()) - (std::int64_t{1} << 31);
    case 3:
        // The largest magnitude is about 1e6 * 1e300 = 1e306, still finite. That matters because
        // nlohmann::json writes infinity as null, which would no longer equal the original.
        return std::uniform_real_distribution<double>(-1e6, 1e6)(random) *
               std::pow(10.0, std::uniform_int_distribution<int>(-300, 300)(random));
    case 4:
    case 5: {
        // Quotes, escapes, control characters and text beyond ASCII, as the writer escapes them.
        static const char* const pieces[] = {"a",    "\"",   "\\", "/", "\n", "\t",
                                             "\x01", "\x1f", "é",  "€", "😀",  "key"};
        std::string text;
        for (int i = std::uniform_int_distribution<int>(0, 6)(random); i > 0; --i) {
            text += pieces[random() % std::size(pieces)];
        }
        return text;
    }
    case 6: {
        json array = json::array();
        for (int i = std::uniform_int_distribution<int>(0, 5)(random); i > 0; --i) {
            array.push_back(RandomValue(random, depth + 1));
        }
        return array;
    }
    default: {
        json object = json::object();
        for (int i = std::uniform_int_distribution<int>(0, 20)(random); i > 0; --i) {
            // A key drawn twice overwrites its member, so an object may end with fewer members
            // than draws, and the written text never repeats a key, which the reader would refuse.
            object["k" + std::to_string(random() % 40)] = RandomValue(random, depth + 1);
        }
        return object;
    }
    }
}

} // namespace

TEST(JsonDocumentTest, ReadsWhatAGeneralWriterWrites) {
    // A fixed seed makes a failing round come back on the next run with the same standard library.
    std::mt19937 random(16);
    for (int round = 0; round < 200; ++round) {
        const json original = RandomValue(random, 0);
        // -1 writes everything on one line, 2 writes line breaks and indentation, so whitespace
        // between tokens is read too.
        for (const int indent : {-1, 2}) {
            const std::string text = original.dump(indent);
            const auto document = JsonDocument::Parse(text, Depth);
            ASSERT_TRUE(document) << document.error() << "\n" << text;
            EXPECT_EQ(ToTree(document->root()), original) << text;
        }
    }
}

TEST(JsonDocumentTest, ReadsEscapesNumbersAndSiblingsAsWritten) {
    const std::string text =
        "\xEF\xBB\xBF { \"big\": {\"deep\": [[1, [2, {\"x\": 3}]], 4]}, "
        "\"s\": \"a\\u00e9\\ud83d\\ude00\\/\\b\\f\\r\", \"plain\": \"caf\xC3\xA9\", "
        "\"min\": -9223372036854775808, \"max\": 18446744073709551615, "
        "\"over\": 18446744073709551616, \"under\": -9223372036854775809, "
        "\"tiny\": 1e-400, \"negativeTiny\": -0.0000001e-330, \"exp\": 25E-1, \"zero\": -0 }";
    const auto document = JsonDocument::Parse(text, Depth);
    ASSERT_TRUE(document) << document.error();
    const JsonValue root = document->root();
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.size(), 11u);
    EXPECT_EQ(root.Find("s")->value.String(), "a\xC3\xA9\xF0\x9F\x98\x80/\b\f\r");
    EXPECT_EQ(root.Find("plain")->value.String(), "caf\xC3\xA9");
    // A string without escapes is a view into the text itself.
    EXPECT_EQ(root.Find("plain")->value.String().data(), text.data() + text.find("caf"));
    std::int64_t n = 0;
    ASSERT_TRUE(root.Find("min")->value.Int64(n));
    EXPECT_EQ(n, std::numeric_limits<std::int64_t>::min());
    const JsonValue max = root.Find("max")->value;
    EXPECT_TRUE(max.IsUnsigned());
    EXPECT_EQ(max.Unsigned(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(max.Int64(n));
    // One step outside the 64-bit ranges: 2^64 and -2^63 - 1. Both are read as doubles instead of
    // being refused; the second rounds to -2^63, hence the division by 2.
    for (const char* key : {"over", "under"}) {
        const JsonValue value = root.Find(key)->value;
        EXPECT_TRUE(value.IsNumber() && !value.IsInteger()) << key;
        EXPECT_DOUBLE_EQ(std::fabs(value.Double()), 18446744073709551616.0 / (key[0] == 'o' ? 1 : 2)) << key;
    }
    // A number too small for a double is accepted as zero and keeps its sign, unlike one too
    // large, which RefusesMalformedText expects to fail.
    EXPECT_EQ(root.Find("tiny")->value.Double(), 0.0);
    EXPECT_TRUE(std::signbit(root.Find("negativeTiny")->value.Double()));
    EXPECT_DOUBLE_EQ(root.Find("exp")->value.Double(), 2.5);
    EXPECT_TRUE(root.Find("zero")->value.IsInteger());
    EXPECT_FALSE(root.Find("missing"));
    const JsonValue deep = root.Find("big")->value.Find("deep")->value;
    ASSERT_EQ(deep.size(), 2u);
    auto element = deep.begin();
    // One step has to pass over the whole first element, with its nested array and object, and
    // land on 4 rather than on a value inside it.
    ++element;
    EXPECT_EQ((*element).Unsigned(), 4u);
}

TEST(JsonDocumentTest, RefusesEveryTruncationOfADocument) {
    // The root is an object, so no proper prefix is complete. A bare number would not do here: the
    // prefix 1 of 12 is valid JSON.
    const std::string text = R"({"a": [1, -2.5e3, true, false, null], "b": {"c": "d\u00e9\n"}, "e": []})";
    ASSERT_TRUE(JsonDocument::Parse(text, Depth));
    for (std::size_t length = 0; length < text.size(); ++length) {
        // The view is cut without a terminator and the rest of the text still follows in memory,
        // so a reader that looked past the end would find plausible bytes there.
        const auto document = JsonDocument::Parse(std::string_view(text).substr(0, length), Depth);
        EXPECT_FALSE(document) << "accepted the first " << length << " bytes";
        EXPECT_NE(document.error().find("is not valid JSON"), std::string::npos) << document.error();
    }
}

TEST(JsonDocumentTest, RefusesMalformedText) {
    // Each text is paired with a piece of the expected message. Among the UTF-8 cases, C0 80 is an
    // overlong form, ED A0 80 encodes a surrogate, F5 lies beyond U+10FFFF and E2 82 lacks its
    // last byte. Bad bytes are also tried after an escape, where the string has to be decoded
    // rather than viewed.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "is not valid JSON"},
        {"  \n", "is not valid JSON"},
        {"01", "text after the value"},
        {"1.", "fraction without digits"},
        {".5", "unexpected character"},
        {"+1", "unexpected character"},
        {"1e", "exponent without digits"},
        {"-", "'-' without digits"},
        {"[1,]", "unexpected character"},
        {"[1 2]", "missing ','"},
        {"{\"a\":1,}", "key that is not a string"},
        {"{\"a\" 1}", "without ':'"},
        {"{1:2}", "key that is not a string"},
        {"tru", "unknown word"},
        {"nul", "unknown word"},
        {"[NaN]", "unexpected character"},
        {"{} {}", "text after the value"},
        {"\"\\x\"", "unknown escape"},
        {"\"\\u12G4\"", "not hexadecimal"},
        {"\"\\u12\"", "short \\u escape"},
        {"\"\\ud800\"", "without its low half"},
        {"\"\\ud800\\u0041\"", "without its low half"},
        {"\"\\udc00\"", "lone low surrogate"},
        {"\"tab\there\"", "control character"},
        {"\"a\\n\x01\"", "control character"},
        {"\"\xC0\x80\"", "not UTF-8"},
        {"\"\xED\xA0\x80\"", "not UTF-8"},
        {"\"\xF5\x80\x80\x80\"", "not UTF-8"},
        {"\"\xE2\x82\"", "not UTF-8"},
        {"\"\\n\xE2\x82\"", "not UTF-8"},
        {"\"\x80\"", "not UTF-8"},
        {"[1e400]", "beyond a double's range"},
        {"[-1e400]", "beyond a double's range"},
        {"[1" + std::string(400, '0') + ".5]", "beyond a double's range"},
    };
    for (const auto& c : cases) {
        const auto document = JsonDocument::Parse(c.text, Depth);
        EXPECT_FALSE(document) << c.text;
        EXPECT_NE(document.error().find(c.error), std::string::npos) << c.text << ": " << document.error();
    }
}

TEST(JsonDocumentTest, RefusesRepeatedKeysAndNestingPastTheLimit) {
    EXPECT_NE(JsonDocument::Parse(R"({"a": 1, "b": {"x": 1, "x": 2}})", Depth)
                  .error()
                  .find("repeats the key \"x\""),
              std::string::npos);
    // Escapes are decoded before keys are compared.
    EXPECT_FALSE(JsonDocument::Parse(R"({"a": 1, "\u0061": 2})", Depth));
    // Objects past the size compared pair by pair.
    std::string many = "{";
    // Leaves the object open after a trailing comma, so the same 40 members can be finished once
    // with a new key and once with a repeated one.
    for (int i = 0; i < 40; ++i) {
        many += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    }
    EXPECT_TRUE(JsonDocument::Parse(many + "\"last\": 0}", Depth));
    EXPECT_NE(JsonDocument::Parse(many + "\"k17\": 0}", Depth).error().find("repeats the key \"k17\""),
              std::string::npos);

    const auto nested = [](int depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    // The limit is inclusive: 64 nested arrays are read, 65 are refused.
    EXPECT_TRUE(JsonDocument::Parse(nested(Depth), Depth));
    EXPECT_EQ(JsonDocument::Parse(nested(Depth + 1), Depth).error(), "nests too deeply");
    // Deep enough to overflow the stack of a reader without a limit.
    EXPECT_EQ(JsonDocument::Parse(std::string(1 << 20, '['), Depth).error(), "nests too deeply");
    // The second brace stands where a key belongs, so the text fails at byte 1, counted from zero,
    // before its 100 levels matter.
    EXPECT_EQ(JsonDocument::Parse(std::string(100, '{'), Depth).error(),
              "is not valid JSON: a key that is not a string at byte 1");
}
