/*
 * Builds banner archives in memory, loads them and turns them into scene objects, then checks how
 * the resulting banners look and what a tap on them does. BannerArchive writes the bytes around a
 * picture from Png, and Build loads them, registers them as a template and instantiates it. The
 * archive component kinds and the link opener are reached through static calls, so they are shared
 * between tests and the fixture resets them before and after each one. The tap test takes its
 * banners from MakeBanner instead and reads the opener's records to see which links went out.
 */
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/platform/archive/ContentArchiveWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Templates.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gallery/banners/TopBannerArchiveKind.h"
#include "tests/gallery/banners/BannersFixture.h"

#include <nlohmann/json.hpp>

using TopBannerType = GameEnums::TopBannerType;

namespace {

// Red rises by 40 per column, so a pixel's column can be read back after decoding: column 5 gives
// 200. A width above 7 would wrap the byte, as column 8 gives 280, stored as 24. Rows are
// identical, so the order in which rows are stored does not matter to a check.
std::vector<std::uint8_t> Png(int width, int height) {
    auto texture = engine::Object::Create<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel32(x, y, engine::Color32(static_cast<std::uint8_t>(x * 40), 120, 200, 255));
        }
    }
    return texture->EncodeToPNG();
}

// With interfaceRoot false no transform kind is written at all and transformKind is ignored.
std::vector<std::uint8_t> BannerArchive(const nlohmann::json& fields, bool interfaceRoot = true,
                                        const std::string& transformKind = "RectTransform") {
    engine::ContentArchiveWriter writer;
    const int root = writer.AddObject("Banner");
    if (interfaceRoot) {
        writer.SetTransformKind(root, transformKind);
    }
    // This is the archive's one texture, so an artwork field of 0 refers to it and a larger index
    // points at nothing.
    writer.AddTexture(Png(6, 3), 6, 3);
    writer.AddComponent(root, "UITopBanner", fields);
    auto zip = writer.Write();
    // A failed write is recorded as a test failure and empty bytes are returned, so the caller
    // carries on without touching a missing value.
    EXPECT_TRUE(zip) << zip.error();
    return zip ? std::move(zip).value() : std::vector<std::uint8_t>{};
}

// Returns null when the archive is refused at loading. The error text is written in that case
// alone and is left as it was otherwise.
engine::GameObject* Build(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
    auto archive = engine::ContentArchive::Load(bytes);
    if (!archive) {
        if (error != nullptr) {
            *error = archive.error();
        }
        return nullptr;
    }
    engine::ContentArchive::RegisterTemplate("banner", archive.value());
    engine::GameObject* root = engine::Instantiate("banner");
    // The name is given up once the object exists, so the next Build can register other bytes
    // under it.
    engine::Templates::Unregister("banner");
    return root;
}

class TopBannerTest : public BannersFixture {
protected:
    TopBannerTest() {
        // Clearing first means the kinds are registered into an empty registry, whatever ran
        // before.
        engine::ArchiveComponentRegistry::Clear();
        RegisterTopBannerArchiveKinds();
        engine::UrlOpener::ResetToDefaults();
        engine::UrlOpener::Install();
    }
    ~TopBannerTest() override {
        engine::ArchiveComponentRegistry::Clear();
        engine::UrlOpener::ResetToDefaults();
    }
};

TEST_F(TopBannerTest, ABannerArchiveBuildsAnInterfaceBannerWithItsArtworkAndWords) {
    // An unknown field gets an archive refused, so a root coming back here also shows that
    // subtitle and textColour are accepted.
    engine::GameObject* root = Build(BannerArchive({{"artwork", 0},
                                                    {"title", "New pictures"},
                                                    {"subtitle", "Every week"},
                                                    {"textColour", {1, 1, 0, 1}}}));
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<engine::RectTransform*>(root->GetTransform()), nullptr);
    auto* banner = root->GetComponent<UITopBanner>();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->look().artwork, nullptr);
    EXPECT_EQ(banner->look().artwork->width(), 6);
    ASSERT_NE(banner->look().artwork->PixelData(), nullptr);
    // Pixel 5 is the last of the first stored row in a picture 6 wide: 5 * 40 = 200.
    EXPECT_EQ(banner->look().artwork->PixelData()[5].r, 200) << "the decoded pixels are the archive's";
    EXPECT_NE(banner->button(), nullptr);
    std::vector<std::string> words;
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
        words.push_back(text->text());
    }
    // The whole list is compared, so an extra text or a swapped title and subtitle fails too.
    EXPECT_EQ(words, (std::vector<std::string>{"New pictures", "Every week"}));
}

TEST_F(TopBannerTest, ArchivesThatAreNotWellFormedBannersAreRefused) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
    };
    // Each row departs in one respect from an archive that would build, so a refusal can be put
    // down to that one thing.
    const Case cases[] = {
        {"plain root", BannerArchive({{"artwork", 0}, {"title", "x"}}, false)},
        {"unknown transform kind", BannerArchive({{"artwork", 0}, {"title", "x"}}, true, "Spline")},
        {"no artwork", BannerArchive({{"title", "x"}})},
        {"artwork out of range", BannerArchive({{"artwork", 3}, {"title", "x"}})},
        {"title too long", BannerArchive({{"artwork", 0}, {"title", std::string(200, 'x')}})},
        {"unknown field", BannerArchive({{"artwork", 0}, {"title", "x"}, {"script", "run()"}})},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Build(c.bytes, &error), nullptr) << c.label;
    }
    // Banner is the name BannerArchive gives the root, so a half-built object left in the scene
    // would be found here.
    EXPECT_EQ(engine::GameObject::Find("Banner"), nullptr) << "nothing is left of a refused banner";
}

TEST_F(TopBannerTest, TappingABannerUnlocksItsPictureOrOpensOnlyWebLinks) {
    struct Case {
        TopBannerType type;
        const char* target;
        bool opened;
    };
    const Case cases[] = {
        {TopBannerType::OPEN_LINK, "https://example.org/new", true},
        {TopBannerType::OPEN_LINK, "intent://settings", false},
        {TopBannerType::OPEN_LINK, "mailto:someone@example.org", false},
    };
    for (const Case& c : cases) {
        // Records pile up across taps, so they are emptied for each case and the count below
        // belongs to one tap.
        engine::UrlOpener::ClearRecords();
        UITopBanner* banner = MakeBanner("link");
        // Initialize ties the row's action to the button, so it has to come before the click is
        // invoked.
        banner->Initialize(BannerRow("link", c.type, c.target));
        banner->button()->onClick().Invoke();
        EXPECT_EQ(engine::UrlOpener::Records().size(), c.opened ? 1u : 0u) << c.target;
    }
    UITopBanner* unlock = MakeBanner("unlock");
    unlock->Initialize(BannerRow("unlock", TopBannerType::UNLOCK_IMAGE, "2"));
    // Checked before the tap as well, to show that Initialize alone does not unlock the picture.
    EXPECT_FALSE(RuntimeGameConfig::Instance().CheckUnlocked("2"));
    unlock->button()->onClick().Invoke();
    EXPECT_TRUE(RuntimeGameConfig::Instance().CheckUnlocked("2"));
    // A second row given to the same banner replaces the action instead of adding one.
    unlock->Initialize(BannerRow("unlock", TopBannerType::OPEN_LINK, "https://example.org/"));
    engine::UrlOpener::ClearRecords();
    unlock->button()->onClick().Invoke();
    EXPECT_EQ(engine::UrlOpener::Records().size(), 1u);
}

} // namespace
