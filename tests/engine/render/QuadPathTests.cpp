// The span path for quads (sprites) against the triangle path, and the vector pixel operations against
// the scalar ones they stand in for.
#include "engine/render/AlphaBlocks.h"
#include "engine/render/DistanceFieldShader.h"
#include "engine/render/PixelShading.h"
#include "engine/render/PixelVector.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

using namespace engine;

namespace {

constexpr int Width = 150;
constexpr int Height = 110;

// The four channels vary differently over the texture, so a sample taken from the wrong place
// shows up. Alpha runs from 100 to 240, which keeps the texels translucent, and no product exceeds
// a byte.
std::shared_ptr<Texture2D> Checker() {
    auto texture = Object::Create<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            texture->SetPixel32(x, y,
                                Color32(uint8_t(x * 30), uint8_t(y * 30), uint8_t((x ^ y) * 20),
                                        uint8_t(100 + (x + y) * 10)));
        }
    }
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

// A parallelogram a, b, c, a + c - b drawn either as a quad or as the two triangles a sprite used to be.
std::vector<Color32> Draw(const RasterBrush& brush, const RasterVertex& a, const RasterVertex& b,
                          const RasterVertex& c, bool asQuad, RenderWorkers& workers) {
    // The tests recognise untouched pixels by this colour, so changing it here means changing
    // their comparisons too. The surface points into this vector, which must not be resized before
    // Flush returns.
    std::vector<Color32> pixels(Width * Height, Color32(20, 40, 60, 255));
    Rasterizer raster;
    raster.Begin(RenderSurface{pixels.data(), Width, Height, false});
    const int index = raster.AddBrush(brush);
    if (asQuad) {
        raster.AddQuad(index, a, b, c);
    } else {
        // Copying `a` gives the fourth corner its colour. With texture corners (0, 0), (1, 0) and
        // (1, 1), the sums below give (0, 1).
        RasterVertex d = a;
        d.x = a.x + c.x - b.x;
        d.y = a.y + c.y - b.y;
        d.u = a.u + c.u - b.u;
        d.v = a.v + c.v - b.v;
        // The vertices are ordered so that the shared diagonal is the last edge of both triangles,
        // c to a here and a to c in the next. That lets both use the same edge mask.
        raster.AddTriangle(index, a, b, c, 0b011);
        raster.AddTriangle(index, c, d, a, 0b011);
    }
    raster.Flush(workers);
    return pixels;
}

// Line art as a distance field: a line along the diagonal x == y, empty elsewhere.
std::shared_ptr<Texture2D> LineArt() {
    auto texture = Object::Create<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The distance from the diagonal less a half width of 1 texel, negated when encoded so
            // that the inside is positive. On the diagonal Encode gets 1; ten columns away it gets
            // about -6.07. The colour is white throughout, so the line lives in alpha alone.
            const float distance = std::fabs(float(x - y)) / std::sqrt(2.0f) - 1.0f;
            texture->SetPixel32(x, y, Color32(255, 255, 255, DistanceFieldShader::Encode(-distance)));
        }
    }
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

int Difference(Color32 x, Color32 y) {
    // The channels are promoted to int before subtracting, so a difference cannot wrap. The result
    // is the worst channel, not a sum.
    return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b), std::abs(x.a - y.a)});
}

} // namespace

