/*
 * Holds the AVX2 row kernels to the exact output of the baseline ones. Every trial builds random
 * inputs, then draws the same row twice on separate copies of the pixels, with a process-wide
 * switch choosing the kernels for each draw. Artwork rows, flat blends and pattern runs are
 * covered. The tests are skipped where the wide kernels are unavailable, and they leave the switch
 * on wide when they finish.
 */
#include "engine/render/AreaLayerKernels.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace engine;
using namespace engine::detail;

namespace {

Color32 RandomColour(std::mt19937& random) {
    // One draw feeds all four channels, lowest byte first: 0x80FF2010 gives r 16, g 32, b 255, a
    // 128. Separate draws as constructor arguments would have no fixed order.
    const uint32_t bits = random();
    return Color32(uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24));
}

// Runs `draw` on copies of `pixels` with the wide kernels and with the baseline ones.
template <typename Draw>
void ExpectWideAsBaseline(const std::vector<Color32>& pixels, Draw draw, const char* what, int trial) {
    // The kernels blend into the pixels they are given, so each run needs its own copy of the same
    // starting row.
    std::vector<Color32> wide = pixels, baseline = pixels;
    // The flag only tells the callback which kernels are wanted; the callback has to set the
    // switch itself before drawing.
    draw(wide.data(), true);
    draw(baseline.data(), false);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // No tolerance: even a rounding difference of 1 in one channel fails.
        const Color32 a = wide[i], b = baseline[i];
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
            << what << ", trial " << trial << ", pixel " << i;
    }
}

} // namespace

TEST(AreaLayerKernels, WidePathsGiveTheBaselinePixels) {
    if (!AreaKernelsWide()) {
        GTEST_SKIP() << "no AVX2 on this processor";
    }
    std::mt19937 random(7);
    constexpr int TexSize = 16;
    std::vector<Color32> texels(TexSize * TexSize);
    for (Color32& t : texels) {
        t = RandomColour(random);
    }
    // Opaque texels too (the usual artwork), where the blend's alpha lands on exactly 1.
    for (int i = 0; i < TexSize; ++i) {
        // Only the first row of the texture becomes opaque, so the other rows keep random alphas.
        texels[static_cast<size_t>(i)].a = 255;
    }
    for (int trial = 0; trial < 400; ++trial) {
        // Every count up to a tile's width: tails of 0 to 7 pixels after the groups of eight.
        const int count = 1 + trial % KernelRowPixels;
        std::vector<Color32> pixels(static_cast<size_t>(count));
        for (Color32& p : pixels) {
            p = RandomColour(random);
        }
        ArtworkShading shading;
        shading.texels = texels.data();
        shading.width = shading.height = TexSize;
        // The plain, fill and paint choices repeat every 3, 2 and 5 trials. These share no factor,
        // so any 30 trials in a row meet each combination once.
        const bool plain = trial % 3 == 0;
        for (int c = 0; c < 4; ++c) {
            shading.tint[c] = plain ? 1.0f : float(random() % 1001) / 1000.0f;
            shading.vertex[c] = plain ? 1.0f : float(random() % 256) / 255.0f;
        }
        ArtworkColumns columns;
        // Promises that x1 is always x0 + 1, which the loop below must keep. Drawing x0 from 0 to
        // 14 keeps x1 within the 16 texels of a row.
        columns.adjacent = true;
        for (int i = 0; i < count; ++i) {
            columns.x0[i] = static_cast<int32_t>(random() % (TexSize - 1));
            columns.x1[i] = columns.x0[i] + 1;
            columns.tx[i] = static_cast<int32_t>(random() % 256);
        }
        // Stops at 14 so that the row below, row + 1, still lies inside the texture.
        const int row = static_cast<int>(random() % (TexSize - 1));
        const ArtworkRows rows{texels.data() + row * TexSize, texels.data() + (row + 1) * TexSize,
                               static_cast<int>(random() % 256)};
        // All painted, none, or a ragged mix (whole and partial groups of eight).
        std::vector<uint8_t> paint(static_cast<size_t>(count));
        for (uint8_t& p : paint) {
            // In the ragged case about two pixels in three are painted.
            p = trial % 5 == 0 ? 1 : (trial % 5 == 1 ? 0 : uint8_t(random() % 3 != 0));
        }
        const Color32 fill = RandomColour(random);
        const bool fills = trial % 2 == 0;
        ExpectWideAsBaseline(
            pixels,
            [&](Color32* out, bool wide) {
                SetAreaKernelsWideForTesting(wide);
                // Even trials pass a fill colour and odd ones null, so both forms of the call are
                // compared.
                PaintArtworkRow(shading, columns, rows, paint.data(), count, out, fills ? &fill : nullptr);
            },
            "artwork", trial);

        const float colour[4] = {float(random() % 256), float(random() % 256), float(random() % 256), 0};
        // The ends 0 and 1, the middle, and a random value that can itself reach either end, taken
        // in turn.
        const float alphas[] = {0.0f, 1.0f, 0.5f, float(random() % 1000) / 999.0f};
        const float alpha = alphas[trial % 4];
        ExpectWideAsBaseline(
            pixels,
            [&](Color32* out, bool wide) {
                SetAreaKernelsWideForTesting(wide);
                BlendFlatRun(out, count, colour, alpha);
            },
            "flat", trial);
    }
    SetAreaKernelsWideForTesting(true);
}

