#include "engine/render/Canvas2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture2D.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;

namespace {

struct Surface {
    std::vector<Color32> pixels;
    RenderSurface surface;
    Surface(int w, int h, bool topDown = false) : pixels(static_cast<size_t>(w) * h, Color32(0, 0, 0, 255)) {
        surface = {pixels.data(), w, h, topDown};
    }
    Color32 At(int x, int y) const { return *(surface.Row(y) + x); }
};

} // namespace

TEST(Canvas2D, ClipRectLimitsEveryCallAndLaterCallsDrawOnTop) {
    Surface s(8, 8);
    {
        Canvas2D canvas(s.surface);
        canvas.FillRect(Rect(0, 0, 8, 8), Color::Red(), PixelRect{2, 2, 6, 6});
        canvas.FillRect(Rect(0, 0, 4, 4), Color(0, 0, 1, 0.5f));
    } // the destructor flushes
    EXPECT_EQ(s.At(1, 1), Color32(0, 0, 128, 255));
    EXPECT_EQ(s.At(3, 3), Color32(128, 0, 128, 255));
    EXPECT_EQ(s.At(5, 5), Color32(255, 0, 0, 255));
    EXPECT_EQ(s.At(6, 6), Color32(0, 0, 0, 255));
}

TEST(Canvas2D, TexturedQuadIsTintedAndGlyphMaskGivesCoverage) {
    Surface s(4, 2, true); // top-down memory, as the framebuffer
    auto texture = Object::Create<Texture2D>(2, 1);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixel32(0, 0, Color32(255, 255, 255, 255));
    texture->SetPixel32(1, 0, Color32(0, 255, 0, 255));
    // A mask two pixels wide, top row full, bottom row at a quarter.
    const uint8_t mask[] = {255, 255, 64, 64};
    {
        Canvas2D canvas(s.surface);
        canvas.DrawTexture(Rect(0, 0, 2, 2), texture.get(), Rect(0, 0, 1, 1), Color(1, 0, 1, 1));
        canvas.DrawGlyph(Rect(2, 0, 2, 2), mask, 2, 2, 2, Color::White());
    }
    EXPECT_EQ(s.At(0, 0), Color32(255, 0, 255, 255));
    EXPECT_EQ(s.At(1, 0), Color32(0, 0, 0, 255)); // green times magenta
    EXPECT_EQ(s.At(2, 1), Color32(255, 255, 255, 255));
    EXPECT_EQ(s.At(2, 0), Color32(64, 64, 64, 255));
    EXPECT_EQ(s.pixels[2], Color32(255, 255, 255, 255)); // y = 1 is the top row in memory
}

TEST(Graphics, BlitScalesIntoTheTarget) {
    auto source = Object::Create<Texture2D>(2, 2);
    source->SetFilterMode(FilterMode::Point);
    source->SetPixel32(0, 0, Color32(10, 0, 0, 255));
    source->SetPixel32(1, 0, Color32(20, 0, 0, 255));
    source->SetPixel32(0, 1, Color32(30, 0, 0, 255));
    source->SetPixel32(1, 1, Color32(40, 0, 0, 255));
    auto target = Object::Create<RenderTexture>(4, 4);
    Graphics::Blit(source.get(), target.get());
    const Color32* p = target->PixelData();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].r, 10);
    EXPECT_EQ(p[3].r, 20);
    EXPECT_EQ(p[12].r, 30);
    EXPECT_EQ(p[15].r, 40);
    Graphics::Blit(nullptr, target.get()); // ignored
}

TEST(RenderWorkers, ParallelForRunsEveryIndexOnceAlsoNested) {
    RenderWorkers workers(3);
    std::vector<std::atomic<int>> hits(500);
    workers.ParallelFor(500, [&](int i) {
        hits[i]++;
        if (i == 7) {
            workers.ParallelFor(3, [&](int) { hits[0]++; }); // runs serially inside a body
        }
    });
    EXPECT_EQ(hits[0], 4);
    for (int i = 1; i < 500; ++i) {
        EXPECT_EQ(hits[i], 1) << i;
    }
    workers.ParallelFor(0, [&](int) { hits[1]++; });
    EXPECT_EQ(hits[1], 1);
}

// Sections back to back (caught by spinning workers) and after pauses longer than the spin (workers
// asleep): every index runs once per section, and the call returns only after all
// ran. Pools are also ended right after a section, while their workers spin.
TEST(RenderWorkers, SectionsReachSpinningAndSleepingWorkersAlike) {
    RenderWorkers workers(7);
    std::vector<std::atomic<int>> hits(61);
    for (int section = 0; section < 120; ++section) {
        if (section % 20 == 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        workers.ParallelFor(61, [&](int i) {
            if (i % 13 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            hits[i]++;
        });
        for (int i = 0; i < 61; ++i) {
            ASSERT_EQ(hits[i], section + 1) << "index " << i << " of section " << section;
        }
    }
    for (int pool = 0; pool < 20; ++pool) {
        RenderWorkers brief(3);
        std::atomic<int> ran = 0;
        brief.ParallelFor(9, [&](int) { ran++; });
        EXPECT_EQ(ran, 9);
    }
}
