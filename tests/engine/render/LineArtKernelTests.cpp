// The line art's row kernels against the quad's pixel-by-pixel loop they stand in for: the same pixels
// bit for bit.
#include "engine/render/AlphaBlocks.h"
#include "engine/render/DistanceFieldShader.h"
#include "engine/render/PixelVector.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RasterizerLineArt.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineHarness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace engine;
using detail::LineArtKernelKind;

namespace {

constexpr int Side = 200;
// As wide as a picture's line art, so that a rounding step of u moves the sample's 8-bit position.
constexpr int Wide = 2048;
constexpr int Low = 40;

// Distance-field line art of one ink: a few thick and thin lines and a filled blob, empty between them
// (whole empty 4 x 4 blocks), and full alpha inside the blob (whole full blocks); lines run to the
// texture's edges. Wider textures repeat the pattern; lower ones hold its rows from 40.
std::shared_ptr<Texture2D> LineArt(int width = Side, int height = Side) {
    auto texture = Object::Create<Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float fx = float(x % Side), fy = float(height < Side ? y + 40 : y);
            float inside = -100.0f;
            inside = std::max(inside, 1.5f - std::fabs(fx - fy * 0.7f - 20.0f));
            inside = std::max(inside, 0.6f - std::fabs(fy - 150.0f));
            inside = std::max(inside, 3.0f - std::fabs(fx - 3.0f));
            inside = std::max(inside, 25.0f - std::hypot(fx - 120.0f, fy - 60.0f));
            texture->SetPixel32(x, y, Color32(30, 20, 90, DistanceFieldShader::Encode(inside)));
        }
    }
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetFilterMode(FilterMode::Bilinear);
    return texture;
}

std::vector<Color32> Background(int width, int height) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<Color32> pixels(static_cast<size_t>(width) * height);
    for (Color32& p : pixels) {
        p = Color32(uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random)),
                    uint8_t(byte(random)));
    }
    return pixels;
}

// What the quad's loop does for one pixel of the inside span: FetchBilinearAlpha, the skip tests,
// Coverage and BlendOverVector of the shaded ink.
void ShadeLikeTheLoop(const AlphaBlocks& blocks, int width, int height, const detail::LineArtRow& r, float u,
                      float v, Color32& dst) {
    const detail::BilinearAlpha q =
        detail::FetchBilinearAlpha<true>(blocks.AlphaPlane(), width, height, u, v);
    if (blocks.At(q.x0, q.y0) <= r.skipAlpha || q.Max() <= r.skipAlpha) {
        return;
    }
    const float a = r.alphaScale * DistanceFieldShader::Coverage(q.Combine(), r.divisor);
    const detail::Pixel4 ink = detail::Pixel4::Of(r.ink[0], r.ink[1], r.ink[2], 0.0f);
    detail::BlendOverVector(dst, ink, detail::Unit(a * (1.0f / 255.0f)));
}

} // namespace

TEST(LineArtKernel, RowsMatchTheLoopBitForBitAtEveryCountAndScale) {
    engine::testing::EngineHarness harness;
    auto texture = LineArt(Wide, Low);
    ASSERT_TRUE(texture->KeepAsInkAndAlpha());
    texture->Apply();
    const auto blocks = AlphaBlocks::Of(*texture);
    ASSERT_NE(blocks, nullptr);
    ASSERT_NE(blocks->AlphaPlane(), nullptr);
    struct Scale {
        const char* name;
        // Texels per pixel along the row.
        float texels;
        // Whether samples of alphas that cover nothing are skipped (the quad's skipAlpha).
        bool skips;
    };
    // Magnified 3.9 times, about a texel a pixel, minified 1.9 and 2.6 times (the last past what one
    // byte shuffle gathers), stepping backwards, and no skipping at all; the texture is 2048 wide, so
    // u crosses the binades at 1/4 and 1/2 in some rows.
    const Scale scales[] = {{"magnified", 1.0f / 3.9f, true},
                            {"panning", 1.15f, true},
                            {"minified", 1.9f, true},
                            {"far", 2.6f, true},
                            {"mirrored", -1.3f, true},
                            {"unskipped", 0.8f, false},
                            // A step of one and a half float spacings of 0.5 to 1: its adds round
                            // alternately up and down (to even) there.
                            {"halfway", 3.0f * 0x1p-14f, false}};
    const LineArtKernelKind kinds[] = {LineArtKernelKind::Sse2, LineArtKernelKind::Avx2};
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int compared = 0, inked = 0;
    for (LineArtKernelKind kind : kinds) {
        if (!detail::LineArtKernelAvailable(kind)) {
            continue;
        }
        detail::SetLineArtKernelForTesting(kind);
        const detail::LineArtRowKernel kernel = detail::LineArtKernel();
        ASSERT_NE(kernel, nullptr);
        for (const Scale& scale : scales) {
            for (int trial = 0; trial < 400; ++trial) {
                // Odd counts: rows that end mid-vector, and start anywhere in a block.
                const int count = 1 + trial * 7 % 61;
                const float du = scale.texels / float(Wide);
                const float span = std::fabs(du) * float(count + 1);
                const float lowU = 2.0f / Wide, highU = 1.0f - 3.0f / Wide - span;
                const float startU = lowU + unit(random) * (highU - lowU);
                const float u0 = du < 0 ? startU + span : startU;
                const float v = 2.0f / Low + unit(random) * (1.0f - 5.0f / Low);
                // Ink tinted with alpha below one, or opaque.
                const float tintAlpha = trial % 2 ? 0.55f : 1.0f;
                const float divisor = std::max(std::fabs(scale.texels), 1e-3f);
                int skipAlpha = -1;
                while (scale.skips && skipAlpha < 255 &&
                       DistanceFieldShader::Coverage(float(skipAlpha + 1), divisor) <= 0.0f) {
                    ++skipAlpha;
                }
                const detail::BilinearAlpha q =
                    detail::FetchBilinearAlpha<true>(blocks->AlphaPlane(), Wide, Low, u0, v);
                const detail::LineArtRow row{q.row0,
                                             q.row1,
                                             blocks->Row(q.y0),
                                             q.ty,
                                             skipAlpha,
                                             float(Wide),
                                             du,
                                             divisor,
                                             255 * tintAlpha,
                                             {30.0f * 0.4f, 20.0f * 0.9f, 90.0f * 0.7f}};
                auto expected = Background(count, 1);
                auto actual = expected;
                const auto before = expected;
                float u = u0;
                for (int x = 0; x < count; ++x, u += du) {
                    ShadeLikeTheLoop(*blocks, Wide, Low, row, u, v, expected[static_cast<size_t>(x)]);
                }
                const float after = kernel(row, actual.data(), count, u0);
                ASSERT_EQ(actual, expected) << scale.name << " trial " << trial << " kind " << int(kind);
                // The u the loop goes on from after the span.
                ASSERT_EQ(after, u) << scale.name << " trial " << trial;
                ++compared;
                inked += actual != before;
            }
        }
    }
    detail::SetLineArtKernelForTesting(LineArtKernelKind::Best);
    ASSERT_GT(compared, 0);
    // Most rows cross a line somewhere: the blends were compared, not only skipped groups.
    EXPECT_GT(inked, compared / 3);
}