TEST(QuadPath, DrawsWhatTheTwoTrianglesDraw) {
    engine::testing::EngineHarness harness;
    auto texture = Checker();
    struct Case {
        const char* name;
        ShaderKind shader;
        bool bilinear;
        // Corners a, b, c.
        float corners[6];
    };
    const Case cases[] = {
        {"axis-aligned sprite",
         ShaderKind::SpritesDefault,
         true,
         {10.25f, 12.5f, 120.75f, 12.5f, 120.75f, 97.3f}},
        {"rotated, nearest", ShaderKind::UnlitTransparent, false, {30, 5, 140, 40, 110, 105}},
        {"clockwise, opaque", ShaderKind::UnlitTexture, true, {20, 100, 130, 90, 125, 8}},
        {"sheared, patterns view", ShaderKind::PatternView, true, {5, 5, 100, 5, 145, 100}},
    };
    RenderWorkers workers(2);
    for (const Case& c : cases) {
        // The cases share one texture, so each sets the filter mode again rather than inheriting
        // the last one.
        texture->SetFilterMode(c.bilinear ? FilterMode::Bilinear : FilterMode::Point);
        RasterBrush brush;
        brush.shader = c.shader;
        brush.texture = texture.get();
        // The tint, the opacity and the vertex colour all have some translucency, so the
        // background keeps a share in the result and an error in any of these weights changes the
        // pixel.
        brush.tint = Color(0.9f, 0.8f, 1.0f, 0.85f);
        brush.opacity = 0.7f;
        const Color32 colour(230, 200, 255, 240);
        const RasterVertex a{c.corners[0], c.corners[1], 0, 0, colour};
        const RasterVertex b{c.corners[2], c.corners[3], 1, 0, colour};
        const RasterVertex v{c.corners[4], c.corners[5], 1, 1, colour};
        const auto quad = Draw(brush, a, b, v, true, workers);
        const auto triangles = Draw(brush, a, b, v, false, workers);
        int drawn = 0, differing = 0;
        for (size_t i = 0; i < quad.size(); ++i) {
            drawn += quad[i] != Color32(20, 40, 60, 255);
            // Texture coordinates step along the row instead of being evaluated per pixel, and the
            // corners blend all four edges: a step of rounding at most.
            differing += Difference(quad[i], triangles[i]) > 1;
            // Two limits work together: no pixel may be off by more than 40, and the count below
            // allows at most 8 to be off by more than 1.
            ASSERT_LE(Difference(quad[i], triangles[i]), 40) << c.name << " pixel " << i;
        }
        // The smallest of the four shapes covers about 8200 pixels and all lie within the surface,
        // so this guards against comparing two empty images.
        EXPECT_GT(drawn, 4000) << c.name;
        // Only corner pixels, where the triangles leave one of two edges out of the coverage.
        EXPECT_LE(differing, 8) << c.name;
    }
}

TEST(QuadPath, LineArtSkipsOnlyWhatCoversNothingAndFollowsPixelChanges) {
    engine::testing::EngineHarness harness;
    auto texture = LineArt();
    RasterBrush brush;
    brush.shader = ShaderKind::DistanceFieldLineArt;
    brush.texture = texture.get();
    brush.tint = Color(0.1f, 0.1f, 0.2f, 1);
    RenderWorkers workers(2);
    const Color32 white(255, 255, 255, 255);
    // Magnified about 1.6 times and minified about 2.5 times.
    for (float size : {100.0f, 26.0f}) {
        // The texture has 64 texels a side, so 100 pixels magnify it by 100 / 64, about 1.56, and
        // 26 pixels minify it by 64 / 26, about 2.46.
        const RasterVertex a{7, 3, 0, 0, white}, b{7 + size, 3, 1, 0, white},
            c{7 + size, 3 + size, 1, 1, white};
        // The first pass draws the diagonal alone. The second draws the same texture object after
        // its texels have changed, so anything remembered about empty areas from the first pass is
        // out of date.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                // A second line across the empty corner: drawn only if the skipping saw the change.
                for (int x = 40; x < 64; ++x) {
                    // The encoded distance is 2 - y: inside for rows 0 and 1, on the edge at row 2
                    // and outside from row 3. Apply is not called afterwards, so the writes alone
                    // must be enough for the change to be seen.
                    for (int y = 0; y < 6; ++y) {
                        texture->SetPixel32(x, y,
                                            Color32(255, 255, 255, DistanceFieldShader::Encode(2.0f - y)));
                    }
                }
            }
            const auto quad = Draw(brush, a, b, c, true, workers);
            const auto triangles = Draw(brush, a, b, c, false, workers);
            int drawn = 0, differing = 0;
            for (size_t i = 0; i < quad.size(); ++i) {
                drawn += quad[i] != Color32(20, 40, 60, 255);
                differing += Difference(quad[i], triangles[i]) > 1;
            }
            EXPECT_EQ(differing, 0) << "size " << size << " pass " << pass;
            EXPECT_GT(drawn, int(size) * (pass + 1)) << "size " << size << " pass " << pass;
            // The new line's middle, a quarter of the way in from the lower right corner.
            const int x = 7 + int(size * 0.8f), y = 3 + int(size * 1.5f / 64.0f);
            // At size 100 this is pixel (87, 5), which samples near texel (51.5, 1.6), within the
            // block written in the second pass. It must be background in the first pass and inked
            // in the second.
            EXPECT_EQ(quad[static_cast<size_t>(y) * Width + x] != Color32(20, 40, 60, 255), pass == 1)
                << "size " << size;
        }
        // The next size has to start without the second line. The brush holds a plain pointer, and
        // this assignment gives up the old texture, so the brush must be pointed at the new one
        // before it is used again.
        texture = LineArt();
        brush.texture = texture.get();
    }
}

