// Packaged pictures as the colouring screen shows them (numbers and patterns views, the first colour
// selected, every other area filled), compared with stored reference images. GAME_UPDATE_FIXTURES=1
// rewrites the references from this run after review; the run's own image is always written to the
// temporary folder.
#include "engine/platform/Files.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "tests/colouring/picture/PackagedPictureView.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <span>

namespace {

constexpr int Width = 270;
constexpr int Height = 480;
// Each artwork texel over about a pixel: how the areas are coloured shows, and a change of sampling
// moves edges by a fraction of a pixel only.
constexpr float PixelsPerTexel = 1.0f;

// A pixel matches when each channel lies within what the other image spans within one pixel of it,
// give or take ChannelTolerance: an edge that sampling moved or blended by less than a pixel still
// matches; a wrong colour, a missing look, the artwork showing through or a picture moved by pixels
// does not.
constexpr int ChannelTolerance = 16;
// Share of pixels allowed not to match, for line art and numbers that resampling thins or thickens.
// A quarter- or half-pixel move of the camera leaves under 0.9% unmatched; two pixels, over 1.1%.
constexpr double MismatchShare = 0.01;

struct Case {
    const char* key;
    bool numbers;
    // Where the view is centred, as a share of the artwork's width and height from its lower left.
    engine::Vector2 focus;
};

class PackagedPictureReference : public ::testing::TestWithParam<Case> {};

std::string CaseName(const Case& c) {
    return std::string(c.key) + (c.numbers ? "-numbers" : "-patterns");
}

// Pixels of `image` with a channel outside the range that channel spans over the pixels of `other`
// within one pixel, widened by ChannelTolerance.
int Unmatched(std::span<const engine::Color32> image, std::span<const engine::Color32> other) {
    int unmatched = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
            for (int oy = std::max(y - 1, 0); oy <= std::min(y + 1, Height - 1); ++oy) {
                for (int ox = std::max(x - 1, 0); ox <= std::min(x + 1, Width - 1); ++ox) {
                    const engine::Color32 near = other[static_cast<size_t>(oy) * Width + ox];
                    const int channels[3] = {near.r, near.g, near.b};
                    for (int c = 0; c < 3; ++c) {
                        low[c] = std::min(low[c], channels[c]);
                        high[c] = std::max(high[c], channels[c]);
                    }
                }
            }
            const engine::Color32 pixel = image[static_cast<size_t>(y) * Width + x];
            const int channels[3] = {pixel.r, pixel.g, pixel.b};
            bool matched = true;
            for (int c = 0; c < 3; ++c) {
                matched = matched && channels[c] >= low[c] - ChannelTolerance &&
                          channels[c] <= high[c] + ChannelTolerance;
            }
            unmatched += !matched;
        }
    }
    return unmatched;
}

} // namespace

TEST_P(PackagedPictureReference, MatchesTheStoredImage) {
    PackagedPictureView view;
    ASSERT_NO_FATAL_FAILURE(view.Open(GetParam().key, GetParam().numbers, Width, Height));
    engine::SpriteRenderer* artwork = view.Artwork();
    ASSERT_NE(artwork, nullptr);
    const engine::Bounds bounds = artwork->bounds();
    const float worldPerTexel = bounds.size().x / float(artwork->sprite()->texture()->width());
    view.camera->SetOrthographicSize(Height / 2.0f * worldPerTexel / PixelsPerTexel);
    engine::Transform* transform = view.camera->GetTransform();
    const engine::Vector3 focus = bounds.min() + engine::Vector3(GetParam().focus.x * bounds.size().x,
                                                                 GetParam().focus.y * bounds.size().y, 0);
    transform->SetPosition({focus.x, focus.y, transform->position().z});
    const std::vector<engine::Color32> frame = view.Draw();
    const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(Width, Height, frame, false);
    ASSERT_FALSE(png.empty());

    const std::string name = CaseName(GetParam()) + ".png";
    const std::filesystem::path expectedPath = std::filesystem::path(GAME_FIXTURES_DIR) / "render" / name;
    const std::filesystem::path actualPath = std::filesystem::temp_directory_path() / ("reference-" + name);
    ASSERT_TRUE(engine::Files::WriteAllBytes(actualPath, png));
    if (const char* update = std::getenv("GAME_UPDATE_FIXTURES"); update && std::string(update) == "1") {
        ASSERT_TRUE(engine::Files::WriteAllBytes(expectedPath, png));
    }
    const auto stored = engine::Files::ReadAllBytes(expectedPath);
    ASSERT_TRUE(stored.has_value()) << "no reference " << expectedPath << "; this run's image is "
                                    << actualPath << " (GAME_UPDATE_FIXTURES=1 writes it after review)";
    const auto expected = engine::ImageCodec::DecodePng(*stored);
    ASSERT_TRUE(expected.has_value()) << expectedPath;
    ASSERT_EQ(expected->width, Width);
    ASSERT_EQ(expected->height, Height);

    // Both ways, so that a thin line gone and a thin line added both count.
    const int unmatched = std::max(Unmatched(frame, expected->pixels), Unmatched(expected->pixels, frame));
    EXPECT_LE(unmatched, static_cast<int>(MismatchShare * static_cast<double>(frame.size())))
        << "pixels with no match within a pixel; see " << actualPath;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PackagedPictureReference,
    ::testing::Values(Case{"1003", true, {0.8f, 0.25f}}, Case{"1003", false, {0.8f, 0.25f}},
                      Case{"3001", true, {0.5f, 0.5f}}, Case{"3001", false, {0.5f, 0.5f}},
                      Case{"4002", true, {0.5f, 0.5f}}, Case{"4002", false, {0.5f, 0.5f}}),
    [](const auto& info) {
        return std::string(info.param.key) + (info.param.numbers ? "Numbers" : "Patterns");
    });
