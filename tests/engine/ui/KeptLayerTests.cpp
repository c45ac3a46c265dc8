// The interface kept in a premultiplied layer and laid over new frames: the same image as painting
// the commands directly, only the blocks it covers visited, and in the frame loop a changed
// interface drawn anew.
#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIKeptLayer.h"
#include "engine/ui/UILayerBlend.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIPixelBuffer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITexture.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::UIDrawCommand;
using engine::UIDrawList;
using engine::UIPixelBuffer;

constexpr int Width = 100; // not a whole number of blocks: the last column of blocks is cut
constexpr int Height = 70;

// An anti-aliased disc with a translucent core: the texels an icon has.
std::shared_ptr<const engine::Texture> Disc(int size) {
    std::vector<Color32> pixels(static_cast<std::size_t>(size * size));
    const float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            const float cover = std::clamp(radius - d, 0.0f, 1.0f) * (d < radius * 0.4f ? 0.6f : 1.0f);
            pixels[static_cast<std::size_t>(y * size + x)] = {static_cast<uint8_t>(200 + x), 90,
                                                              static_cast<uint8_t>(40 + y * 3),
                                                              static_cast<uint8_t>(std::lround(cover * 255))};
        }
    }
    return engine::PaintedTexture(size, size, pixels);
}

// Graded coverage, as a rendered glyph's edges have.
std::shared_ptr<const engine::UIMask> GlyphMask(int width, int height) {
    auto mask = std::make_shared<engine::UIMask>();
    mask->width = width;
    mask->height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            mask->coverage.push_back(static_cast<uint8_t>((x * 37 + y * 11) % 256));
        }
    }
    return mask;
}

UIDrawCommand Quad(Rect rect, Color colour) {
    UIDrawCommand c;
    c.rect = rect;
    c.color = colour;
    return c;
}

// Text over a translucent panel, an opaque box, a translucent image, a clipped image and a clipped
// sector, and commands that show nothing (alpha 0, clipped away).
UIDrawList Interface() {
    UIDrawList list;
    list.commands.push_back(Quad(Rect(0, 0, 100, 30), {1, 1, 1, 0.85f}));
    UIDrawCommand text;
    text.kind = UIDrawCommand::Kind::Glyph;
    text.rect = Rect(6.4f, 4, 30, 14);
    text.mask = GlyphMask(30, 14);
    text.color = {0.1f, 0.1f, 0.1f, 1};
    list.commands.push_back(text);
    list.commands.push_back(Quad(Rect(5.5f, 40.25f, 30, 20), {0.2f, 0.4f, 0.9f, 1}));
    UIDrawCommand image = Quad(Rect(50.3f, 35.7f, 40, 30), {1, 0.8f, 0.6f, 0.9f});
    image.texture = Disc(16);
    list.commands.push_back(image);
    UIDrawCommand clipped = image;
    clipped.rect = Rect(20, 20, 40, 40);
    clipped.clipped = true;
    clipped.clip = Rect(25.5f, 22.25f, 20, 30.5f);
    list.commands.push_back(clipped);
    UIDrawCommand sector = Quad(Rect(60, 0, 40, 40), {0.9f, 0.2f, 0.3f, 0.7f});
    sector.kind = UIDrawCommand::Kind::Radial;
    sector.fillAmount = 0.6f;
    sector.clipped = true;
    sector.clip = Rect(62.5f, 5.25f, 30, 20.5f);
    list.commands.push_back(sector);
    list.commands.push_back(Quad(Rect(0, 0, 100, 70), {0, 0, 0, 0}));
    UIDrawCommand away = Quad(Rect(0, 0, 100, 70), {1, 0, 0, 1});
    away.clipped = true;
    away.clip = Rect(200, 200, 10, 10);
    list.commands.push_back(away);
    return list;
}

UIPixelBuffer Gradient() {
    UIPixelBuffer frame(Width, Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            frame.At(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 3), 128, 255};
        }
    }
    return frame;
}

