/*
 * Checks text from shaping to the finished component: line direction, joined letters, font
 * fallback, wrapping, rich-text tags and links. The layout tests go through one helper that
 * decodes UTF-8 and lays it out at a fixed size, then look at the lines and glyphs it returns.
 * Positions in the text are counted in code points, not bytes, so a Hebrew letter counts as one.
 * The last test runs a whole Text component in a scene and follows a link from its markup to the
 * area under the pointer.
 */
#include "UiTestScene.h"
#include "engine/base/Utf8.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using engine::Font;
using engine::TextLayout;

TextLayout::Result LayOut(const std::string& utf8, std::shared_ptr<Font> font, float maxWidth = 0.0f) {
    TextLayout::Settings settings;
    settings.font = std::move(font);
    settings.fallback = Font::Fallback();
    settings.pixelSize = 20;
    // A maxWidth of 0, the default, turns wrapping off, so such text breaks only at its own
    // newlines.
    settings.wrap = maxWidth > 0.0f;
    settings.maxWidth = maxWidth;
    return TextLayout::Layout(engine::Utf8::Decode(utf8), settings);
}

// A glyph's cluster is the index of the character it came from, so sorting by x turns the layout
// into the reading of those indices from left to right. The sort works on a copy and leaves the
// layout as it was.
std::vector<int> ClustersLeftToRight(const TextLayout::Result& layout) {
    auto glyphs = layout.glyphs;
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    std::vector<int> clusters;
    for (const auto& g : glyphs) {
        clusters.push_back(g.cluster);
    }
    return clusters;
}

TEST(TextLayoutTest, EveryBundledFontLoads) {
    for (const char* name : {"NORMAL", "BOLD", "MEDIUM", "REGULAR", "LIGHT", "FALLBACK"}) {
        EXPECT_NE(Font::GetNamed(name), nullptr) << name;
    }
}

TEST(TextLayoutTest, RightToLeftLineRunsFromTheRightWithTheLatinWordKeptInOrder) {
    // "shalom abc": a Hebrew paragraph with a Latin word at its logical end.
    const auto layout = LayOut("\u05E9\u05DC\u05D5\u05DD abc", Font::GetNamed("NORMAL"));
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    const auto clusters = ClustersLeftToRight(layout);
    ASSERT_EQ(clusters.size(), 8u);
    // Visually: "abc", the space, then the Hebrew letters last-to-first.
    EXPECT_EQ(clusters, (std::vector<int>{5, 6, 7, 4, 3, 2, 1, 0}));

    // With the Latin word first the line runs left to right. Only the Hebrew letters, 4 to 7, are
    // reversed, and they stay after the space.
    const auto latin = LayOut("abc \u05E9\u05DC\u05D5\u05DD", Font::GetNamed("NORMAL"));
    EXPECT_FALSE(latin.lines[0].rightToLeft);
    EXPECT_EQ(ClustersLeftToRight(latin), (std::vector<int>{0, 1, 2, 3, 7, 6, 5, 4}));
}

TEST(TextLayoutTest, ArabicIsJoinedAndFallsBackWhereTheFontLacksIt) {
    // "salam": the first letter takes its initial form inside the word.
    const auto word = LayOut("\u0633\u0644\u0627\u0645", Font::GetNamed("NORMAL"));
    const auto alone = LayOut("\u0633", Font::GetNamed("NORMAL"));
    ASSERT_FALSE(word.glyphs.empty());
    ASSERT_EQ(alone.glyphs.size(), 1u);
    const auto first =
        std::find_if(word.glyphs.begin(), word.glyphs.end(), [](const auto& g) { return g.cluster == 0; });
    ASSERT_NE(first, word.glyphs.end());
    // Equal indices would mean that the letter was drawn in its isolated form, without joining to
    // the next one.
    EXPECT_NE(first->index, alone.glyphs[0].index);
    EXPECT_TRUE(word.lines[0].rightToLeft);

    // The light face has no Arabic: the fallback draws it, so no glyph is the missing-glyph box.
    auto light = Font::GetNamed("LIGHT");
    ASSERT_NE(light, nullptr);
    // If this face gained Arabic letters, the fallback checks below would no longer test anything.
    EXPECT_FALSE(light->HasGlyph(U'\u0633'));
    const auto mixed = LayOut("Hi \u0633\u0644\u0627\u0645", light);
    for (const auto& g : mixed.glyphs) {
        EXPECT_NE(g.index, 0u) << "cluster " << g.cluster;
    }
    EXPECT_TRUE(std::any_of(mixed.glyphs.begin(), mixed.glyphs.end(),
                            [&](const auto& g) { return g.font == Font::Fallback().get(); }));
}