TEST(QuadPath, LineArtOfOneInkWeighsItsAlphaAloneAsTheColourTexelsWould) {
    engine::testing::EngineHarness harness;
    RenderWorkers workers(2);
    const Color32 white(255, 255, 255, 255);
    // One ink (its alpha plane is read); the same with another colour in a texel far from the line,
    // whose samples cover nothing (the colour texels are read); and one ink kept as the ink and its
    // alphas, with no colour texels at all: the same image.
    enum Variant { OneInk, TwoColours, KeptAsInk };
    std::vector<Color32> frames[3];
    for (int variant : {OneInk, TwoColours, KeptAsInk}) {
        auto texture = LineArt();
        if (variant == TwoColours) {
            // The alpha stays as it was, and the texel is about 40 texels from the line. The
            // picture therefore must not change, although the texture no longer has a single
            // colour.
            texture->SetPixel32(60, 2, Color32(0, 90, 255, texture->GetPixel32(60, 2).a));
        }
        if (variant == KeptAsInk) {
            ASSERT_TRUE(texture->KeepAsInkAndAlpha());
            EXPECT_EQ(texture->PixelData(), nullptr);
        }
        texture->Apply();
        const auto blocks = AlphaBlocks::Of(*texture);
        ASSERT_NE(blocks, nullptr);
        // A second colour anywhere, even in a texel that covers nothing, has to rule out the alpha
        // plane. This proves that the variants really take different routes before their frames
        // are compared.
        ASSERT_EQ(blocks->AlphaPlane() != nullptr, variant != TwoColours);
        if (variant != TwoColours) {
            // The plane is stored row by row, 64 to a row, so this is column 30 of row 31. It lies
            // beside the diagonal, where the alpha differs from that of the empty area.
            EXPECT_EQ(blocks->AlphaPlane()[31 * 64 + 30], texture->GetPixel32(30, 31).a);
            const Color32 ink = blocks->Colour();
            // Alpha is set to 0 on both sides because only the ink's red, green and blue are
            // promised here.
            EXPECT_EQ(Color32(ink.r, ink.g, ink.b, 0), Color32(255, 255, 255, 0));
        }
        RasterBrush brush;
        brush.shader = ShaderKind::DistanceFieldLineArt;
        brush.texture = texture.get();
        brush.tint = Color(0.3f, 0.1f, 0.2f, 0.8f);
        // Rotated and magnified about twice: samples between texels, at the texture's clamped edges too.
        const RasterVertex a{-8, 20, 0, 0, white}, b{110, -5, 1, 0, white}, c{135, 113, 1, 1, white};
        frames[variant] = Draw(brush, a, b, c, true, workers);
    }
    const long drawn = std::count_if(frames[0].begin(), frames[0].end(),
                                     [](Color32 p) { return p != Color32(20, 40, 60, 255); });
    EXPECT_GT(drawn, 500);
    // The frames must match exactly, with no rounding allowance: which texels are read is a matter
    // of speed and may not show in the picture.
    EXPECT_EQ(frames[OneInk], frames[TwoColours]);
    EXPECT_EQ(frames[OneInk], frames[KeptAsInk]);
}

