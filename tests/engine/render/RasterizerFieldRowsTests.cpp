// The field quads' row kernels: the eight-pixel (AVX2) rows against the four-pixel (SSE2) rows they
// stand in for, bit for bit.
#include "engine/render/DistanceFieldShader.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RasterizerFieldRows.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace engine;

namespace {

// A ring's distance field of `width` x `height` texels (its two outer rings of texels empty), readable
// 16 bytes past its last texel.
std::vector<uint8_t> RingField(int width, int height) {
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height + 16, 0);
    // The ring's outer edge stays 6 texels inside the shorter side: a 37 x 29 field gets a radius
    // of 14.5 - 6 = 8.5. At width 4 the x loop below has no column to visit, so that field stays
    // all zero.
    const float cx = width / 2.0f, cy = height / 2.0f, radius = std::min(width, height) / 2.0f - 6.0f;
    for (int y = 2; y < height - 2; ++y) {
        for (int x = 2; x < width - 2; ++x) {
            // Taken at the texel's centre. The smaller of the two distances below is positive
            // inside the ring and negative in its hole and beyond it: with radius 8.5 the hole
            // ends at 3.825, so d = 6 gives min(2.5, 2.175) = 2.175.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            texels[static_cast<size_t>(y) * width + x] =
                DistanceFieldShader::Encode(std::min(radius - d, d - radius * 0.45f));
        }
    }
    return texels;
}

// Restores the kernel the processor chose.
struct KernelScope {
    FieldRowKernel chosen = CurrentFieldRowKernel();
    // Runs on every way out of a test, the early return of a failed ASSERT included, so the kernel
    // set last does not leak into later tests.
    ~KernelScope() { SetFieldRowKernelForTesting(chosen); }
};

TEST(FieldRows, EightPixelRowsMatchTheFourPixelRowsBitForBit) {
    if (!FieldRowKernelAvailable(FieldRowKernel::Avx2)) {
        GTEST_SKIP() << "no AVX2 on this processor";
    }
    KernelScope scope;
    // The fixed seed makes a run repeatable, so a failure can be found again by its size and
    // round. Both lambdas draw from this one generator: adding or moving a call changes all the
    // values after it.
    std::mt19937 random(11);
    auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    auto integer = [&](int a, int b) {
        return std::uniform_int_distribution<int>(a, b)(random);
    };
    // Odd widths, a narrow field and the widest.
    const int sizes[][2] = {{37, 29}, {4, 9}, {203, 41}, {RasterField::MaxWidth, 23}};
    for (const auto& size : sizes) {
        const std::vector<uint8_t> texels = RingField(size[0], size[1]);
        for (int round = 0; round < 1500; ++round) {
            FieldShading s{};
            s.texels = texels.data();
            s.width = size[0];
            s.height = size[1];
            // From far minified to magnified 4 pixels a texel, either way along the row.
            const float texelsPerPixel = uniform(0.25f, 6.0f);
            // Divided by the texels a pixel spans, so that distances come out in pixels: at 0.25
            // texels a pixel the scale is four times that at 1.
            s.scale = (DistanceFieldShader::RangeTexels / 127.0f) / texelsPerPixel;
            s.opacity = round % 3 ? 1.0f : uniform(0.0f, 1.0f);
            s.colour =
                Color32(uint8_t(integer(0, 255)), uint8_t(integer(0, 255)), uint8_t(integer(0, 255)), 255);
            s.skipAlpha = integer(0, 140);
            // Positions are in 256ths of a texel. For width 37 this is 36 * 256 - 1 = 9215, still
            // within texel 35, so its right neighbour, 36, is the last column.
            s.highX = float((s.width - 1) * 256 - 1);
            s.highY = float((s.height - 1) * 256 - 1);
            // Rows that start and end anywhere in a group, reaching past the field's edges.
            const int x0 = integer(0, 40), x1 = x0 + integer(0, 110);
            const float stepX = texelsPerPixel * 256.0f * (round % 5 == 0 ? -1.0f : 1.0f);
            const float rowX = uniform(-30.0f, float(s.width) + 30.0f) * 256.0f;
            const float rowY = uniform(-2.0f, float(s.height) + 2.0f) * 256.0f;
            std::vector<uint8_t> hidden(160, 0);
            for (uint8_t& h : hidden) {
                h = integer(0, 4) == 0;
            }
            // Odd rounds pass a mask with about one pixel in five hidden; even rounds pass null,
            // for a row without a mask.
            const uint8_t* hiddenRow = round % 2 ? hidden.data() : nullptr;
            std::vector<Color32> before(160);
            for (Color32& p : before) {
                p = Color32(uint8_t(integer(0, 255)), uint8_t(integer(0, 255)), uint8_t(integer(0, 255)),
                            uint8_t(integer(0, 255)));
            }
            auto draw = [&](FieldRowKernel kind) {
                SetFieldRowKernelForTesting(kind);
                // Each kernel starts from the same random pixels, since the result blends with
                // them. All 160 are compared, so a write outside the span by one kernel would show
                // as well.
                std::vector<Color32> row = before;
                DrawFieldRow(s, row.data(), x0, x1, rowX, stepX, rowY, hiddenRow);
                return row;
            };
            const std::vector<Color32> four = draw(FieldRowKernel::Sse2);
            ASSERT_EQ(draw(FieldRowKernel::Avx2), four) << size[0] << " x " << size[1] << ", round " << round;
        }
    }
}

