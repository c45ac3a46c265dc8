#include "engine/render/DistanceFieldShader.h"
#include "tools/picturebuilder/LineArtField.h"
#include "tools/picturebuilder/PictureOutlines.h"
#include "tools/picturebuilder/Segmentation.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace picturebuilder;

namespace {

// White with a black line `width` pixels across (along a row) down the diagonal, drawn as pixel art:
// a staircase.
RgbaImage DiagonalLine(int side, int width) {
    RgbaImage image(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool ink = x - y >= 0 && x - y < width;
            std::uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = ink ? 0 : 255;
            p[3] = 255;
        }
    }
    return image;
}

float Bilinear(const RgbaImage& field, float x, float y) {
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, field.width - 2);
    const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, field.height - 2);
    const float tx = std::clamp(fx - x0, 0.0f, 1.0f);
    const float ty = std::clamp(fy - y0, 0.0f, 1.0f);
    const auto at = [&](int px, int py) {
        return static_cast<float>(field.At(px, py)[3]);
    };
    return (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
           (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
}

} // namespace

TEST(LineArtFieldTest, PixelsKeepTheirSideAndADiagonalStaysSmoothWhenMagnified) {
    constexpr int Side = 40;
    constexpr int Zoom = 8;
    SegmentationSettings settings;
    settings.minRegionPixels = 1;
    // A line three pixels across a row is drawn with straight edges; a line two across (under one and a
    // half texels across its slope) at least stays one unbroken line.
    for (const int width : {3, 2}) {
        const Segmentation s = Segment(DiagonalLine(Side, width), settings);
        const RgbaImage field = LineArtDistanceField(s, PictureOutlines::Trace(s));
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                EXPECT_EQ(field.At(x, y)[3] > 128, s.LabelAt(x, y) == Segmentation::Outline) << x << "," << y;
            }
        }
        // Eight times magnified, the line's left edge moves right steadily row by row (a pixel
        // staircase would stand still for eight rows and then jump eight), and the line never breaks.
        int previous = -1;
        for (int row = 8 * Zoom; row < (Side - 8) * Zoom; ++row) {
            const float y = (row + 0.5f) / Zoom;
            int edge = -1;
            for (int column = 0; column < Side * Zoom && edge < 0; ++column) {
                const float coverage = engine::DistanceFieldShader::Coverage(
                    Bilinear(field, (column + 0.5f) / Zoom, y), 1.0f / Zoom);
                if (coverage >= 0.5f) {
                    edge = column;
                }
            }
            ASSERT_GE(edge, 0) << width << " row " << row;
            if (previous >= 0 && width > 2) {
                EXPECT_GE(edge - previous, 0) << row;
                EXPECT_LE(edge - previous, 2) << row;
            }
            previous = edge;
        }
    }
}