TEST(QuadPath, ATextureKeptAsInkAndAlphaReadsAndWritesTheSamePixels) {
    engine::testing::EngineHarness harness;
    auto texture = LineArt();
    // These results are taken while the texture still holds colour texels. They are the reference
    // for the same calls after the conversion.
    const std::vector<Color32> pixels = texture->GetPixels32();
    const std::vector<uint8_t> png = texture->EncodeToPNG();
    const std::vector<uint8_t> raw = texture->GetRawTextureData();
    const Color32 sampled = texture->Sample(0.37f, 0.52f);
    ASSERT_TRUE(texture->KeepAsInkAndAlpha());
    ASSERT_NE(texture->InkAlpha(), nullptr);
    EXPECT_EQ(texture->GetPixels32(), pixels);
    EXPECT_EQ(texture->GetPixel32(30, 31), pixels[31 * 64 + 30]);
    EXPECT_EQ(texture->EncodeToPNG(), png);
    EXPECT_EQ(texture->GetRawTextureData(), raw);
    EXPECT_EQ(texture->Sample(0.37f, 0.52f), sampled);
    // A write makes colour texels again, every other pixel as it was.
    const uint64_t before = texture->pixelsVersion();
    texture->SetPixel32(5, 6, Color32(200, 10, 10, 255));
    EXPECT_NE(texture->pixelsVersion(), before);
    ASSERT_NE(texture->PixelData(), nullptr);
    EXPECT_EQ(texture->InkAlpha(), nullptr);
    std::vector<Color32> expected = pixels;
    expected[6 * 64 + 5] = Color32(200, 10, 10, 255);
    EXPECT_EQ(texture->GetPixels32(), expected);
    // Two colours: not kept so.
    EXPECT_FALSE(texture->KeepAsInkAndAlpha());
    // A refused conversion must leave the colour texels in place.
    EXPECT_NE(texture->PixelData(), nullptr);
}

// A layer painting one colour over its box that covers all of it but the `open` pixels, where what is
// below shows; `marks` says whether it reports the pixels it covers.
class CoveringLayer : public RasterLayer {
public:
    // DrawArea paints the same pixels whatever this says; it changes only what MarkOpaque reports.
    // That lets a test compare a draw with hiding to one without. Set it and `open` before Flush,
    // because the const methods below read them while workers draw.
    bool marks = true;
    std::vector<std::pair<int, int>> open;

    void DrawArea(const RenderSurface& surface, const PixelRect& area) const override {
        // The area is half open, so x1 and y1 are not painted. Open pixels are not written at all,
        // which leaves whatever was drawn below them.
        for (int y = area.y0; y < area.y1; ++y) {
            for (int x = area.x0; x < area.x1; ++x) {
                if (!IsOpen(x, y)) {
                    surface.Row(y)[x] = Color32(10, 200, 90, 255);
                }
            }
        }
    }
    // Reports in `hidden` which pixels of the area the layer covers, and returns whether there was
    // at least one. With `marks` off the loop does not start, `hidden` stays as it was and the
    // result is false.
    bool MarkOpaque(const RenderSurface&, const PixelRect& area, const PixelRect& tile,
                    uint8_t* hidden) const override {
        bool any = false;
        for (int y = area.y0; marks && y < area.y1; ++y) {
            for (int x = area.x0; x < area.x1; ++x) {
                const bool covered = !IsOpen(x, y);
                // The area is in surface coordinates but `hidden` describes one tile, so the
                // tile's origin is subtracted and the row step is TileSize, even for a tile
                // clipped by the surface. Open pixels inside the area are written as 0; entries
                // outside it are left alone.
                hidden[(y - tile.y0) * Rasterizer::TileSize + (x - tile.x0)] = covered;
                any = any || covered;
            }
        }
        return any;
    }

private:
    bool IsOpen(int x, int y) const {
        return std::find(open.begin(), open.end(), std::make_pair(x, y)) != open.end();
    }
};

