/*
 * Checks how an analytics value turns into text and into JSON, and how secrets are masked for the
 * log. Text must not depend on the process locale, and JSON must keep the type of the value.
 */
#include "ads_analytics/AnalyticsValue.h"
#include "engine/services/SecretMask.h"

#include <clocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Json = nlohmann::json;

struct ValueCase {
    AnalyticsValue value;
    std::string text;
    Json json;
};

// The texts the app-analytics service and the attribution callbacks get, and the typed values the
// social network service gets, whatever the process locale.
TEST(AnalyticsValue, TextsAreCultureFreeAndJsonKeepsTheType) {
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // before the switch.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, when the machine has one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // 0.1f must not show its widened double digits, and 4000000000 exceeds a signed 32-bit int.
    // NaN has a text but becomes null in JSON, which cannot express it.
    const std::vector<ValueCase> cases = {
        {AnalyticsValue("text"), "text", "text"},
        {AnalyticsValue(std::string()), "", ""},
        {AnalyticsValue(-42), "-42", -42},
        {AnalyticsValue(4000000000u), "4000000000", 4000000000u},
        {AnalyticsValue(1.5f), "1.5", 1.5},
        {AnalyticsValue(0.1f), "0.1", 0.1},
        {AnalyticsValue(0.00001f), "1E-05", 0.00001},
        {AnalyticsValue(1234567.0), "1234567", 1234567.0},
        {AnalyticsValue(0.002), "0.002", 0.002},
        {AnalyticsValue(std::numeric_limits<double>::quiet_NaN()), "NaN", nullptr},
        {AnalyticsValue(true), "True", true},
        {AnalyticsValue(false), "False", false},
        {AnalyticsValue('+'), "+", "+"},
        {AnalyticsValue(std::nullopt), "", nullptr},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(c.value.ToText(), c.text);
        const Json json = c.value.ToJson();
        // Compared separately because the JSON library treats 1 and 1.0 as equal.
        EXPECT_EQ(json.type(), c.json.type()) << c.text;
        EXPECT_EQ(json, c.json) << c.text;
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(AnalyticsValue(std::optional<std::string>()).IsMissing());
    EXPECT_TRUE(AnalyticsValue(static_cast<const char*>(nullptr)).IsMissing());
    EXPECT_EQ(AnalyticsValue(3u).ToDouble(), 3.0);
    // Text is not parsed, even when it looks like a number.
    EXPECT_EQ(AnalyticsValue("3").ToDouble(), std::nullopt);
}

TEST(SecretMask, ShowsAtMostTheLastFourCharacters) {
    EXPECT_EQ(engine::MaskSecret(""), "");
    // Up to eight characters nothing is shown; from nine on, the last four are.
    EXPECT_EQ(engine::MaskSecret("short"), "****");
    EXPECT_EQ(engine::MaskSecret("12345678"), "****");
    EXPECT_EQ(engine::MaskSecret("123456789"), "****6789");
}

} // namespace