TEST(AreaLayerKernels, WidePatternRunsGiveTheBaselinePixels) {
    if (!AreaKernelsWide()) {
        GTEST_SKIP() << "no AVX2 on this processor";
    }
    std::mt19937 random(11);
    const ShaderKind kinds[] = {ShaderKind::PatternView,    ShaderKind::SelectionView,
                                ShaderKind::UnlitTexture,   ShaderKind::UnlitTransparent,
                                ShaderKind::SpritesDefault, ShaderKind::UIDefault};
    // Square, wide, tall and one-texel-wide patterns: every wrap of the texel pairs.
    const int sizes[][2] = {{8, 8}, {16, 4}, {2, 32}, {1, 8}};
    for (int trial = 0; trial < 480; ++trial) {
        const int w = sizes[trial % 4][0], h = sizes[trial % 4][1];
        std::vector<Color32> texels(static_cast<size_t>(w * h));
        for (Color32& t : texels) {
            t = RandomColour(random);
        }
        PatternRun run;
        // The run only points at the texels, so the vector has to outlive both draws.
        run.texels = texels.data();
        run.width = w;
        run.height = h;
        // Positions below 2^23, steps either way (minified and magnified), vertical steps often none.
        run.su = static_cast<int32_t>(random() % (1 << 23));
        run.sv = static_cast<int32_t>(random() % (1 << 23));
        // Steps lie between -2^20 and 2^20 - 1, so runs walk the pattern backwards as well as
        // forwards. The vertical step is nonzero in at most one trial of three.
        run.dsu = static_cast<int32_t>(random() % (1 << 21)) - (1 << 20);
        run.dsv = trial % 3 == 0 ? static_cast<int32_t>(random() % (1 << 19)) - (1 << 18) : 0;
        for (float& t : run.tint) {
            t = float(random() % 1001) / 1000.0f;
        }
        run.opacity = float(random() % 1001) / 1000.0f;
        const ShaderKind kind = kinds[trial % 6];
        // Random here, since the trial number already picks the size and the shader kind.
        const int count = 1 + static_cast<int>(random() % KernelRowPixels);
        std::vector<Color32> pixels(static_cast<size_t>(count));
        for (Color32& p : pixels) {
            p = RandomColour(random);
        }
        ExpectWideAsBaseline(
            pixels,
            [&](Color32* out, bool wide) {
                SetAreaKernelsWideForTesting(wide);
                ShadePatternRun(kind, run, out, count);
            },
            "pattern", trial);
    }
    // The last draw left the baseline kernels selected, and the switch outlives the test. A failed
    // comparison returns only from the helper, so this line is still reached.
    SetAreaKernelsWideForTesting(true);
}