TEST(TextLayoutTest, WrapsAtSpacesAndKeepsALongWordWhole) {
    const auto one = LayOut("one two three", Font::GetNamed("NORMAL"));
    ASSERT_EQ(one.lines.size(), 1u);
    // Sixty percent of the full width leaves room for "one two" but not for the third word.
    // Measuring the line first keeps the test independent of the font's widths.
    const auto wrapped = LayOut("one two three", Font::GetNamed("NORMAL"), one.width * 0.6f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // The end is exclusive: "one two" is characters 0 to 6, and the space at 7 belongs to neither
    // line, so the next starts at 8.
    EXPECT_EQ(wrapped.lines[0].end, 7); // "one two"
    EXPECT_EQ(wrapped.lines[1].start, 8);
    EXPECT_GT(wrapped.height, one.height);
    // Five pixels are too few for the word, which overflows on one line instead of being split.
    const auto narrow = LayOut("unbreakable", Font::GetNamed("NORMAL"), 5.0f);
    EXPECT_EQ(narrow.lines.size(), 1u);
    // Two newlines in a row make an empty line, which counts as a line of its own.
    EXPECT_EQ(LayOut("a\n\nb", Font::GetNamed("NORMAL")).lines.size(), 3u);
}

TEST(RichTextTest, ColoursLinksAndUnknownTags) {
    const auto rich =
        engine::RichText::Parse("<color=#FF0000>red</color> <link=\"https://a.b\">go</link> <x>", true);
    EXPECT_EQ(engine::Utf8::Encode(rich.codepoints), "red go <x>");
    ASSERT_EQ(rich.links, std::vector<std::string>{"https://a.b"});
    // Styles are indexed by the characters left once the tags are gone: 0 to 2 are "red", 3 is the
    // space, and 4 and 5 are "go". A link is stored as an index into links, with -1 for none.
    EXPECT_TRUE(rich.styles[0].hasColor);
    EXPECT_EQ(rich.styles[0].color.r, 1.0f);
    EXPECT_FALSE(rich.styles[3].hasColor);
    EXPECT_EQ(rich.styles[4].link, 0);
    EXPECT_EQ(rich.styles[3].link, -1);
    // With rich text turned off, even a well-formed tag stays in the text.
    EXPECT_EQ(engine::Utf8::Encode(engine::RichText::Parse("<b>x</b>", false).codepoints), "<b>x</b>");
    // A colour that cannot be read leaves its whole tag in the text, as the unknown tag <x> was
    // left above.
    EXPECT_EQ(engine::Utf8::Encode(engine::RichText::Parse("a<color=nope>b", true).codepoints),
              "a<color=nope>b");
}

TEST(TextComponentTest, PreferredSizeAndLinkAreaUnderThePointer) {
    engine::testing::EngineHarness harness;
    uitest::UiScene scene(harness);
    auto* rt = uitest::UiScene::Rect(scene.root, "Label", 10, 100, 300, 100);
    auto* text = rt->GetGameObject()->AddComponent<engine::Text>();
    text->SetFontSize(20);
    text->SetText("Read the <link=\"https://example.org/terms\">terms</link> first");
    harness.RunFrames(1);
    EXPECT_GT(text->preferredWidth(), 100.0f);
    EXPECT_GT(text->preferredHeight(), 15.0f);
    const auto areas = text->GetLinkAreas();
    ASSERT_EQ(areas.size(), 1u);
    const engine::Rect world = rt->worldRect();
    // Link areas are in the label's own coordinates. Subtracting the rect's lower left corner and
    // adding the world rect's gives the point on screen, which is right as long as the label is
    // not scaled or rotated.
    const engine::Vector2 center{world.x + (areas[0].rect.center().x - rt->rect().xMin()),
                                 world.y + (areas[0].rect.center().y - rt->rect().yMin())};
    EXPECT_EQ(text->FindLink(center).value_or(""), "https://example.org/terms");
    // Two pixels from the left edge lies in front of the link, on the word "Read", so the same
    // height alone is not enough for a hit.
    EXPECT_FALSE(text->FindLink({world.x + 2, center.y}).has_value());

    engine::UIDrawList list;
    text->PopulateDrawList(list, {});
    // "Read the terms first": 17 letters, "fi" shaped into one ligature, spaces without ink.
    EXPECT_EQ(list.commands.size(), 16u);
}

} // namespace
