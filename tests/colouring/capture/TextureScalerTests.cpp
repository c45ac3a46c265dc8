/*
 * Scales small hand-made textures and compares single pixels with values worked out on paper, so a
 * change in sampling positions, rounding or clamping shows up as a wrong number. Pixels are listed
 * row by row from (0, 0), and destination index i samples the source at i x source size /
 * destination size along each axis. The averaging cases pin the darkening factor, while the
 * nearest and bilinear cases pass 0.9 and expect undarkened pixels. Later cases cover refused
 * input, resizing in place and the Lanczos kernel.
 */
#include "colouring/capture/TextureScaler.h"
#include "core/debug/DebugModeManager.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using Filter = TextureScaler::ImageFilterMode;

namespace {

// Pixels run row by row, x fastest, so the list needs width x height entries. A rejected list is
// reported without ending the test, and the texture is still returned.
std::shared_ptr<Texture2D> MakeTexture(int width, int height, const std::vector<Color32>& pixels,
                                       TextureFormat format = TextureFormat::RGBA32) {
    auto texture = Object::Create<Texture2D>(width, height, format);
    EXPECT_TRUE(texture->SetPixels32(pixels));
    return texture;
}

// Reads row 0 alone, which is the whole picture for the one-row textures it is given.
std::vector<Color32> Row(const Texture2D& texture) {
    std::vector<Color32> row;
    for (int x = 0; x < texture.width(); ++x) {
        row.push_back(texture.GetPixel32(x, 0));
    }
    return row;
}

// Alpha 255 lets the same value be expected from RGBA32 and from RGB24, which has no alpha channel
// to store.
Color32 Red(uint8_t r) {
    return {r, 0, 0, 255};
}

} // namespace

// Source pixel (x, y) has red 20 x + 40 y, blue and alpha 200. At half size destination column and row 0
// take one source column or row, the others a box of two; every mean is darkened by 10 %.
TEST(TextureScaler, AverageAtHalfSizeAveragesBoxesAndDarkensAllFourChannels) {
    engine::testing::EngineHarness harness;
    std::vector<Color32> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The largest red is 20 x 3 + 40 x 3 = 180, so the narrowing cast to a byte loses
            // nothing.
            pixels.emplace_back(static_cast<uint8_t>(20 * x + 40 * y), 0, 200, 200);
        }
    }
    auto source = MakeTexture(4, 4, pixels);
    auto half = TextureScaler::ResizeTexture(source.get(), 2, 2, Filter::Average, 0.9f);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width(), 2);
    EXPECT_EQ(half->height(), 2);
    // Red is 0 here, so blue and alpha carry the check: 200 x 0.9 = 180. Alpha is darkened like
    // the colours.
    EXPECT_EQ(half->GetPixel32(0, 0), Color32(0, 0, 180, 180));  // (0,0) alone
    EXPECT_EQ(half->GetPixel32(1, 0), Color32(27, 0, 180, 180)); // (1,0), (2,0): 30
    EXPECT_EQ(half->GetPixel32(0, 1), Color32(54, 0, 180, 180)); // (0,1), (0,2): 60
    // The four reds are 60, 80, 100 and 120, their mean is 90, and 90 x 0.9 = 81.
    EXPECT_EQ(half->GetPixel32(1, 1), Color32(81, 0, 180, 180)); // columns 1-2 x rows 1-2: 90
}

// A box whose mean is exactly white in all four channels skips the darkening, which keeps blank
// paper at 255. The exemption is decided on the mean with alpha included, so one slightly
// transparent pixel is enough to lose it.
TEST(TextureScaler, AverageLeavesPureWhiteAndDarkensAlmostWhite) {
    engine::testing::EngineHarness harness;
    const Color32 white(255, 255, 255, 255);
    const Color32 almost(255, 255, 255, 250);
    // Destination (0, 0) reads source (0, 0) alone, (1, 0) reads source columns 1 and 2 of row 0.
    std::vector<Color32> pixels(16, white);
    pixels[1] = almost;
    auto source = MakeTexture(4, 4, pixels);
    auto half = TextureScaler::ResizeTexture(source.get(), 2, 2, Filter::Average, 0.9f);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->GetPixel32(0, 0), white);
    // The box of (1, 1) covers columns 1 and 2 of rows 1 and 2, so the changed pixel in row 0 must
    // not reach it.
    EXPECT_EQ(half->GetPixel32(1, 1), white);
    // Mean alpha (250 + 255) / 2 = 252.5, not white: every channel x 0.9.
    EXPECT_EQ(half->GetPixel32(1, 0), Color32(230, 230, 230, 227));
}

