/*
 * Builds a banner archive from a small spec, loads it back through the engine and checks the
 * component, texture size and pixels that come out; a second test spoils one field of the same
 * spec at a time and expects a refusal with a message. The round trip has a fixed order: kinds
 * registered, archive built and loaded, template registered, then instantiated. The component
 * kinds sit in a static registry, so the test clears it before and after use.
 */
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/RectTransform.h"
#include "gallery/banners/TopBannerArchiveKind.h"
#include "gallery/banners/UITopBanner.h"
#include "tools/bannerbuilder/BannerBuilder.h"

#include <gtest/gtest.h>

namespace {

// The valid baseline for both tests. The pixel checks depend on its 400 x 160 size, so a change
// here means changing their columns and row too.
bannerbuilder::BannerSpec Spec() {
    bannerbuilder::BannerSpec spec;
    spec.name = "banner_test";
    spec.artwork = "/usr/share/openclipart/svg/recreation/holiday/gift04.svg";
    spec.title = "Colour me";
    spec.subtitle = "A test banner";
    spec.width = 400;
    spec.height = 160;
    return spec;
}

TEST(BannerBuilderTest, TheArchiveLoadsAsABannerWithTheArtworkOnTheRightOfTheBackground) {
    engine::testing::EngineHarness harness;
    engine::ArchiveComponentRegistry::Clear();
    RegisterTopBannerArchiveKinds();
    auto archive = bannerbuilder::BuildBanner(Spec());
    ASSERT_TRUE(archive) << archive.error();
    auto loaded = engine::ContentArchive::Load(archive.value());
    ASSERT_TRUE(loaded) << loaded.error();
    engine::ContentArchive::RegisterTemplate("banner", loaded.value());
    engine::GameObject* root = engine::Instantiate("banner");
    // Dropped before the null check, because a failing ASSERT returns at once and would leave the
    // name registered.
    engine::Templates::Unregister("banner");
    ASSERT_NE(root, nullptr);
    auto* banner = root->GetComponent<UITopBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->look().title, "Colour me");
    ASSERT_NE(banner->look().artwork, nullptr);
    const engine::Texture& texture = *banner->look().artwork;
    ASSERT_EQ(texture.width(), 400);
    ASSERT_EQ(texture.height(), 160);
    ASSERT_NE(texture.PixelData(), nullptr);
    struct {
        const engine::Texture& texture;
        engine::Color32 At(int x, int y) const { return texture.PixelData()[y * texture.width() + x]; }
    } art{texture};
    // The left edge is the background's first colour, opaque; the artwork changes the right half.
    const engine::Color32 left = art.At(2, 80);
    EXPECT_EQ(left.r, 40);
    EXPECT_EQ(left.g, 90);
    EXPECT_EQ(left.a, 255);
    bool artworkDrawn = false;
    for (int x = 240; x < 400 && !artworkDrawn; ++x) {
        // One pixel of the middle row that strays more than 12 from the red gradient (40 at x = 0,
        // 90 at x = 399) is enough. At x = 240 the plain background would be about 70, so a red
        // above 82 or below 58 counts as artwork.
        const engine::Color32 p = art.At(x, 80);
        const float t = static_cast<float>(x) / 399.0f;
        artworkDrawn = std::abs(p.r - (40 + (90 - 40) * t)) > 12;
    }
    EXPECT_TRUE(artworkDrawn);
    engine::ArchiveComponentRegistry::Clear();
}

TEST(BannerBuilderTest, NamesSizesAndWordsOutOfBoundsAreRefused) {
    struct Case {
        const char* label;
        void (*edit)(bannerbuilder::BannerSpec&);
    };
    const Case cases[] = {
        {"path in the name",
         [](bannerbuilder::BannerSpec& s) {
             s.name = "../escape";
         }},
        {"empty name",
         [](bannerbuilder::BannerSpec& s) {
             s.name.clear();
         }},
        {"huge",
         [](bannerbuilder::BannerSpec& s) {
             s.width = 30000;
         }},
        {"tiny",
         [](bannerbuilder::BannerSpec& s) {
             s.height = 4;
         }},
        {"no title",
         [](bannerbuilder::BannerSpec& s) {
             s.title.clear();
         }},
        {"missing artwork",
         [](bannerbuilder::BannerSpec& s) {
             s.artwork = "/nonexistent.svg";
         }},
    };
    for (const Case& c : cases) {
        // A fresh spec for each case, so that only the edited field can cause the refusal.
        bannerbuilder::BannerSpec spec = Spec();
        c.edit(spec);
        const auto archive = bannerbuilder::BuildBanner(spec);
        EXPECT_FALSE(archive) << c.label;
        EXPECT_FALSE(archive.error().empty()) << c.label;
    }
}

} // namespace