TEST(LineArtKernel, QuadsDrawTheSameImageWithEveryKernelAndThreadCount) {
    engine::testing::EngineHarness harness;
    // With colour texels of one ink (the blocks make the plane) and kept as ink and alpha from the start.
    for (bool keptAsInk : {false, true}) {
        auto texture = LineArt();
        if (keptAsInk) {
            ASSERT_TRUE(texture->KeepAsInkAndAlpha());
        }
        texture->Apply();
        struct Case {
            const char* name;
            float corners[6];
            float u0, u1;
        };
        // Corners a, b, c of unrotated quads: magnified past the surface's edges, about a texel a pixel
        // with odd fractions, minified, mirrored, and one rotated (the loop draws it all).
        const Case cases[] = {
            {"magnified", {-300.3f, -250.7f, 480.2f, -250.7f, 480.2f, 530.9f}, 0, 1},
            {"one to one", {3.37f, 2.61f, 176.9f, 2.61f, 176.9f, 176.2f}, 0, 1},
            {"minified", {10.5f, 9.25f, 111.75f, 9.25f, 111.75f, 110.5f}, 0, 1},
            {"mirrored", {12.1f, 4.4f, 150.6f, 4.4f, 150.6f, 140.3f}, 1, 0},
            {"rotated", {20, 5, 160, 30, 135, 150}, 0, 1},
        };
        RenderWorkers three(2), one(0), eight(7);
        for (const Case& c : cases) {
            auto draw = [&](LineArtKernelKind kind, RenderWorkers& workers) {
                detail::SetLineArtKernelForTesting(kind);
                // 181 wide: rows cross tiles and end mid-vector.
                auto pixels = Background(181, 163);
                Rasterizer raster;
                raster.Begin(RenderSurface{pixels.data(), 181, 163, false});
                RasterBrush brush;
                brush.shader = ShaderKind::DistanceFieldLineArt;
                brush.texture = texture.get();
                brush.tint = Color(0.4f, 0.9f, 0.7f, 0.8f);
                const int index = raster.AddBrush(brush);
                const Color32 white(255, 255, 255, 255);
                raster.AddQuad(index, {c.corners[0], c.corners[1], c.u0, 0, white},
                               {c.corners[2], c.corners[3], c.u1, 0, white},
                               {c.corners[4], c.corners[5], c.u1, 1, white});
                raster.Flush(workers);
                return pixels;
            };
            const auto scalar = draw(LineArtKernelKind::Scalar, three);
            EXPECT_NE(scalar, Background(181, 163)) << c.name;
            for (LineArtKernelKind kind : {LineArtKernelKind::Sse2, LineArtKernelKind::Avx2}) {
                if (detail::LineArtKernelAvailable(kind)) {
                    EXPECT_EQ(draw(kind, three), scalar)
                        << c.name << " kind " << int(kind) << " kept " << keptAsInk;
                }
            }
            // The game's kernel on one thread and on eight.
            EXPECT_EQ(draw(LineArtKernelKind::Best, one), scalar) << c.name;
            EXPECT_EQ(draw(LineArtKernelKind::Best, eight), scalar) << c.name;
        }
    }
    detail::SetLineArtKernelForTesting(LineArtKernelKind::Best);
}