TEST(QuadPath, PixelsHiddenByALayerChangeNothingWhetherATileIsCoveredWhollyOrInPart) {
    engine::testing::EngineHarness harness;
    auto texture = Checker();
    constexpr int W = 200, H = 140;
    CoveringLayer layer;
    // Tile (0, 0) wholly covered; (1, 1) all but one pixel; the clipped corner tile all but its last.
    layer.open = {{100, 100}, {W - 1, H - 1}};
    // The two draws differ in `marks` alone. The layer is added last, above the fill and the
    // artwork, so what it hides is work already queued below it.
    auto draw = [&](bool marks) {
        layer.marks = marks;
        std::vector<Color32> pixels(W * H, Color32(1, 2, 3, 255));
        Rasterizer raster;
        raster.Begin(RenderSurface{pixels.data(), W, H, false});
        raster.AddFill({0, 0, W, H}, Color32(90, 80, 70, 255));
        RasterBrush art;
        art.shader = ShaderKind::SpritesDefault;
        art.texture = texture.get();
        const int index = raster.AddBrush(art);
        const Color32 white(255, 255, 255, 255);
        // The quad reaches past all four sides of the surface, so the artwork lies under every
        // pixel, the open ones included.
        raster.AddQuad(index, {-3.5f, -2.25f, 0, 0, white}, {W + 4.0f, -2.25f, 1, 0, white},
                       {W + 4.0f, H + 3.0f, 1, 1, white});
        RasterBrush cover;
        cover.layer = &layer;
        raster.AddLayer(raster.AddBrush(cover), {0, 0, W, H});
        RenderWorkers workers(2);
        raster.Flush(workers);
        return pixels;
    };
    const auto unmarked = draw(false);
    const auto marked = draw(true);
    EXPECT_EQ(marked, unmarked);
    for (const auto& [x, y] : layer.open) {
        // The artwork shows through the open pixels, over the clear.
        const Color32 p = marked[static_cast<size_t>(y) * W + x];
        // Ruling out the layer, the starting colour and the bare fill in turn leaves the artwork
        // as what is seen. Without these checks, two draws that both skipped the open pixels would
        // still be equal.
        EXPECT_NE(p, Color32(10, 200, 90, 255));
        EXPECT_NE(p, Color32(1, 2, 3, 255));
        EXPECT_NE(p, Color32(90, 80, 70, 255));
    }
}

TEST(QuadPath, FieldQuadsUnderALayerSkipOnlyThePixelsItHides) {
    // A disc's distance field (24 x 24 texels, its outer rings empty) drawn as label quads below a layer
    // that leaves a few pixels open.
    constexpr int Side = 24;
    std::vector<uint8_t> texels(Side * Side + 16, 0);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // The distance from the texel's centre to the disc's edge, with radius 7 around (12,
            // 12) and positive inside. The texel at (12, 12) has its centre 0.71 away and gets
            // about 6.29.
            const float d = 7.0f - std::hypot(x + 0.5f - Side / 2.0f, y + 0.5f - Side / 2.0f);
            texels[static_cast<size_t>(y) * Side + x] = DistanceFieldShader::Encode(d);
        }
    }
    // The last four values, 5, 5, 19 and 19, are the disc's extent: centre 12, less and plus the
    // radius of 7. They have to follow if the radius or Side changes.
    RasterField field{texels.data(), Side, Side, 5, 5, Side - 5, Side - 5};
    // No pixels are written to this texture. The disc exists only in `field`, which must outlive
    // each Flush because the brush keeps its address.
    auto texture = Object::Create<Texture2D>(Side, Side);
    constexpr int W = 90, H = 70;
    CoveringLayer layer;
    layer.open = {{20, 20}, {21, 21}, {45, 30}, {46, 31}, {65, 38}};
    auto draw = [&](bool marks) {
        layer.marks = marks;
        std::vector<Color32> pixels(W * H, Color32(1, 2, 3, 255));
        Rasterizer raster;
        raster.Begin(RenderSurface{pixels.data(), W, H, false});
        raster.AddFill({0, 0, W, H}, Color32(90, 80, 70, 255));
        RasterBrush label;
        label.shader = ShaderKind::DistanceFieldLineArt;
        label.texture = texture.get();
        label.field = &field;
        label.tint = Color(0.1f, 0.2f, 0.3f, 1.0f);
        const int index = raster.AddBrush(label);
        const Color32 white(255, 255, 255, 255);
        for (const float x : {8.3f, 33.0f, 54.6f}) {
            // The sides come to about 24.8, 27.3 and 29.5 pixels, so each quad has its own scale
            // and its own fraction of a pixel as offset. Neighbouring quads overlap slightly.
            const float s = 24.0f + x * 0.1f;
            raster.AddQuad(index, {x, 10.2f, 0, 0, white}, {x + s, 10.2f, 1, 0, white},
                           {x + s, 10.2f + s, 1, 1, white});
        }
        RasterBrush cover;
        cover.layer = &layer;
        raster.AddLayer(raster.AddBrush(cover), {0, 0, W, H});
        RenderWorkers workers(2);
        raster.Flush(workers);
        return pixels;
    };
    const auto unmarked = draw(false);
    const auto marked = draw(true);
    EXPECT_EQ(marked, unmarked);
    int inked = 0;
    for (const auto& [x, y] : layer.open) {
        // Four of the open pixels fall within a disc. The fifth, (65, 38), is about 14 pixels from
        // the centre of the third disc, whose radius is about 8.6 there, so it shows the fill.
        // Hence at least 3 is asked for and not all 5.
        inked += marked[static_cast<size_t>(y) * W + x] != Color32(90, 80, 70, 255);
    }
    EXPECT_GE(inked, 3) << "the discs show through the open pixels";
}

