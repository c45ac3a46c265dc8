/*
 * Checks the watermark code at three levels: pixel arithmetic on plain Pixels values, the element
 * that stamps a texture and can restore it, and the artwork drawn from a text. The blend tests
 * need no engine, while those that create textures first set up an EngineHarness. Solid makes
 * one-colour pictures and Stamped tells whether a pixel has left that colour, so a black watermark
 * on white shows which pixels were written.
 */
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "ui_toolkit/offers/UIWatermarkElement.h"
#include "ui_toolkit/offers/WatermarkArtwork.h"
#include "ui_toolkit/offers/WatermarkBlend.h"

#include <gtest/gtest.h>

using engine::Color32;
using WatermarkBlend::Pixels;

namespace {

Pixels Solid(int width, int height, Color32 colour) {
    return {width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height, colour)};
}

std::shared_ptr<engine::Texture2D> Texture(int width, int height, Color32 colour) {
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32);
    texture->SetPixels32(Solid(width, height, colour).pixels);
    return texture;
}

// Compares colour only: a change in alpha alone does not count as stamped. The index x + y * width
// has no range check, so callers must pass coordinates inside the target.
bool Stamped(const Pixels& target, int x, int y, Color32 original) {
    const Color32 p = target.pixels[static_cast<std::size_t>(x + y * target.width)];
    return p.r != original.r || p.g != original.g || p.b != original.b;
}

} // namespace

TEST(WatermarkBlendTest, PlacesTheWatermarkRightAlignedAboveTheLowerThird) {
    const Color32 white{255, 255, 255, 255};
    Pixels target = Solid(1024, 1024, white);
    // The 300 columns end at the right edge, so the first is 1024 - 300 = 724. The checks take two
    // opposite corners of the rectangle and one pixel just past its left side and past each row
    // limit.
    ASSERT_TRUE(WatermarkBlend::Composite(target, Solid(300, 100, {0, 0, 0, 255})));
    // Rows 266..365, columns 724..1023.
    EXPECT_TRUE(Stamped(target, 724, 365, white));
    EXPECT_TRUE(Stamped(target, 1023, 266, white));
    EXPECT_FALSE(Stamped(target, 723, 300, white));
    EXPECT_FALSE(Stamped(target, 900, 366, white));
    EXPECT_FALSE(Stamped(target, 900, 265, white));
}