UIPixelBuffer Speckled() {
    UIPixelBuffer frame(Width, Height);
    uint32_t seed = 12345;
    for (Color32& p : frame.pixels) {
        seed = seed * 1103515245u + 12345u;
        p = {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
             static_cast<uint8_t>(seed >> 8), 255};
    }
    return frame;
}

int LargestDifference(const UIPixelBuffer& a, const UIPixelBuffer& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        largest = std::max({largest, std::abs(a.pixels[i].r - b.pixels[i].r),
                            std::abs(a.pixels[i].g - b.pixels[i].g), std::abs(a.pixels[i].b - b.pixels[i].b),
                            std::abs(a.pixels[i].a - b.pixels[i].a)});
    }
    return largest;
}

TEST(UIKeptLayerTest, LaidOverAFrameItGivesTheImageOfPaintingTheCommands) {
    engine::RenderWorkers workers(4);
    engine::UIPainter painter;
    engine::UIKeptLayer kept;
    const UIDrawList list = Interface();
    kept.Repaint(list, Width, Height, painter, workers);
    for (const UIPixelBuffer& background : {Gradient(), Speckled()}) {
        UIPixelBuffer direct = background;
        painter.Paint(list, direct.Surface(), workers);
        UIPixelBuffer composed = background;
        kept.CompositeOver(composed.Surface(), workers);
        ASSERT_GT(LargestDifference(direct, background), 100) << "the list paints something";
        EXPECT_LE(LargestDifference(direct, composed), 2);
        // Above the panel, away from the boxes, the frame is left exactly as it was.
        for (int x = 40; x < 48; ++x) {
            EXPECT_EQ(composed.At(x, 2), background.At(x, 2)) << x;
        }
    }
    // The blocks of the top left corner are empty and skipped; the panel's are not.
    EXPECT_GE(kept.coveredPixels(), static_cast<std::size_t>(Width * 30));
    EXPECT_LE(kept.coveredPixels(), static_cast<std::size_t>(Width * Height - 6 * 48));
}

TEST(UIKeptLayerTest, CommandsThatShowNothingCoverNoBlock) {
    UIDrawList list;
    list.commands.push_back(Quad(Rect(0, 0, 100, 70), {1, 1, 1, 0}));
    UIDrawCommand away = Quad(Rect(0, 0, 100, 70), {1, 1, 1, 1});
    away.clipped = true;
    away.clip = Rect(-50, -50, 20, 20);
    list.commands.push_back(away);
    list.commands.push_back(Quad(Rect(150, 10, 30, 30), {1, 1, 1, 1})); // off the frame
    engine::RenderWorkers workers(2);
    engine::UIPainter painter;
    engine::UIKeptLayer kept;
    kept.Repaint(list, Width, Height, painter, workers);
    EXPECT_EQ(kept.coveredPixels(), 0u);
    UIPixelBuffer frame = Speckled();
    kept.CompositeOver(frame.Surface(), workers);
    EXPECT_EQ(frame.pixels, Speckled().pixels);
}

TEST(UIKeptLayerTest, PaintedAgainItShowsOnlyTheNewList) {
    engine::RenderWorkers workers(3);
    engine::UIPainter painter;
    engine::UIKeptLayer kept;
    UIDrawList list = Interface();
    kept.Repaint(list, Width, Height, painter, workers);
    // The box moves and the image goes: nothing of them may stay in the layer.
    list.commands[2].rect = Rect(60.5f, 2, 30, 20);
    list.commands.erase(list.commands.begin() + 3);
    kept.Repaint(list, Width, Height, painter, workers);
    UIPixelBuffer direct = Gradient();
    painter.Paint(list, direct.Surface(), workers);
    UIPixelBuffer composed = Gradient();
    kept.CompositeOver(composed.Surface(), workers);
    EXPECT_LE(LargestDifference(direct, composed), 2);
    EXPECT_EQ(composed.At(10, 20), Gradient().At(10, 20)) << "where the box was";
    // A layer of another size is not laid over a frame it does not fit.
    UIPixelBuffer other(Width + 1, Height, {1, 2, 3, 255});
    kept.CompositeOver(other.Surface(), workers);
    EXPECT_EQ(other.pixels, UIPixelBuffer(Width + 1, Height, {1, 2, 3, 255}).pixels);
}

