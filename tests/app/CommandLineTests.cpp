/*
 * Feeds argument lists to ParseCommandLine and checks the options and error it returns: an
 * accepted list has an empty error, a refused one a non-empty error. Values are given both as a
 * separate argument and after an equals sign.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, WindowOptions) {
    const auto parsed = ParseCommandLine({"--tablet", "--screenshot", "out.png", "--frames=10"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.tablet);
    EXPECT_EQ(parsed.options.screenshot, "out.png");
    EXPECT_EQ(parsed.options.maxFrames, 10);

    const auto plain = ParseCommandLine({});
    EXPECT_FALSE(plain.options.tablet);
    EXPECT_EQ(plain.options.screenshot, "");
    EXPECT_EQ(plain.options.picture, "");

    EXPECT_EQ(ParseCommandLine({"--picture", "1003", "--headless"}).options.picture, "1003");
    EXPECT_EQ(ParseCommandLine({"--picture=4002"}).options.picture, "4002");

    // An option that needs a value is refused without one or with an empty one, and a plain switch
    // is refused with one.
    for (const auto& bad : {std::vector<std::string>{"--screenshot"},
                            {"--screenshot="},
                            {"--tablet=yes"},
                            {"--picture"},
                            {"--picture="}}) {
        EXPECT_NE(ParseCommandLine(bad).error, "") << bad[0];
    }
}

TEST(CommandLineTest, SecondsMustBeAFiniteCountOfAtMostAYear) {
    EXPECT_EQ(ParseCommandLine({"--seconds", "2.5"}).options.maxSeconds, 2.5);
    EXPECT_EQ(ParseCommandLine({"--seconds=31536000"}).options.maxSeconds, 31536000.0);
    // The limit itself, 365 * 86400 = 31536000, passes above, so 31536001 is refused for being one
    // second over.
    for (const char* bad :
         {"nan", "NaN", "-nan", "inf", "infinity", "1e300", "31536001", "0", "-1", "x", ""}) {
        const auto parsed = ParseCommandLine({"--seconds", bad});
        EXPECT_NE(parsed.error, "") << bad;
        EXPECT_FALSE(parsed.options.maxSeconds.has_value()) << bad;
    }
}

} // namespace
