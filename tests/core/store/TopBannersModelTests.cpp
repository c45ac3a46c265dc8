/*
 * Checks how version numbers are parsed and ordered, when a top banner may be shown, and how a
 * banner list survives writing and reading. The parts build on each other: a banner's minimum and
 * maximum versions are texts, and its availability depends on comparing them with the
 * application's version as well as on the clock.
 */
#include "core/debug/DebugModeManager.h"
#include "core/store/AppVersionNumber.h"
#include "core/store/TopBannersModel.h"
#include "engine/platform/Application.h"
#include "engine/platform/nrbf/Serialization.h"
#include "engine/testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Banner = TopBannersModel::TopBannerModel;

// Text that does not parse gives an empty list, which no parsed version can give, as a version has
// at least two components.
std::vector<int> Components(std::string_view text) {
    std::optional<AppVersionNumber> version = AppVersionNumber::Parse(text);
    return version ? version->components() : std::vector<int>{};
}

TEST(AppVersionNumber, ParsesTwoToFourWholeNumbers) {
    EXPECT_EQ(Components("1.0"), (std::vector<int>{1, 0}));
    // Spaces around the whole text are dropped, while the list below shows that a space inside it
    // is refused.
    EXPECT_EQ(Components(" 255.255.0.7 "), (std::vector<int>{255, 255, 0, 7}));
    // Refused are too few or too many components, an empty one, a sign (even a plus), letters, an
    // inner space, and a number too large for a 32-bit int.
    for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "1.-2", "1.+2", "a.b", "1.2 .3", "1.99999999999"}) {
        EXPECT_FALSE(AppVersionNumber::Parse(bad).has_value()) << bad;
    }
}

TEST(AppVersionNumber, ComparesComponentByComponentWithMissingOnesLowest) {
    // Dereferences without a check, so it may only be given text that parses.
    auto v = [](const char* text) {
        return *AppVersionNumber::Parse(text);
    };
    // Components compare as numbers: 2 is below 10, although as text "1.10" would come before
    // "1.2".
    EXPECT_LT(v("1.2"), v("1.10"));
    // A missing component ranks below a present 0, so "1.2" and "1.2.0" are not equal.
    EXPECT_LT(v("1.2"), v("1.2.0"));
    EXPECT_LT(v("0.0"), v("1.0.0"));
    EXPECT_EQ(v("1.0.0"), v("1.0.0"));
    EXPECT_GT(v("2.0"), v("1.99.99.99"));
}

TEST(TopBannerModel, DefaultsMatchTheTable) {
    const Banner banner;
    EXPECT_EQ(banner.MinAppVersion.Value(), "0.0");
    EXPECT_EQ(banner.MaxAppVersion.Value(), "255.255");
    EXPECT_EQ(banner.MaxAppVersion.Ios, "255.255");
    EXPECT_FLOAT_EQ(banner.ShowDuration, 2.0f);
    EXPECT_EQ(banner.Type, GameEnums::TopBannerType::NONE);
    EXPECT_EQ(banner.File(), "");
}

TEST(TopBannerModel, IsAvailableWithinItsTimeAndVersionWindow) {
    // Starts the clock at a given time. No frames run in this test, so the "starts now" and "ends
    // now" cases hit their bounds exactly.
    engine::testing::EngineHarness harness(
        1.0f / 60, engine::DateTime(2024, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc));
    // Against 1.4.0 the second component decides the two version failures: a minimum of 1.5 fails
    // as 4 is below 5, and a maximum of 1.3.9 fails as 4 is above 3.
    engine::Application::SetVersion("1.4.0");
    const engine::DateTime now = engine::DateTime::UtcNow();
    struct Case {
        const char* name;
        engine::DateTime start;
        engine::DateTime end;
        std::string min;
        std::string max;
        bool expected;
    };
    // Both windows include their ends: a start or end equal to now passes, one second outside
    // fails, and a version equal to both bounds passes.
    const std::vector<Case> cases = {
        {"defaults", engine::DateTime::MinValue(), engine::DateTime::MaxValue(), "0.0", "255.255", true},
        {"starts now", now, engine::DateTime::MaxValue(), "0.0", "255.255", true},
        {"ends now", engine::DateTime::MinValue(), now, "0.0", "255.255", true},
        {"not started", now + engine::TimeSpan::FromSeconds(1), engine::DateTime::MaxValue(), "0.0",
         "255.255", false},
        {"ended", engine::DateTime::MinValue(), now - engine::TimeSpan::FromSeconds(1), "0.0", "255.255",
         false},
        {"version at both bounds", engine::DateTime::MinValue(), engine::DateTime::MaxValue(), "1.4.0",
         "1.4.0", true},
        {"app too old", engine::DateTime::MinValue(), engine::DateTime::MaxValue(), "1.5", "255.255", false},
        {"app too new", engine::DateTime::MinValue(), engine::DateTime::MaxValue(), "0.0", "1.3.9", false},
        // A bound that is no version stands for the app's own version, so it never excludes the app.
        {"unreadable bounds", engine::DateTime::MinValue(), engine::DateTime::MaxValue(), "soon", "v2", true},
    };
    for (const Case& c : cases) {
        Banner banner;
        banner.StartShowTime = c.start;
        banner.EndShowTime = c.end;
        banner.MinAppVersion = TopBannersModel::PlatformStringParamModel(c.min);
        banner.MaxAppVersion = TopBannersModel::PlatformStringParamModel(c.max);
        EXPECT_EQ(banner.IsAvailable(), c.expected) << c.name;
    }
}

TEST(TopBannersModel, RoundTripsThroughTheRecordFormatAndJson) {
    TopBannersModel model;
    model.SwitchBannerAnimationDuration = 0.25f;
    // This reference is good only until the next emplace_back, which may move the banners, so all
    // fields are set before that.
    Banner& banner = model.Banners.emplace_back();
    banner.Name = "spring";
    banner.Priority = 3;
    banner.Link = TopBannersModel::PlatformStringParamModel("spring.bundle");
    banner.LinkTo = "512";
    banner.Type = GameEnums::TopBannerType::UNLOCK_IMAGE;
    banner.EndShowTime = engine::DateTime(2030, 1, 1, engine::DateTimeKind::Utc);
    // A banner with nothing but a name takes the default values through the round trip too.
    model.Banners.emplace_back().Name = "plain";

    auto bytes = engine::nrbf::WriteBinary(model);
    ASSERT_TRUE(bytes) << bytes.error();
    auto read = engine::nrbf::ReadBinary<TopBannersModel>(bytes.value());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), model);
    EXPECT_EQ(read->GetItem("spring")->File(), "spring.bundle");
    EXPECT_EQ(read->GetItem("missing"), nullptr);

    // The enum is read by name. Link gives only its Android text, which is what File returns here,
    // and fields absent from the JSON keep their defaults, such as the maximum version 255.255.
    auto json = engine::nrbf::ReadJson<TopBannersModel>(std::string_view(
        R"({"Banners": [{"Name": "a", "Priority": 2, "Type": "OPEN_LINK", "Link": {"Android": "a.bundle"}}]})"));
    ASSERT_TRUE(json) << json.error();
    EXPECT_EQ(json->Banners.at(0).Type, GameEnums::TopBannerType::OPEN_LINK);
    EXPECT_EQ(json->Banners.at(0).File(), "a.bundle");
    EXPECT_EQ(json->Banners.at(0).MaxAppVersion.Value(), "255.255");
}

} // namespace