TEST(UIKeptLayerTest, OnlyWhereCommandsChangedIsPaintedAgainAndTheImageStaysTheSame) {
    engine::RenderWorkers workers(3);
    engine::UIPainter painter;
    engine::UIKeptLayer kept;
    const UIDrawList before = Interface();
    kept.Repaint(before, Width, Height, painter, workers);
    // The box slides under the clipped image, the text turns red; the rest stays.
    UIDrawList list = before;
    list.commands[2].rect = Rect(20.5f, 38.75f, 30, 20);
    list.commands[1].color = {0.9f, 0.1f, 0.1f, 1};
    ASSERT_TRUE(kept.RepaintChanges(before, list, painter, workers));
    for (const UIPixelBuffer& background : {Gradient(), Speckled()}) {
        UIPixelBuffer direct = background;
        painter.Paint(list, direct.Surface(), workers);
        UIPixelBuffer composed = background;
        kept.CompositeOver(composed.Surface(), workers);
        EXPECT_LE(LargestDifference(direct, composed), 2);
        EXPECT_EQ(composed.At(10, 20), background.At(10, 20)) << "where the box was";
    }
    // Lists that do not pair up command by command, or a change over most of the frame: not here.
    UIDrawList longer = list;
    longer.commands.push_back(Quad(Rect(1, 1, 2, 2), {1, 1, 1, 1}));
    EXPECT_FALSE(kept.RepaintChanges(list, longer, painter, workers));
    UIDrawList grown = list;
    grown.commands[0].rect = Rect(0, 0, 100, 70);
    EXPECT_FALSE(kept.RepaintChanges(list, grown, painter, workers));
}

