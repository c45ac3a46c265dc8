// The interface painted through the engine's 2-D canvas: clips, texture sampling, thread counts.
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIPixelBuffer.h"
#include "engine/ui/UITexture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::UIDrawCommand;
using engine::UIDrawList;
using engine::UIPixelBuffer;

constexpr Color32 Black{0, 0, 0, 255};

// Colour at (x, y) from the lower left, as the draw list's coordinates run.
Color32 Pixel(const UIPixelBuffer& frame, int x, int y) {
    // The buffer stores its rows top-down, so y is flipped here: in a frame 10 high, y 4 reads row
    // 5.
    return frame.At(x, frame.height - 1 - y);
}

// Full coverage at each mask pixel lets a glyph paint its whole rect in its plain colour, so what
// a test sees at an edge comes from the clip and not from the mask's shape.
std::shared_ptr<const engine::UIMask> FullMask(int width, int height) {
    auto mask = std::make_shared<engine::UIMask>();
    mask->width = width;
    mask->height = height;
    mask->coverage.assign(static_cast<std::size_t>(width * height), 255);
    return mask;
}

TEST(UIPainterTest, NothingIsDrawnOutsideAClipWhateverTheCommand) {
    // Clip x 2.5..7, y 3.25..6.75: it touches pixels x 2..6, y 3..6.
    const Rect clip(2.5f, 3.25f, 4.5f, 3.5f);
    struct Case {
        const char* name;
        UIDrawCommand command;
        // The clip starts at x 2.5, halfway through pixel 2, while y 4..5 lies wholly inside
        // 3.25..6.75. A command that blends by coverage therefore puts half of white on black,
        // 127.5 rounded to 128. One that tests the pixel's centre finds 2.5 on the edge and keeps
        // the pixel at full white.
        Color32 atClipEdge; // pixel (2, 4), half inside the clip
    };
    UIDrawCommand quad;
    quad.rect = Rect(0, 0, 10, 10);
    UIDrawCommand textured = quad;
    // One white texel must give the same result as no texture, but the command now has a texture
    // to sample.
    textured.texture = engine::PaintedTexture(1, 1, std::vector<Color32>{Color32(255, 255, 255, 255)});
    UIDrawCommand radial = quad;
    radial.kind = UIDrawCommand::Kind::Radial;
    // A tenth of the turn stays unpainted. Both pixels probed below, (4, 5) and (2, 4), have to
    // lie in the painted part, or the white expected there would fail for a reason other than the
    // clip.
    radial.fillAmount = 0.9f;
    radial.fillOrigin = 0;
    UIDrawCommand glyph = quad;
    glyph.kind = UIDrawCommand::Kind::Glyph;
    glyph.mask = FullMask(10, 10);
    const Case cases[] = {
        {"quad", quad, Color32(128, 128, 128, 255)},
        {"textured quad", textured, Color32(128, 128, 128, 255)},
        // Radial fills and glyphs keep the pixels whose centre is inside.
        {"radial", radial, Color32(255, 255, 255, 255)},
        {"glyph", glyph, Color32(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        UIDrawList list;
        list.commands.push_back(c.command);
        // The clip is set on the list's own copy, so the commands in the table stay unclipped.
        // None of them sets a colour, so the white expected below is the command's default.
        list.commands.back().clip = clip;
        list.commands.back().clipped = true;
        UIPixelBuffer frame(10, 10, Black);
        engine::UIPainter painter;
        painter.Paint(list, frame.Surface());
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                if (x < 2 || x > 6 || y < 3 || y > 6) {
                    EXPECT_EQ(Pixel(frame, x, y), Black) << c.name << " at " << x << "," << y;
                }
            }
        }
        // This pixel is wholly inside the clip. Without it, a painter that drew nothing would pass
        // the loop above.
        EXPECT_EQ(Pixel(frame, 4, 5), Color32(255, 255, 255, 255)) << c.name;
        EXPECT_EQ(Pixel(frame, 2, 4), c.atClipEdge) << c.name;
    }
}

TEST(UIPainterTest, AClipFarBeyondTheSurfaceLeavesTheWholeSurface) {
    // A mask scaled far up clips with edges no pixel index holds.
    for (const UIDrawCommand::Kind kind : {UIDrawCommand::Kind::Quad, UIDrawCommand::Kind::Glyph}) {
        UIDrawCommand command;
        command.kind = kind;
        command.rect = Rect(0, 0, 4, 4);
        // The mask is set for both kinds, so the two passes differ in the kind alone.
        command.mask = FullMask(4, 4);
        command.clipped = true;
        // The clip runs from -1e30 to 1e30. C++ defines no result for converting such a float to
        // int, so the edges have to be limited to the surface before they become pixel indices.
        command.clip = Rect(-1e30f, -1e30f, 2e30f, 2e30f);
        UIDrawList list;
        list.commands.push_back(command);
        UIPixelBuffer frame(4, 4, Black);
        engine::UIPainter().Paint(list, frame.Surface());
        EXPECT_EQ(Pixel(frame, 0, 0), Color32(255, 255, 255, 255)) << static_cast<int>(kind);
        EXPECT_EQ(Pixel(frame, 3, 3), Color32(255, 255, 255, 255)) << static_cast<int>(kind);
    }
}

