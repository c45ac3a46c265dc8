/*
 * Checks number parsing, the link filter and the choice of listed apps by calling their functions
 * directly, with no menu or scene built. The parsing and link tests walk a table of inputs and
 * print the failing text, while the other two look at what a refused link leaves in the opener and
 * at which records survive filtering.
 */
#include "engine/services/UrlOpener.h"
#include "gallery/settings/AreaSizeChange.h"
#include "gallery/settings/ExternalLinks.h"
#include "gallery/settings/UIOurGamesList.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(AreaSizeParseTest, OnlyOneFiniteInvariantNumberReads) {
    // An empty optional means the text is refused. Values are compared exactly, so "1e-1" has to
    // give the same double as the literal 0.1. Spaces around a number are accepted, a comma or
    // trailing letter is not.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"0.9", 0.9}, {"1", 1.0},   {" 2.5 ", 2.5}, {"-0.5", -0.5},   {"1e-1", 0.1}, {"", {}},  {"a", {}},
        {"1,5", {}},  {"1.5x", {}}, {"NaN", {}},    {"Infinity", {}}, {"1.2.3", {}}, {".", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(AreaSizeChange::Parse(text), expected) << '"' << text << '"';
    }
}

TEST(ExternalLinksTest, OnlyWebAndStoreAddressesOpen) {
    // An accepted scheme is not enough by itself: "https:" with nothing behind it and an address
    // holding a line break are refused too.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"market://details?id=org.example.game", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"mailto:someone@example.org", false},
        {"https:", false},
        {"https://example.org/\nrm -rf", false},
    };
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(external_links::IsOpenable(url), openable) << url;
    }
}

TEST(ExternalLinksTest, ARefusedLinkNeverReachesTheOpener) {
    engine::UrlOpener::Install();
    engine::UrlOpener::ResetToDefaults();
    EXPECT_FALSE(external_links::OpenWhenOnline("file:///tmp/x"));
    EXPECT_TRUE(engine::UrlOpener::Records().empty());
}

TEST(OurGamesListTest, OnlyAppsWithAnAndroidLinkAreListedInTableOrder) {
    engine::OrderedMap<std::string, OurGamesModel::OurGameModel> items;
    // Builds two different ways of having no link: nullopt leaves Links unset, while "" gives a
    // Links record whose Android text is empty.
    const auto app = [](std::optional<std::string> android) {
        OurGamesModel::OurGameModel record;
        if (android) {
            record.Links = OurGamesModel::LinksModel{};
            record.Links->Android = *android;
        }
        return record;
    };
    items.Set("c", app("market://details?id=c"));
    items.Set("none", app(std::nullopt));
    items.Set("empty", app(""));
    items.Set("a", app("https://example.org/a"));
    const std::vector<UIOurGamesList::Entry> listed = UIOurGamesList::Listed(items);
    ASSERT_EQ(listed.size(), 2u);
    // Inserted as c, none, empty, a; the middle two drop out and c stays ahead of a, so the list
    // is not sorted by key.
    EXPECT_EQ(listed[0].first, "c");
    EXPECT_EQ(listed[1].first, "a");
}

} // namespace