// A layer painted band by band into stored blocks gives exactly what the list painted over a whole
// transparent frame gives, laid over with the premultiplied rule: commands across band edges, a glyph,
// a clipped sector, a frame that is not a whole number of blocks.
TEST(UIKeptLayerTest, StoredBlocksHoldExactlyTheWholeFramePainting) {
    constexpr int W = 91;
    constexpr int H = 301;
    UIDrawList list;
    list.commands.push_back(Quad(Rect(0, 120.5f, 91, 20.25f), {0.3f, 0.6f, 0.9f, 0.8f}));
    UIDrawCommand disc = Quad(Rect(10.3f, 100.7f, 60, 180), {1, 0.8f, 0.6f, 0.9f});
    disc.texture = Disc(16);
    list.commands.push_back(disc);
    UIDrawCommand text;
    text.kind = UIDrawCommand::Kind::Glyph;
    text.rect = Rect(60.4f, 250, 30, 14);
    text.mask = GlyphMask(30, 14);
    text.color = {0.1f, 0.1f, 0.1f, 1};
    list.commands.push_back(text);
    UIDrawCommand sector = Quad(Rect(40, 230, 51, 71), {0.9f, 0.2f, 0.3f, 0.7f});
    sector.kind = UIDrawCommand::Kind::Radial;
    sector.fillAmount = 0.6f;
    sector.clipped = true;
    sector.clip = Rect(42.5f, 240.25f, 48.5f, 60.75f);
    list.commands.push_back(sector);
    list.commands.push_back(Quad(Rect(3, 2, 5, 5), {1, 1, 1, 1}));
    engine::RenderWorkers workers(4);
    engine::UIPainter painter;
    UIPixelBuffer whole(W, H, {0, 0, 0, 0});
    painter.Paint(list, whole.Surface(), workers);
    UIPixelBuffer background(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            background.At(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y), 128, 255};
        }
    }
    UIPixelBuffer expected = background;
    for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
        Color32 c = whole.pixels[i];
        c = {std::min(c.r, c.a), std::min(c.g, c.a), std::min(c.b, c.a), c.a};
        engine::BlendPremultipliedRowScalar(&c, &expected.pixels[i], 1);
    }
    engine::UIKeptLayer kept;
    kept.Repaint(list, W, H, painter, workers);
    UIPixelBuffer composed = background;
    kept.CompositeOver(composed.Surface(), workers);
    EXPECT_EQ(composed.pixels, expected.pixels);
    // Changed where two bands meet, and a glyph: the same again.
    UIDrawList moved = list;
    moved.commands[0].rect = Rect(0, 118.5f, 91, 20.25f);
    moved.commands[4].color = {0, 0, 0, 0};
    moved.commands[2].color = {0.8f, 0.1f, 0.1f, 1}; // a box off the layer's left edge
    ASSERT_TRUE(kept.RepaintChanges(list, moved, painter, workers));
    whole = UIPixelBuffer(W, H, {0, 0, 0, 0});
    painter.Paint(moved, whole.Surface(), workers);
    expected = background;
    for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
        Color32 c = whole.pixels[i];
        c = {std::min(c.r, c.a), std::min(c.g, c.a), std::min(c.b, c.a), c.a};
        engine::BlendPremultipliedRowScalar(&c, &expected.pixels[i], 1);
    }
    composed = background;
    kept.CompositeOver(composed.Surface(), workers);
    EXPECT_EQ(composed.pixels, expected.pixels);
}

// The colouring screen's shape: a flat bar at the top, a textured band at the bottom, a button between.
// The layer holds the blocks they cover, not the frame, and a block of one colour only that colour;
// what goes from the interface gives its memory back.
TEST(UIKeptLayerTest, ItsMemoryFollowsTheInterfacesArea) {
    constexpr int W = 1080;
    constexpr int H = 1920;
    const std::size_t frameBytes = static_cast<std::size_t>(W) * H * sizeof(Color32);
    const std::size_t bandBytes = static_cast<std::size_t>(W) * 300 * sizeof(Color32);
    UIDrawList list;
    list.commands.push_back(Quad(Rect(0, 1760, 1080, 160), {1, 1, 1, 0.85f}));
    UIDrawCommand band = Quad(Rect(0, 0, 1080, 300), {1, 1, 1, 0.95f});
    std::vector<Color32> stripes;
    for (int i = 0; i < 16 * 16; ++i) {
        stripes.push_back({static_cast<uint8_t>(i), 90, 200, static_cast<uint8_t>(128 + i % 16 * 8)});
    }
    band.texture = engine::PaintedTexture(16, 16, stripes);
    list.commands.push_back(band);
    list.commands.push_back(Quad(Rect(930.5f, 900.5f, 120, 120), {1, 0.7f, 0.2f, 1}));
    engine::RenderWorkers workers(4);
    engine::UIPainter painter;
    engine::UIKeptLayer kept;
    UIDrawList flat = list;
    flat.commands[1].texture = nullptr;
    kept.Repaint(flat, W, H, painter, workers);
    const std::size_t flatBytes = kept.bytes();
    kept.Repaint(list, W, H, painter, workers);
    const std::size_t covered = static_cast<std::size_t>(W) * (160 + 304) + 128 * 128;
    EXPECT_EQ(kept.coveredPixels(), covered);
    EXPECT_LT(kept.bytes(), frameBytes / 2);
    EXPECT_GT(kept.bytes(), flatBytes + bandBytes * 9 / 10) << "the textured band's blocks are stored";
    const std::size_t full = kept.bytes();
    // The band goes (alpha 0) and the bar changes colour: the band's blocks are freed for reuse, and a
    // whole repaint drops them.
    UIDrawList fewer = list;
    fewer.commands[1].color = {1, 1, 1, 0};
    fewer.commands[0].color = {0.2f, 0.2f, 0.2f, 1};
    ASSERT_TRUE(kept.RepaintChanges(list, fewer, painter, workers));
    EXPECT_EQ(kept.coveredPixels(), static_cast<std::size_t>(W) * 160 + 128 * 128);
    kept.Repaint(fewer, W, H, painter, workers);
    EXPECT_LT(kept.bytes(), full - bandBytes * 9 / 10);
    for (const UIDrawList* shown : {&fewer, &list}) {
        kept.Repaint(*shown, W, H, painter, workers);
        UIPixelBuffer direct(W, H, {40, 80, 120, 255});
        painter.Paint(*shown, direct.Surface(), workers);
        UIPixelBuffer composed(W, H, {40, 80, 120, 255});
        kept.CompositeOver(composed.Surface(), workers);
        EXPECT_LE(LargestDifference(direct, composed), 2);
    }
    kept.Release();
    EXPECT_EQ(kept.bytes(), 0u);
    EXPECT_FALSE(kept.Holds(W, H));
}