TEST(QuadPath, TheImageDoesNotDependOnTheWorkerCount) {
    engine::testing::EngineHarness harness;
    auto texture = Checker();
    auto draw = [&](RenderWorkers& workers) {
        std::vector<Color32> pixels(300 * 200, Color32(10, 20, 30, 255));
        Rasterizer raster;
        raster.Begin(RenderSurface{pixels.data(), 300, 200, true});
        raster.AddFill({5, 5, 290, 190}, Color32(90, 80, 70, 255));
        RasterBrush brush;
        brush.shader = ShaderKind::SpritesDefault;
        brush.texture = texture.get();
        const int index = raster.AddBrush(brush);
        // The positions are scattered but fixed, and the quads are translucent and overlap, so
        // blending them in another order would give other pixels. The tint's alpha runs from 120
        // to 238 and stays within a byte.
        for (int i = 0; i < 60; ++i) {
            const float x = float((i * 37) % 250), y = float((i * 53) % 150);
            const float s = 8.0f + float(i % 5) * 11.7f;
            const Color32 tint(255, uint8_t(100 + i), 200, uint8_t(120 + i * 2));
            raster.AddQuad(index, {x, y, 0, 0, tint}, {x + s, y + 0.2f * s, 1, 0, tint},
                           {x + 1.1f * s, y + s, 1, 1, tint});
        }
        raster.Flush(workers);
        return pixels;
    };
    RenderWorkers one(0);
    RenderWorkers eight(7);
    const auto serial = draw(one);
    EXPECT_EQ(serial, draw(eight));
    // Two images in which nothing was drawn would also be equal, so the result must differ from
    // the starting colour.
    EXPECT_NE(serial, std::vector<Color32>(300 * 200, Color32(10, 20, 30, 255)));
}

TEST(PixelVector, LanesAgreeWithTheScalarShadingBitForBit) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const ShaderKind kinds[] = {ShaderKind::UnlitColor,       ShaderKind::UnlitTexture,
                                ShaderKind::UnlitTransparent, ShaderKind::SpritesDefault,
                                ShaderKind::PatternView,      ShaderKind::NumbersView,
                                ShaderKind::SelectionView};
    auto texel = [&] {
        return Color32(uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random)),
                       uint8_t(byte(random)));
    };
    for (int round = 0; round < 2000; ++round) {
        const Color32 a = texel(), b = texel(), c = texel(), d = texel();
        // The two random bytes are the blend weights between the four texels, so both versions
        // combine the same input.
        const detail::BilinearTexels q{&a, &b, &c, &d, byte(random), byte(random), 0, 0};
        const detail::Rgba scalarTex = q.Combine();
        const detail::Pixel4 vectorTex = detail::CombineVector(q);
        ASSERT_EQ(vectorTex.ToColor32(), Color32(detail::ToByte(scalarTex.r), detail::ToByte(scalarTex.g),
                                                 detail::ToByte(scalarTex.b), detail::ToByte(scalarTex.a)));
        // An exact float comparison: the byte comparison above would let a difference below one
        // step pass, and the shading that follows starts from this value.
        ASSERT_EQ(vectorTex.a(), scalarTex.a);
        // Every third round has a tint alpha of exactly 1 and every fourth an opacity of exactly
        // 1, values the random range would hardly ever give. Both meet in rounds divisible by 12.
        const float tint[4] = {unit(random), unit(random), unit(random), round % 3 ? unit(random) : 1.0f};
        const float opacity = round % 4 ? unit(random) : 1.0f;
        for (ShaderKind kind : kinds) {
            const detail::Rgba shaded = detail::Shade(kind, scalarTex, tint, opacity);
            const detail::Pixel4 vector = detail::ShadeVector(
                kind, vectorTex, detail::Pixel4::Of(tint[0], tint[1], tint[2], tint[3]), opacity);
            ASSERT_EQ(vector.a(), shaded.a) << int(kind);
            // The blend's two ends (nothing, everything) as well as the values between.
            const float alpha = round % 5 == 0   ? 1.0f
                                : round % 7 == 0 ? 0.0f
                                                 : std::clamp(shaded.a / 255.0f, 0.0f, 1.0f);
            // The blends write into their destination, so each version gets its own copy of `d`.
            Color32 scalarDst = d, vectorDst = d;
            detail::BlendOver(scalarDst, shaded.r, shaded.g, shaded.b, alpha);
            detail::BlendOverVector(vectorDst, vector, alpha);
            ASSERT_EQ(vectorDst, scalarDst) << "shader " << int(kind) << " round " << round;
            // The layer's blend by the colour's own alpha, clamped in the register.
            Color32 ownDst = d, unitDst = d;
            detail::BlendOverOwnAlpha(ownDst, vector);
            // The alpha is multiplied by 1 / 255 instead of being divided by 255. The two can
            // differ in the last bit, and the results are compared exactly.
            detail::BlendOverVector(unitDst, vector, detail::Unit(vector.a() * (1.0f / 255.0f)));
            ASSERT_EQ(ownDst, unitDst) << "shader " << int(kind) << " round " << round;
        }
    }
}

