// The largest packaged picture drawn two ways that must give the same frame: through the area layer
// and through every area's own mesh renderer, and on one render thread and on eight.
#include "engine/render/AreaLayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorkers.h"
#include "engine/scene/Transform.h"
#include "tests/colouring/picture/PackagedPictureView.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const std::string LargestPicture = "4002";

int Difference(engine::Color32 a, engine::Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Restores the shared render workers however the test ends.
struct WorkersScope {
    explicit WorkersScope(engine::RenderWorkers& workers) { engine::RenderSystem::SetWorkers(&workers); }
    ~WorkersScope() { engine::RenderSystem::SetWorkers(nullptr); }
};

} // namespace

// Off the pixel grid and zoomed in, where the meshes' anti-aliased edges and the layer's cells differ
// most; a pixel whose neighbourhood lies in one area must match.
TEST(PackagedPictureDrawPath, TheAreaLayerDrawsWhatTheMeshRenderersDrawAwayFromAreaBorders) {
    constexpr int Width = 270, Height = 480;
    for (const bool numbers : {true, false}) {
        std::vector<engine::Color32> meshes, layered;
        {
            PackagedPictureView view;
            ASSERT_NO_FATAL_FAILURE(view.Open(LargestPicture, numbers, Width, Height, 0.43f));
            view.image->areaLayer()->SetEnabled(false);
            meshes = view.Draw();
        }
        PackagedPictureView view;
        ASSERT_NO_FATAL_FAILURE(view.Open(LargestPicture, numbers, Width, Height, 0.43f));
        layered = view.Draw();
        const engine::AreaLayer& layer = *view.image->areaLayer();
        int claimed = 0;
        for (int i = 0; i < layer.memberCount(); ++i) {
            claimed += layer.Member(i) && layer.Claims(*layer.Member(i));
        }
        EXPECT_GT(claimed, layer.memberCount() / 3) << "the layer drew the areas";

        int compared = 0, differing = 0, largest = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                auto member = [&](float dx, float dy) {
                    const engine::Vector3 world =
                        view.camera->ScreenToWorldPoint({x + 0.5f + dx, y + 0.5f + dy, 1.0f});
                    const engine::Vector3 local = layer.GetTransform()->InverseTransformPoint(world);
                    return layer.MemberAt({local.x, local.y});
                };
                const int centre = member(0, 0);
                if (centre < 0 || member(-1, -1) != centre || member(1, -1) != centre ||
                    member(-1, 1) != centre || member(1, 1) != centre) {
                    continue;
                }
                const size_t i = static_cast<size_t>(y) * Width + x;
                const int d = Difference(meshes[i], layered[i]);
                ++compared;
                differing += d > 2;
                largest = std::max(largest, d);
            }
        }
        EXPECT_GT(compared, Width * Height / 4) << (numbers ? "numbers" : "patterns");
        // The meshes' triangle seams inside an area let a rare pixel of the artwork through (which the
        // layer's opaque cells do not): one in a thousand interior pixels, not more.
        EXPECT_LE(differing, compared / 1000) << (numbers ? "numbers" : "patterns") << ": largest difference "
                                              << largest << " over " << compared << " interior pixels";
    }
}

// Each frame from a freshly opened picture, so that nothing one draw kept can make the other's.
TEST(PackagedPictureDrawPath, OneAndEightRenderThreadsDrawTheSameFrame) {
    constexpr int Width = 540, Height = 960;
    for (const bool numbers : {true, false}) {
        auto draw = [&](std::size_t threads) {
            engine::RenderWorkers workers(threads - 1);
            WorkersScope scope(workers);
            PackagedPictureView view;
            view.Open(LargestPicture, numbers, Width, Height, 0.61f);
            return view.image ? view.Draw() : std::vector<engine::Color32>{};
        };
        const std::vector<engine::Color32> one = draw(1);
        const std::vector<engine::Color32> eight = draw(8);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(one.size(), static_cast<size_t>(Width) * Height);
        ASSERT_EQ(eight.size(), one.size());
        int differing = 0;
        for (size_t i = 0; i < one.size(); ++i) {
            differing += one[i] != eight[i];
        }
        EXPECT_EQ(differing, 0) << (numbers ? "numbers" : "patterns");
        // A frame with content: the picture, not a cleared target.
        EXPECT_NE(std::count(one.begin(), one.end(), one.front()), static_cast<long>(one.size()));
    }
}