TEST(TextureScaler, AverageHandlesEachAxisOnItsOwn) {
    engine::testing::EngineHarness harness;
    // 4 x 2 to 2 x 4: columns shrink (boxes of two), rows grow (boxes of one, or two where a sample lies
    // on a row border).
    std::vector<Color32> pixels = {Red(100), Red(100), Red(100), Red(100),
                                   Red(200), Red(200), Red(200), Red(200)};
    auto source = MakeTexture(4, 2, pixels, TextureFormat::RGB24);
    // Factor 1.0 leaves the plain means visible, so the numbers below show the choice of boxes
    // alone.
    auto scaled = TextureScaler::ResizeTexture(source.get(), 2, 4, Filter::Average, 1.0f);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width(), 2);
    EXPECT_EQ(scaled->height(), 4);
    // The result takes over the source's format instead of falling back to RGBA32.
    EXPECT_EQ(scaled->format(), TextureFormat::RGB24);
    EXPECT_EQ(scaled->GetPixel32(1, 0), Red(100));
    EXPECT_EQ(scaled->GetPixel32(1, 1), Red(100));
    // Destination rows 0 to 3 sample source rows 0, 0.5, 1 and 1.5. Row 2 falls exactly on the
    // border between both source rows and averages them: (100 + 200) / 2 = 150.
    EXPECT_EQ(scaled->GetPixel32(1, 2), Red(150));
    EXPECT_EQ(scaled->GetPixel32(1, 3), Red(200));
}

TEST(TextureScaler, NearestRoundsHalvesToEvenAndKeepsInsideTheSource) {
    engine::testing::EngineHarness harness;
    struct Case {
        int sourceWidth;
        int width;
        std::vector<uint8_t> expected;
    };
    // Sample x = i / width x sourceWidth: 3 -> 2 samples 0, 1.5 (-> 2); 5 -> 2 samples 0, 2.5 (-> 2);
    // 2 -> 4 samples 0, 0.5 (-> 0), 1, 1.5 (-> 2, the last column 1).
    const std::vector<Case> cases = {
        {3, 2, {0, 2}},
        {5, 2, {0, 2}},
        {2, 4, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sourceWidth << " -> " << c.width);
        std::vector<Color32> pixels;
        for (int x = 0; x < c.sourceWidth; ++x) {
            // Each pixel's red is its own column number, so the output row reads directly as the
            // list of columns picked.
            pixels.push_back(Red(static_cast<uint8_t>(x)));
        }
        auto source = MakeTexture(c.sourceWidth, 1, pixels);
        // The factor must have no effect in this mode: darkened, the alpha of 255 would fall to
        // about 230 and the rows would differ.
        auto scaled = TextureScaler::ResizeTexture(source.get(), c.width, 1, Filter::Nearest, 0.9f);
        ASSERT_TRUE(scaled);
        std::vector<Color32> expected;
        for (uint8_t x : c.expected) {
            expected.push_back(Red(x));
        }
        EXPECT_EQ(Row(*scaled), expected);
    }
}

TEST(TextureScaler, BilinearInterpolatesAlongXThenYAndIgnoresTheFactor) {
    engine::testing::EngineHarness harness;
    auto line = MakeTexture(2, 1, {Red(0), Red(255)});
    auto wide = TextureScaler::ResizeTexture(line.get(), 4, 1, Filter::Biliner, 0.9f);
    ASSERT_TRUE(wide);
    // Samples 0, 0.5, 1, 1.5; past the last column the edge pixel is read.
    EXPECT_EQ(Row(*wide), (std::vector<Color32>{Red(0), Red(128), Red(255), Red(255)}));

    auto square = MakeTexture(2, 2, {Red(0), Red(100), Red(200), Red(40)});
    auto grown = TextureScaler::ResizeTexture(square.get(), 4, 4, Filter::Biliner, 0.9f);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->GetPixel32(0, 0), Red(0));
    EXPECT_EQ(grown->GetPixel32(1, 0), Red(50));
    EXPECT_EQ(grown->GetPixel32(0, 1), Red(100));
    // At (0.5, 0.5) row 0 gives (0 + 100) / 2 = 50 and row 1 gives (200 + 40) / 2 = 120, which are
    // then blended along y.
    EXPECT_EQ(grown->GetPixel32(1, 1), Red(85)); // (50 + 120) / 2
}

