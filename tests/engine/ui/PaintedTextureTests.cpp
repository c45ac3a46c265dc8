/*
 * Checks the store of painted textures by counting how often the paint callback runs and comparing
 * texture pointers and byte totals. The store is shared by the whole process, so each test first
 * resets the run state to start with nothing kept. A kept texture is returned again for the same
 * key and size, while refused and very large ones are painted on each call.
 */
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UITexture.h"

#include <gtest/gtest.h>

using engine::Color32;

namespace {

// Each side is widened before the multiplication, so the product is not computed in int.
std::vector<Color32> Filled(int width, int height, Color32 colour) {
    return std::vector<Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
}

} // namespace

TEST(CachedPaintedTextureTest, PaintsOncePerKeyAndSizeAndSharesTheTexture) {
    engine::Engine::ResetRunState();
    int paints = 0;
    // The size is captured by value because the returned callback outlives this call; the counter
    // is captured by reference so that all callbacks add to one total.
    auto paintRed = [&paints](int width, int height) {
        return [&paints, width, height] {
            ++paints;
            return Filled(width, height, Color32(255, 0, 0, 255));
        };
    };
    const auto first = engine::CachedPaintedTexture("test.red", 4, 2, paintRed(4, 2));
    const auto second = engine::CachedPaintedTexture("test.red", 4, 2, paintRed(4, 2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(paints, 1);
    // Held once, however many images show it.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(second->width(), 4);
    EXPECT_EQ(second->height(), 2);
    EXPECT_EQ(second->PixelData()[7], Color32(255, 0, 0, 255));

    // Another size or another key is another picture.
    ASSERT_TRUE(engine::CachedPaintedTexture("test.red", 2, 4, paintRed(2, 4)));
    ASSERT_TRUE(engine::CachedPaintedTexture("test.blue", 4, 2, paintRed(4, 2)));
    EXPECT_EQ(paints, 3);

    // A window-sized panel is not kept: it is painted for each call and lives with its images.
    std::weak_ptr<const engine::Texture> panel =
        engine::CachedPaintedTexture("test.panel", 300, 300, paintRed(300, 300));
    EXPECT_TRUE(panel.expired());
    ASSERT_TRUE(engine::CachedPaintedTexture("test.panel", 300, 300, paintRed(300, 300)));
    EXPECT_EQ(paints, 5);

    // A new run paints again.
    engine::Engine::ResetRunState();
    ASSERT_TRUE(engine::CachedPaintedTexture("test.red", 4, 2, paintRed(4, 2)));
    EXPECT_EQ(paints, 6);
}

TEST(CachedPaintedTextureTest, PixelsOfTheWrongCountAreRefusedAndNotKept) {
    engine::Engine::ResetRunState();
    int paints = 0;
    auto shortPaint = [&paints] {
        ++paints;
        // Three pixels where 2 by 2 needs four.
        return Filled(3, 1, Color32(0, 0, 0, 255));
    };
    EXPECT_EQ(engine::CachedPaintedTexture("test.short", 2, 2, shortPaint), nullptr);
    EXPECT_EQ(engine::CachedPaintedTexture("test.short", 2, 2, shortPaint), nullptr);
    EXPECT_EQ(paints, 2);
    // A zero width is refused before the callback runs, so the count stays at 2.
    EXPECT_EQ(engine::CachedPaintedTexture("test.empty", 0, 2, shortPaint), nullptr);
    EXPECT_EQ(paints, 2);
}

TEST(CachedPaintedTextureTest, CountsTheKeptBytesAndThoseNoImageHolds) {
    engine::Engine::ResetRunState();
    const auto paint = [] {
        return Filled(4, 2, Color32(0, 0, 255, 255));
    };
    auto shown = engine::CachedPaintedTexture("test.shown", 4, 2, paint);
    // The result is discarded, which leaves the store as the only holder: 32 of the 64 kept bytes
    // count as unheld until shown is reset too.
    engine::CachedPaintedTexture("test.dropped", 4, 2, paint);
    EXPECT_EQ(engine::CachedPaintedTextureBytes(false), 2u * 4 * 2 * sizeof(Color32));
    EXPECT_EQ(engine::CachedPaintedTextureBytes(true), 4u * 2 * sizeof(Color32));
    shown.reset();
    EXPECT_EQ(engine::CachedPaintedTextureBytes(true), 2u * 4 * 2 * sizeof(Color32));
}
