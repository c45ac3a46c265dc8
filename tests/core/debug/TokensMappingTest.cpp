/*
 * Parses JSON texts and reads the rows back, either through the Tokens map or through the index
 * operator, which answers the Android token alone. The first test shows what is tolerated within a
 * usable text, the second that a failure yields no rows at all.
 */
#include "core/debug/TokensMapping.h"

#include <gtest/gtest.h>

TEST(TokensMapping, ParsesRowsAndAnswersTheAndroidToken) {
    const auto mapping = TokensMapping::Parse(R"({"Tokens": {
        "custom_game_5": {"EventName": "custom_game_5", "IosToken": "ios5", "AndroidToken": "and5"},
        "custom_game_10": {"EventName": "custom_game_10", "IosToken": "ios10", "AndroidToken": "and10",
                           "Extra": 3},
        "partial": {"IosToken": "only-ios", "AndroidToken": null},
        "nothing": null
    }, "Other": [1, 2]})");
    // Four keys give three rows: a null row is dropped, while "partial" stays despite its null
    // token.
    ASSERT_EQ(mapping.Tokens.size(), 3u);
    EXPECT_EQ(mapping["custom_game_5"], "and5");
    EXPECT_EQ(mapping["custom_game_10"], "and10");
    EXPECT_EQ(mapping.Tokens.at("custom_game_10").IosToken, "ios10");
    EXPECT_EQ(mapping.Tokens.at("custom_game_10").EventName, "custom_game_10");
    EXPECT_EQ(mapping["partial"], "");
    EXPECT_EQ(mapping.Tokens.at("partial").IosToken, "only-ios");
    EXPECT_EQ(mapping["nothing"], "");
    EXPECT_EQ(mapping["unknown"], "");
}

TEST(TokensMapping, AnyFailureGivesAnEmptyMapping) {
    // One bad row discards the sound ones too: in the text with "a" and "b", the wrong type in "b"
    // also empties the lookup of "a".
    const char* texts[] = {
        "",
        "   ",
        "{",
        "not json",
        R"({"Tokens": {"a": {"AndroidToken": "x"}})", // unclosed
        "[]",
        "null",
        R"({"Tokens": []})",
        R"({"Tokens": {"a": "x"}})",
        R"({"Tokens": {"a": {"AndroidToken": 5}}})",
        R"({"Tokens": {"a": {"AndroidToken": "x"}, "b": {"IosToken": {}}}})",
        "{\"Tokens\": {\"a\": {\"AndroidToken\": \"\xff\"}}}", // invalid UTF-8
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto mapping = TokensMapping::Parse(text);
        EXPECT_TRUE(mapping.Tokens.empty());
        EXPECT_EQ(mapping["a"], "");
    }
    // An object without a Tokens member gives the same empty result.
    EXPECT_TRUE(TokensMapping::Parse("{}").Tokens.empty());
}