TEST(TextureScaler, AnUnreadableSourceOrABadSizeGivesNoTextureAndALoggedError) {
    engine::testing::EngineHarness harness;
    engine::testing::LogCapture log;
    DebugModeManager::SetDebug(true);
    auto destroyed = MakeTexture(2, 2, std::vector<Color32>(4, Red(1)));
    // The shared pointer still holds the object after this, so the raw pointer passed below is not
    // null but leads to a destroyed texture.
    Object::DestroyImmediate(destroyed.get());

    EXPECT_EQ(TextureScaler::ResizeTexture(nullptr, 2, 2, Filter::Average, 0.9f), nullptr);
    EXPECT_EQ(TextureScaler::ResizeTexture(destroyed.get(), 2, 2, Filter::Average, 0.9f), nullptr);
    auto fine = MakeTexture(2, 2, std::vector<Color32>(4, Red(1)));
    EXPECT_EQ(TextureScaler::ResizeTexture(fine.get(), 0, 2, Filter::Nearest, 0.9f), nullptr);
    // Three refused calls, three errors: the null source, the destroyed one and the width of 0.
    // None of them may surface as an exception.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not readable"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the size must be positive"));
    // Debug mode is set through a static call and outlives this test, so it is switched off again
    // for the tests that follow.
    DebugModeManager::SetDebug(false);
}

TEST(TextureScaler, ResizeProScalesInPlaceOrIntoANewTexture) {
    engine::testing::EngineHarness harness;
    auto source = MakeTexture(4, 4, std::vector<Color32>(16, Red(90)));
    // A requested height of 0 is raised to 1 here, unlike ResizeTexture, which refuses a size of
    // 0. With false the result is a new texture and the source keeps its size.
    auto copy = TextureScaler::ResizePro(source, 2, 0, false);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->width(), 2);
    EXPECT_EQ(copy->height(), 1);
    EXPECT_EQ(copy->GetPixel32(1, 0), Red(90));
    EXPECT_EQ(source->width(), 4);

    // With true the caller gets the same pointer back and the texture behind it has grown, so
    // everyone holding it sees the new size.
    auto same = TextureScaler::ResizePro(source, 8, 8, true);
    EXPECT_EQ(same, source);
    EXPECT_EQ(source->width(), 8);
    EXPECT_EQ(source->GetPixel32(7, 7), Red(90));
    EXPECT_EQ(TextureScaler::ResizePro(nullptr, 8, 8, true), nullptr);
}

TEST(TextureScaler, Lanczos3KeepsFlatColourAndAveragesDetailAway) {
    engine::testing::EngineHarness harness;
    EXPECT_DOUBLE_EQ(TextureScaler::Sinc(0), 1.0);
    // The comparison allows four units in the last place, next to nothing around zero, so the
    // 1.2e-16 that sin(pi) yields in doubles would not pass. The kernel has to return a true zero
    // at whole numbers.
    EXPECT_DOUBLE_EQ(TextureScaler::lanczos_filter(1), 0.0);
    EXPECT_DOUBLE_EQ(TextureScaler::lanczos_filter(3.5), 0.0);
    // The standard kernel gives sinc(0.5) x sinc(0.5 / 3) = 0.637 x 0.955, about 0.61.
    EXPECT_GT(TextureScaler::lanczos_filter(0.5), 0.5);

    auto flat = MakeTexture(9, 6, std::vector<Color32>(54, Color32(40, 90, 200, 255)));
    auto small = TextureScaler::downsampleLanczos3(flat.get(), 3, 2);
    ASSERT_TRUE(small);
    // A flat colour comes back unchanged only if the weights used for a pixel add up to one, also
    // at the borders, where part of the kernel hangs outside the picture.
    for (const Color32& c : small->GetPixels32()) {
        EXPECT_EQ(c, Color32(40, 90, 200, 255));
    }

    // Alternating black and white columns fall to an even grey at a quarter of the width; a step from
    // black to white stays dark on the left and light on the right.
    std::vector<Color32> stripes;
    std::vector<Color32> step;
    for (int x = 0; x < 16; ++x) {
        stripes.push_back(x % 2 ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 255));
        step.push_back(x < 8 ? Color32(0, 0, 0, 255) : Color32(255, 255, 255, 255));
    }
    // The temporary texture lives until the end of this full statement, so its raw pointer holds
    // for the length of the call.
    auto grey = TextureScaler::downsampleLanczos3(MakeTexture(16, 1, stripes).get(), 4, 1);
    ASSERT_TRUE(grey);
    for (const Color32& c : grey->GetPixels32()) {
        EXPECT_NEAR(c.r, 128, 12);
    }
    auto edge = TextureScaler::downsampleLanczos3(MakeTexture(16, 1, step).get(), 4, 1);
    ASSERT_TRUE(edge);
    // The bounds leave some room because the kernel reaches across several columns and has
    // negative lobes, so pixels away from the step need not be exactly 0 or 255.
    EXPECT_LT(edge->GetPixel32(0, 0).r, 20);
    EXPECT_GT(edge->GetPixel32(3, 0).r, 235);
    EXPECT_EQ(TextureScaler::downsampleLanczos3(nullptr, 4, 1), nullptr);
}
