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

    for (const auto& bad : {std::vector<std::string>{"--screenshot"}, {"--screenshot="}, {"--tablet=yes"}}) {
        EXPECT_NE(ParseCommandLine(bad).error, "") << bad[0];
    }
}

} // namespace
