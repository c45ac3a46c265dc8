// The rasteriser keeps one buffer for its queue and the last flush's items: whether a queue matches the
// last flush, and what a flush draws, must not depend on what an earlier, longer or discarded queue left
// in it.
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderWorkers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int Width = 48;
constexpr int Height = 40;

// Queues one triangle per letter of `items`, each letter a different place and colour.
void QueueItems(Rasterizer& raster, std::vector<Color32>& pixels, const std::string& items) {
    raster.Begin(RenderSurface{pixels.data(), Width, Height, false});
    const int brush = raster.AddBrush(RasterBrush{});
    for (const char item : items) {
        const float at = static_cast<float>(item - 'A') * 6.0f;
        const Color32 colour(uint8_t(40 * (item - 'A') + 30), 200, uint8_t(255 - 30 * (item - 'A')), 255);
        raster.AddTriangle(brush, {at, 2, 0, 0, colour}, {at + 20, 4, 0, 0, colour},
                           {at + 4, 30, 0, 0, colour});
    }
}

struct QueueCase {
    const char* name;
    // Flushed in turn, then queued and discarded in turn, then the queue asked about.
    std::vector<std::string> flushed;
    std::vector<std::string> discarded;
    std::string queued;
    bool matches;
};

TEST(RasterizerQueueTests, AQueueMatchesOnlyTheLastFlushItself) {
    const std::vector<QueueCase> cases = {
        {"the same items", {"AB"}, {}, "AB", true},
        {"one fewer", {"AB"}, {}, "A", false},
        {"one more", {"A"}, {}, "AB", false},
        {"the last one differs", {"AB"}, {}, "AC", false},
        {"only the first differs", {"AB"}, {}, "CB", false},
        // The buffer still holds B and C from the longer flush before the last.
        {"what a longer flush before left", {"ABC", "A"}, {}, "ABC", false},
        // The discarded queue wrote C over A in the buffer; the last flush drew A and B.
        {"what a discarded queue left", {"AB"}, {"C"}, "CB", false},
        {"after a discarded equal queue", {"AB"}, {"AB"}, "AB", true},
        {"nothing after nothing", {""}, {}, "", true},
    };
    RenderWorkers workers(2);
    for (const QueueCase& test : cases) {
        std::vector<Color32> pixels(Width * Height, Color32(0, 0, 0, 255));
        Rasterizer raster;
        for (const std::string& items : test.flushed) {
            QueueItems(raster, pixels, items);
            raster.Flush(workers);
        }
        for (const std::string& items : test.discarded) {
            QueueItems(raster, pixels, items);
            raster.Discard();
        }
        QueueItems(raster, pixels, test.queued);
        EXPECT_EQ(raster.MatchesLastFlush(), test.matches) << test.name;
        EXPECT_EQ(raster.triangleCount(), static_cast<int>(test.queued.size())) << test.name;
    }
}

TEST(RasterizerQueueTests, AShorterQueueDrawsOnlyItsOwnItems) {
    RenderWorkers workers(2);
    std::vector<Color32> reused(Width * Height, Color32(0, 0, 0, 255));
    Rasterizer raster;
    QueueItems(raster, reused, "ABCD");
    raster.Flush(workers);
    QueueItems(raster, reused, "BCDE");
    raster.Discard();
    std::fill(reused.begin(), reused.end(), Color32(0, 0, 0, 255));
    QueueItems(raster, reused, "E");
    raster.Flush(workers);

    std::vector<Color32> fresh(Width * Height, Color32(0, 0, 0, 255));
    Rasterizer once;
    QueueItems(once, fresh, "E");
    once.Flush(workers);
    ASSERT_EQ(reused.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_EQ(reused[i], fresh[i]) << "pixel " << i;
    }
}

} // namespace