TEST(UIKeptLayerTest, FramesWhoseCamerasChangeShowTheInterfaceAsItIsNow) {
    engine::testing::EngineHarness harness;
    uitest::UiScene scene(harness, 24, 24);
    engine::RenderSystem::Install();
    auto* eye = engine::GameObject::Create("camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    engine::Image* box = uitest::UiScene::Box(scene.root, "Box", 0, 0, 8, 8, {1, 1, 1, 0.5f});
    engine::UISystem::SetDrawToMainFramebuffer(true);
    const auto& frame = engine::Framebuffer::Main();
    // Each frame the picture changes, as in a pan: the first paints the interface, the second keeps
    // it in the layer, the rest lay the layer over.
    for (int i = 0; i < 4; ++i) {
        const uint8_t grey = static_cast<uint8_t>(40 * i);
        camera->SetBackgroundColor(Color32(grey, grey, grey, 255));
        const uint64_t before = frame.FrameNumber();
        harness.RunFrames(1);
        ASSERT_EQ(frame.FrameNumber(), before + 1) << i;
        const int half = (255 + grey + 1) / 2;
        EXPECT_NEAR(frame.GetPixel(4, 20).r, half, 1) << i; // row 20 from the top: y 3, in the box
        EXPECT_EQ(frame.GetPixel(16, 4), Color32(grey, grey, grey, 255)) << i;
    }
    // The interface changes under a changing picture: the box moves and turns opaque.
    const auto counted = engine::UISystem::Counts();
    box->rectTransform()->SetAnchoredPosition({12, 12});
    box->SetColor({0, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        camera->SetBackgroundColor(Color32(10, 20, static_cast<uint8_t>(30 + i), 255));
        harness.RunFrames(1);
        EXPECT_EQ(frame.GetPixel(16, 4), Color32(0, 255, 0, 255)) << i; // y 19, in the moved box
        EXPECT_EQ(frame.GetPixel(4, 20), Color32(10, 20, static_cast<uint8_t>(30 + i), 255)) << i;
    }
    // One command changed, once. The change covers most of this small frame, so that frame is painted
    // directly, the next into the layer, and the last only lays the layer over.
    const auto now = engine::UISystem::Counts();
    EXPECT_EQ(now.frames - counted.frames, 3u);
    EXPECT_EQ(now.changedCommands - counted.changedCommands, 1u);
    EXPECT_EQ(now.directPaints - counted.directPaints, 1u);
    EXPECT_EQ(now.layerPaints - counted.layerPaints, 1u);
    engine::RenderSystem::Uninstall();
    engine::Screen::ResetToDefaults();
}

} // namespace