TEST(UIPainterTest, TexturesAreSampledWithTheirOwnWrapAndFilter) {
    const Color32 red(255, 0, 0, 255);
    const Color32 blue(0, 0, 255, 255);
    // A painted sprite is clamped and bilinear: its end texels reach the rect's edges unmixed.
    UIDrawCommand stretched;
    // Two texels over four pixels put the texel centres at x 1 and x 3. Pixel 0 is sampled at 0.5,
    // before the first centre, so clamping gives pure red where repeating would mix in blue. Pixel
    // 1 is sampled at 1.5, a quarter of the way to blue: 255 * 0.75 is about 191 red and 255 *
    // 0.25 about 64 blue.
    stretched.rect = Rect(0, 0, 4, 1);
    stretched.texture = engine::PaintedTexture(2, 1, std::vector<Color32>{red, blue});
    // A pattern swatch repeats: its UV rect shifted by half a tile shows the second texel first.
    auto pattern = engine::Object::Create<engine::Texture2D>(2, 1);
    pattern->SetWrapMode(engine::TextureWrapMode::Repeat);
    pattern->SetFilterMode(engine::FilterMode::Point);
    pattern->SetPixel32(0, 0, red);
    pattern->SetPixel32(1, 0, blue);
    UIDrawCommand swatch;
    swatch.rect = Rect(0, 1, 2, 1);
    // The UV rect covers u 0.5..1.5, so the two pixels sample at 0.75 and 1.25. The first falls in
    // the blue texel, the second wraps to 0.25 and falls in the red one. Point filtering keeps
    // both unmixed.
    swatch.uv = Rect(0.5f, 0, 1, 1);
    swatch.texture = pattern;
    swatch.color = Color(1, 1, 1, 0.5f);
    UIDrawList list;
    list.commands = {stretched, swatch};
    UIPixelBuffer frame(4, 2, Black);
    engine::UIPainter().Paint(list, frame.Surface());

    EXPECT_EQ(Pixel(frame, 0, 0), red);
    EXPECT_EQ(Pixel(frame, 3, 0), blue);
    const Color32 mixed = Pixel(frame, 1, 0); // three quarters red
    EXPECT_NEAR(mixed.r, 191, 1);
    EXPECT_NEAR(mixed.b, 64, 1);
    EXPECT_EQ(Pixel(frame, 0, 1), Color32(0, 0, 128, 255)); // blue at half opacity over black
    EXPECT_EQ(Pixel(frame, 1, 1), Color32(128, 0, 0, 255)); // wrapped round to red
    // The swatch is two pixels wide, so the next pixel keeps the background.
    EXPECT_EQ(Pixel(frame, 2, 1), Black);
}

TEST(UIPainterTest, OneWorkerAndEightPaintTheSameImage) {
    // Overlapping translucent quads, sectors and glyphs over many tiles.
    UIDrawList list;
    auto texture = engine::PaintedTexture(3, 2,
                                          std::vector<Color32>{{255, 0, 0, 255},
                                                               {0, 255, 0, 128},
                                                               {0, 0, 255, 255},
                                                               {255, 255, 0, 255},
                                                               {0, 255, 255, 0},
                                                               {255, 0, 255, 255}});
    for (int i = 0; i < 40; ++i) {
        UIDrawCommand c;
        // The cast relies on 0, 1 and 2 being values of Kind. The different divisors used for the
        // fields below vary their combinations from one command to the next.
        c.kind = static_cast<UIDrawCommand::Kind>(i % 3);
        // From i = 33 on the rects run past the right edge of the 300-pixel surface (7.3 * 33 +
        // 61.5 = 302.4), so cutting at the surface is compared too.
        c.rect = Rect(7.3f * static_cast<float>(i), 3.7f * static_cast<float>(i % 11), 61.5f, 47.25f);
        c.color = Color(0.2f + 0.02f * static_cast<float>(i), 0.5f, 0.9f, 0.6f);
        c.texture = i % 2 ? texture : nullptr;
        c.fillAmount = 0.1f + 0.02f * static_cast<float>(i);
        c.fillOrigin = i % 4;
        c.clockwise = i % 5 != 0;
        c.mask = FullMask(30, 20);
        c.clipped = i % 4 == 1;
        c.clip = Rect(20.5f, 10.5f, 180.25f, 90.75f);
        list.commands.push_back(c);
    }
    UIPixelBuffer one(300, 140, Black);
    UIPixelBuffer eight(300, 140, Black);
    engine::RenderWorkers single(1);
    engine::RenderWorkers many(8);
    engine::UIPainter().Paint(list, one.Surface(), single);
    engine::UIPainter().Paint(list, eight.Surface(), many);
    // Two blank images would also be equal, so this first makes sure that something was painted.
    EXPECT_NE(one.pixels, UIPixelBuffer(300, 140, Black).pixels);
    EXPECT_EQ(one.pixels, eight.pixels);
}

} // namespace
