/*
 * Builds small canvases, renders them to a pixel buffer or the main framebuffer, and checks single
 * pixels or the painted share of the image. Boxes are placed from the lower left while pixels are
 * read with rows top-down, so a box at y 0 appears in the last rows. The tests cover filled
 * images, masks, drawing over the main framebuffer, redrawing after a texture changes, and sprites
 * painted on demand. Each test makes its harness before its scene, because the scene is built on
 * it. Settings have to be in place before the frame that is meant to show them.
 */
#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITexture.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using uitest::UiScene;

// Share of the 100x100 image's pixels that the fill painted white on black.
float Painted(const engine::UIPixelBuffer& frame) {
    // The loop is fixed at 100 by 100, so the frame must be at least that large. One channel is
    // enough for white on black, and the threshold counts an edge pixel at half coverage (128) as
    // painted.
    int painted = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            painted += frame.At(x, y).r > 127 ? 1 : 0;
        }
    }
    return static_cast<float>(painted) / 10000.0f;
}

TEST(RasterTest, FilledImagesPaintTheirShareFromTheOrigin) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 100, 100);
    auto* image = UiScene::Box(scene.root, "Fill", 0, 0, 100, 100);
    image->SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        int probeX, probeY; // a pixel (rows top-down) that must be painted
    };
    // The probes pin down the side each origin means. Horizontal 0 starts at the left and 1 at the
    // right; vertical 0 starts at the bottom (row 95) and 1 at the top. Radial360 from origin 2
    // starts at the top and turns clockwise, so a quarter fills the upper right, (75, 25); from
    // origin 0 it starts at the bottom, so a half fills the left side, (25, 50).
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 5, 50},  {Image::FillMethod::Horizontal, 1, 0.3f, 95, 50},
        {Image::FillMethod::Vertical, 0, 0.25f, 50, 95},  {Image::FillMethod::Vertical, 1, 0.25f, 50, 5},
        {Image::FillMethod::Radial360, 2, 0.25f, 75, 25}, {Image::FillMethod::Radial360, 0, 0.5f, 25, 50},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        // A new frame for each case keeps an earlier fill out of the count, while the image itself
        // is reused and has to take up its new settings.
        engine::UIPixelBuffer frame(100, 100);
        engine::UISystem::RenderCanvases(frame);
        // The tolerance of 0.02 is 200 of the 10000 pixels, room for those that a slanted sector
        // edge cuts through.
        EXPECT_NEAR(Painted(frame), c.amount, 0.02f) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_EQ(frame.At(c.probeX, c.probeY).r, 255) << static_cast<int>(c.method) << "/" << c.origin;
    }
    // An empty fill has no edge, so not one pixel may be painted and the share is compared
    // exactly.
    image->SetFillAmount(0.0f);
    engine::UIPixelBuffer empty(100, 100);
    engine::UISystem::RenderCanvases(empty);
    EXPECT_EQ(Painted(empty), 0.0f);
}

TEST(RasterTest, HalfPixelEdgesBlendAndHiddenMaskGraphicStillClips) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 20, 20);
    // The right edge at 10.5 cuts pixel 10 in half. The red mask graphic would show up there if it
    // were painted: half red over black and then half white leaves red at about 191, while the
    // child alone gives 128.
    auto* mask = UiScene::Box(scene.root, "Mask", 0, 0, 10.5f, 20, {1, 0, 0, 1});
    mask->GetGameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    UiScene::Box(mask->rectTransform(), "Child", 0, 0, 20, 20, {1, 1, 1, 1});
    engine::UIPixelBuffer frame(20, 20);
    engine::UISystem::RenderCanvases(frame);
    EXPECT_EQ(frame.At(5, 5), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(frame.At(10, 5).r, 128) << "half covered";
    EXPECT_EQ(frame.At(15, 5), (engine::Color32{0, 0, 0, 255})) << "clipped by the mask";
    // The mask's own graphic is hidden but still takes the pointer.
    EXPECT_EQ(engine::EventSystem::RaycastTop({5, 5}),
              mask->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject());
    // The child is 20 wide and reaches x 15, but the mask ends at 10.5 and cuts pointer hits as it
    // cuts pixels.
    EXPECT_EQ(engine::EventSystem::RaycastTop({15, 5}), nullptr);
}

TEST(RasterTest, CanvasesCanDrawOverTheMainFramebuffer) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 40, 30);
    UiScene::Box(scene.root, "Box", 10, 0, 10, 10, {0, 0, 1, 1});
    // No buffer is passed in this test: with this set, the harness frame itself draws the canvas
    // into the main framebuffer.
    engine::UISystem::SetDrawToMainFramebuffer(true);
    harness.RunFrames(1);
    const auto& frame = engine::Framebuffer::Main();
    ASSERT_EQ(frame.Width(), 40);
    ASSERT_EQ(frame.Height(), 30);
    EXPECT_EQ(frame.GetPixel(15, 25), (engine::Color32{0, 0, 255, 255})); // row 25 from the top: y 4
    EXPECT_EQ(frame.GetPixel(5, 25), (engine::Color32{0, 0, 0, 255}));
}