TEST(FieldRows, LabelQuadsAcrossTilesAreTheSameThroughEitherKernel) {
    if (!FieldRowKernelAvailable(FieldRowKernel::Avx2)) {
        GTEST_SKIP() << "no AVX2 on this processor";
    }
    KernelScope scope;
    engine::testing::EngineHarness harness;
    constexpr int Side = 41, W = 203, H = 150;
    const std::vector<uint8_t> texels = RingField(Side, Side);
    RasterField field{texels.data(), Side, Side, 4, 4, Side - 4, Side - 4};
    auto texture = Object::Create<Texture2D>(Side, Side);
    auto draw = [&](FieldRowKernel kind) {
        SetFieldRowKernelForTesting(kind);
        std::vector<Color32> pixels(W * H, Color32(200, 190, 170, 255));
        Rasterizer raster;
        raster.Begin(RenderSurface{pixels.data(), W, H, false});
        RasterBrush label;
        label.shader = ShaderKind::DistanceFieldLineArt;
        label.texture = texture.get();
        // The brush holds plain pointers to the texture and the field, which is why both are made
        // outside this lambda and outlive the flush.
        label.field = &field;
        label.tint = Color(0.3f, 0.1f, 0.6f, 0.85f);
        const int index = raster.AddBrush(label);
        const Color32 white(255, 255, 255, 255);
        // Minified to magnified, at odd offsets, several over the tiles' borders (64 pixels), one off
        // the surface's edge.
        const float quads[][3] = {{3.3f, 2.7f, 11},     {50.6f, 40.2f, 29.5f}, {58.1f, 1.5f, 73},
                                  {120.45f, 60.8f, 57}, {180.2f, 100.3f, 45},  {10.9f, 110.1f, 140}};
        // Squares of side q[2]: the first squeezes 41 texels into 11 pixels, the last spreads them
        // over 140. The fifth ends at x 225.2, past the width of 203, and the last at y 250.1,
        // past the height of 150.
        for (const auto& q : quads) {
            raster.AddQuad(index, {q[0], q[1], 0, 0, white}, {q[0] + q[2], q[1], 1, 0, white},
                           {q[0] + q[2], q[1] + q[2], 1, 1, white});
        }
        RenderWorkers workers(3);
        raster.Flush(workers);
        return pixels;
    };
    const std::vector<Color32> four = draw(FieldRowKernel::Sse2);
    EXPECT_EQ(draw(FieldRowKernel::Avx2), four);
    // Without this, two kernels that both drew nothing would pass as equal.
    EXPECT_NE(four, std::vector<Color32>(W * H, Color32(200, 190, 170, 255)));
}

} // namespace