TEST(WatermarkBlendTest, OverBlendingKeepsAnOpaquePictureOpaque) {
    struct Case {
        Color32 target, watermark, expected;
    };
    const std::vector<Case> cases = {
        // Transparent watermark: unchanged; opaque: replaced.
        {{10, 20, 30, 255}, {200, 100, 50, 0}, {10, 20, 30, 255}},
        {{10, 20, 30, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
        // Half-transparent over opaque: half way, and still opaque.
        {{0, 0, 0, 255}, {255, 255, 255, 128}, {128, 128, 128, 255}},
        // Over a transparent target the watermark shows as it is.
        {{0, 0, 0, 0}, {255, 0, 0, 128}, {255, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        // The last case shows that colour is weighted by the combined alpha: plain mixing with the
        // black target would give red 128, but a target of alpha 0 adds nothing and red stays 255.
        const Color32 out = WatermarkBlend::Over(c.target, c.watermark);
        EXPECT_EQ(out.r, c.expected.r);
        EXPECT_EQ(out.g, c.expected.g);
        EXPECT_EQ(out.b, c.expected.b);
        EXPECT_EQ(out.a, c.expected.a);
    }
}

TEST(WatermarkBlendTest, MipLevelsAndSizeChecks) {
    // The level is watermark width over picture width, rounded: 300 / 1024 = 0.29 gives 0 and 700
    // / 512 = 1.37 gives 1.
    EXPECT_EQ(WatermarkBlend::MipLevel(300, 1024), 0);
    EXPECT_EQ(WatermarkBlend::MipLevel(700, 512), 1);
    EXPECT_EQ(WatermarkBlend::MipLevel(1280, 512), 2); // 2.5 rounds to even
    const Pixels half = WatermarkBlend::Downscale(Solid(700, 100, {9, 9, 9, 9}), 1);
    EXPECT_EQ(half.width, 350);
    EXPECT_EQ(half.height, 50);
    // A watermark wider than the picture is clipped at the left edge, not wrapped into other rows.
    const Color32 white{255, 255, 255, 255};
    Pixels narrow = Solid(50, 50, white);
    // Right alignment puts the 80 columns at -30..49 of the 50-wide picture, so column 0 is
    // covered in the ten rows 8..17.
    ASSERT_TRUE(WatermarkBlend::Composite(narrow, Solid(80, 10, {0, 0, 0, 255})));
    for (int y = 0; y < 50; ++y) {
        const bool inBand = y <= 17 && y >= 8;
        EXPECT_EQ(Stamped(narrow, 0, y, white), inBand) << y;
    }
    // Arrays that do not match their sizes are refused before anything is written.
    Pixels broken{10, 10, std::vector<Color32>(50, white)};
    // 10x10 needs 100 pixels but the array has 50. The next case has the mismatch on the
    // watermark's side, 3 pixels instead of 16.
    EXPECT_FALSE(WatermarkBlend::Composite(broken, Solid(2, 2, {0, 0, 0, 255})));
    Pixels fine = Solid(10, 10, white);
    EXPECT_FALSE(WatermarkBlend::Composite(fine, Pixels{4, 4, std::vector<Color32>(3)}));
    EXPECT_FALSE(Stamped(fine, 9, 3, white));
}

TEST(UIWatermarkElementTest, AddsDeletesAndForgetsThePicturesPixels) {
    engine::testing::EngineHarness harness;
    auto* element = engine::GameObject::Create("Watermark")->AddComponent<UIWatermarkElement>();
    const Color32 white{255, 255, 255, 255};
    auto picture = Texture(512, 512, white);
    auto watermark = Texture(700, 40, {0, 0, 0, 255});
    EXPECT_FALSE(element->DeleteWatermark(*picture));
    ASSERT_TRUE(element->AddWatermark(*picture, *watermark));
    // This copy also serves further down as the expected picture after one stamping.
    Pixels stamped{512, 512, picture->GetPixels32()};
    // Composited at level 1: 350 wide.
    EXPECT_TRUE(Stamped(stamped, 512 - 350, 182, white));
    EXPECT_FALSE(Stamped(stamped, 512 - 351, 182, white));

    ASSERT_TRUE(element->DeleteWatermark(*picture));
    EXPECT_EQ(picture->GetPixels32(), Solid(512, 512, white).pixels);

    // A second compositing over a stamped picture keeps the stamped pixels, so a delete restores one
    // watermark only.
    ASSERT_TRUE(element->AddWatermark(*picture, *watermark));
    ASSERT_TRUE(element->AddWatermark(*picture, *watermark));
    const std::vector<Color32> once = stamped.pixels;
    ASSERT_TRUE(element->DeleteWatermark(*picture));
    EXPECT_EQ(picture->GetPixels32(), once);

    element->Clear();
    EXPECT_FALSE(element->DeleteWatermark(*picture));
    // Kept pixels of another size are never written into a texture.
    ASSERT_TRUE(element->AddWatermark(*picture, *watermark));
    auto other = Texture(256, 256, white);
    EXPECT_FALSE(element->DeleteWatermark(*other));
}

TEST(WatermarkArtworkTest, DrawsLettersOnAHalfTransparentPill) {
    engine::testing::EngineHarness harness;
    auto texture = WatermarkArtwork::Make("Colouring Game", 96);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->height(), 96);
    EXPECT_GT(texture->width(), 96 * 2);
    int letters = 0;
    int ink = 0;
    int clear = 0;
    // Alpha is tested first, since the colour of a fully transparent pixel means nothing. Light,
    // nearly opaque pixels count as letters and dark ones of any other alpha as pill; shades in
    // between match neither and are left out.
    for (const Color32& p : texture->GetPixels32()) {
        if (p.a == 0) {
            ++clear;
        } else if (p.r > 200 && p.a > 200) {
            ++letters;
        } else if (p.r < 60) {
            ++ink;
        }
    }
    EXPECT_GT(letters, 200);
    EXPECT_GT(ink, letters);
    EXPECT_GT(clear, 0); // rounded corners
}