TEST(RasterTest, ATextureRepaintedInPlaceIsDrawnAgainOverAnIdleScene) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 16, 16);
    engine::RenderSystem::Install();
    auto* eye = engine::GameObject::Create("camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color::Black());
    auto texture = engine::Object::Create<engine::Texture2D>(1, 1);
    texture->SetPixel32(0, 0, {255, 0, 0, 255});
    auto* raw =
        UiScene::Rect(scene.root, "Raw", 0, 0, 8, 8)->GetGameObject()->AddComponent<engine::RawImage>();
    raw->SetTexture(texture);
    engine::UISystem::SetDrawToMainFramebuffer(true);
    // Runs one harness frame and returns how far the framebuffer's frame number moved, so 0 means
    // that nothing was drawn in that frame.
    auto framesDrawn = [&] {
        const uint64_t before = engine::Framebuffer::Main().FrameNumber();
        harness.RunFrames(1);
        return engine::Framebuffer::Main().FrameNumber() - before;
    };
    // The first frame draws the scene and its count is ignored. Only after it can the next one be
    // idle.
    framesDrawn();
    EXPECT_EQ(engine::Framebuffer::Main().GetPixel(4, 12), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(framesDrawn(), 0u) << "nothing changed";
    // The image still holds the same texture object, so the redraw has to come from the changed
    // pixels and not from a new SetTexture call.
    texture->SetPixel32(0, 0, {0, 0, 255, 255});
    EXPECT_EQ(framesDrawn(), 1u);
    EXPECT_EQ(engine::Framebuffer::Main().GetPixel(4, 12), (engine::Color32{0, 0, 255, 255}));
    // Both calls undo global state that would otherwise carry over to later tests in the same
    // process. The checks above are EXPECT and not ASSERT, so these lines run even after one has
    // failed.
    engine::RenderSystem::Uninstall();
    engine::Screen::ResetToDefaults();
}

// A window's panel painted in code: nothing is painted while its window is hidden (inactive, or on a
// page clipped out of view), it is painted once when first drawn and shows what the texture set
// directly shows, and it is let go when its window closes and painted again when it opens again.
TEST(RasterTest, PaintedSpritesArePaintedWhenFirstDrawnAndLetGoWhenDisabled) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 40, 20);
    int paints = 0;
    // A weak pointer watches the latest painted texture without keeping it alive, so expired()
    // tells when its last owner let go.
    std::weak_ptr<const engine::Texture> painted;
    const auto paint = [&] {
        ++paints;
        std::vector<engine::Color32> pixels(16 * 8, engine::Color32{255, 255, 255, 255});
        // The first 16 entries are one row, and making it red shows which way up the texture is
        // drawn: it has to appear at the bottom, row 19 of the 20-pixel frame.
        for (int x = 0; x < 16; ++x) {
            pixels[static_cast<std::size_t>(x)] = {255, 0, 0, 255};
        }
        auto texture = engine::PaintedTexture(16, 8, pixels);
        painted = texture;
        return texture;
    };
    auto* direct = UiScene::Box(scene.root, "Direct", 0, 0, 16, 8);
    direct->SetSprite(paint());
    // The direct sprite is painted at once and counted, so the count starts again before the
    // sprite that is painted on demand.
    paints = 0;
    auto* window = UiScene::Rect(scene.root, "Window", 20, 0, 16, 8);
    auto* panel = UiScene::Box(window, "Panel", 0, 0, 16, 8);
    // The sprite carries its size beside the function, so the preferred size below is known before
    // anything has been painted.
    panel->SetSprite(engine::PaintedSprite{16, 8, paint});
    EXPECT_EQ(panel->preferredWidth(), 16.0f);
    EXPECT_EQ(panel->preferredHeight(), 8.0f);

    window->GetGameObject()->SetActive(false);
    engine::UIPixelBuffer frame(40, 20);
    engine::UISystem::RenderCanvases(frame);
    EXPECT_EQ(paints, 0) << "hidden window";

    // On a page scrolled out of its clip.
    window->GetGameObject()->SetActive(true);
    auto* view = UiScene::Rect(scene.root, "View", 0, 10, 16, 10);
    view->GetGameObject()->AddComponent<engine::RectMask2D>();
    // The page starts at x 30 in a view 16 wide, so it lies wholly outside the clip although it is
    // active.
    auto* page = UiScene::Box(view, "Page", 30, 0, 16, 8);
    page->SetSprite(engine::PaintedSprite{16, 8, paint});
    // With the window hidden again, the page is the only object left that could call paint.
    window->GetGameObject()->SetActive(false);
    engine::UISystem::RenderCanvases(frame);
    EXPECT_EQ(paints, 0) << "page out of view";
    EXPECT_EQ(page->sprite(), nullptr);

    window->GetGameObject()->SetActive(true);
    // Each round draws twice and may paint once: the second draw has to reuse the first one's
    // texture. The second round starts after a close, so it has to paint afresh.
    for (int round = 1; round <= 2; ++round) {
        engine::UIPixelBuffer shown(40, 20);
        engine::UISystem::RenderCanvases(shown);
        engine::UISystem::RenderCanvases(shown);
        EXPECT_EQ(paints, round) << "painted once when first drawn";
        ASSERT_NE(panel->sprite(), nullptr);
        // Rows 12 to 19 are the lowest 8 of the 20. The panel at x 20 is compared there pixel by
        // pixel with the direct sprite at x 0.
        for (int y = 12; y < 20; ++y) {
            for (int x = 0; x < 16; ++x) {
                EXPECT_EQ(shown.At(20 + x, y), shown.At(x, y)) << x << "," << y;
            }
        }
        EXPECT_EQ(shown.At(25, 19), (engine::Color32{255, 0, 0, 255}));
        window->GetGameObject()->SetActive(false);
        // The texture must be gone as soon as SetActive returns, so neither the image nor anything
        // that drew it may still hold a reference.
        EXPECT_TRUE(painted.expired()) << "let go when closed";
        window->GetGameObject()->SetActive(true);
    }
    // A sprite set directly is kept through a close.
    direct->GetGameObject()->SetActive(false);
    direct->GetGameObject()->SetActive(true);
    EXPECT_NE(direct->sprite(), nullptr);
}

} // namespace