TEST(TextureSampler, UnclampedFetchInsideTheTextureMatchesTheClampedOne) {
    std::mt19937 random(11);
    std::vector<Color32> texels(37 * 23);
    for (size_t i = 0; i < texels.size(); ++i) {
        // The channels step by 1, 7, 13 and 3 and wrap at 256, so neighbouring texels have
        // different colours.
        texels[i] = Color32(uint8_t(i), uint8_t(i * 7), uint8_t(i * 13), uint8_t(i * 3));
    }
    std::uniform_real_distribution<float> coordinate(-0.2f, 1.2f);
    int inside = 0;
    for (int round = 0; round < 20000; ++round) {
        // A row's span: 64 steps of a random size from a random start.
        const float u0 = coordinate(random), v0 = coordinate(random);
        // A step lies between -0.014 and 0.014, so the 63 steps of a span move at most about 0.88
        // of the texture. Some spans stay inside and others cross an edge.
        const float du = (coordinate(random) - 0.5f) * 0.02f, dv = (coordinate(random) - 0.5f) * 0.02f;
        // Only the two ends of the span are given, and everything between them has to be covered
        // by the answer. The loop below reaches its end by repeated addition, which may round a
        // little differently from u0 + du * 63, so the check needs some margin.
        if (!detail::InsideClamped(37, 23, u0, v0, u0 + du * 63, v0 + dv * 63)) {
            continue;
        }
        ++inside;
        float u = u0, v = v0;
        for (int x = 0; x < 64; ++x, u += du, v += dv) {
            const auto clamped = detail::FetchBilinear<false>(texels.data(), 37, 23, u, v);
            const auto fast = detail::FetchBilinearInside(texels.data(), 37, 23, u, v);
            ASSERT_TRUE(clamped.a == fast.a && clamped.b == fast.b && clamped.c == fast.c &&
                        clamped.d == fast.d && clamped.tx == fast.tx && clamped.ty == fast.ty)
                << "u " << u << " v " << v;
        }
    }
    // Spans that are not inside are skipped, so without this a check that always said no would
    // pass.
    EXPECT_GT(inside, 1000);
    // Spans that reach an edge row or column, or are not finite, take the clamped fetch.
    EXPECT_FALSE(detail::InsideClamped(37, 23, 0.5f, 0.5f, 0.99f, 0.5f));
    // 0.01 of 37 columns is 0.37, left of the first texel's centre at 0.5, so the left neighbour
    // would be column -1.
    EXPECT_FALSE(detail::InsideClamped(37, 23, 0.01f, 0.5f, 0.5f, 0.5f));
    // Comparisons with NaN are false, so the check has to be written to accept what is inside, not
    // to reject what is outside.
    EXPECT_FALSE(detail::InsideClamped(37, 23, 0.5f, 0.5f, 0.5f, std::nanf("")));
    // Even the middle of a 3 by 3 texture is refused: 0.5 * 3 - 0.5 is 1, so the samples are
    // columns 1 and 2, and 2 is the last.
    EXPECT_FALSE(detail::InsideClamped(3, 3, 0.5f, 0.5f, 0.5f, 0.5f));
}
