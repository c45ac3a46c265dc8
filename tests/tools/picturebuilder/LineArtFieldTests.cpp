#include "engine/render/DistanceFieldShader.h"
#include "tools/picturebuilder/LineArtField.h"
#include "tools/picturebuilder/PictureOutlines.h"
#include "tools/picturebuilder/Segmentation.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace picturebuilder;

namespace {

// White with a black line `width` pixels across (along a row) running `run` pixels right per `rise`
// rows down, drawn as pixel art: a staircase.
RgbaImage DiagonalLine(int side, int width, int run = 1, int rise = 1) {
    RgbaImage image(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int along = x - y * run / rise;
            const bool ink = along >= 0 && along < width;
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

// Where a row of the magnified line art first reaches half coverage, in screen pixels (sub-pixel), or
// a negative value when the row has no line.
float LeftEdge(const RgbaImage& field, int row, int zoom) {
    const float y = (row + 0.5f) / zoom;
    float last = 0;
    for (int column = 0; column < field.width * zoom; ++column) {
        const float coverage =
            engine::DistanceFieldShader::Coverage(Bilinear(field, (column + 0.5f) / zoom, y), 1.0f / zoom);
        if (coverage >= 0.5f) {
            return column == 0 ? 0.0f : column - 1 + (0.5f - last) / (coverage - last);
        }
        last = coverage;
    }
    return -1;
}

} // namespace

// Eight times magnified, the edge of a line two or three pixels across a row, at slopes where it is
// more than one and a half pixels thick, stays within a screen pixel of the straight line fitted to it
// (pixel steps would leave it by four). At 45 degrees a line two across is 1.4 pixels thick: its
// inner pixel centres are nearer the far edge, and one distance per pixel cannot serve both edges.
TEST(LineArtFieldTest, LinesTwoPixelsAcrossStayStraightWhenMagnified) {
    constexpr int Side = 48;
    constexpr int Zoom = 8;
    SegmentationSettings settings;
    settings.minRegionPixels = 1;
    struct Case {
        int width, run, rise;
    };
    for (const Case c : {Case{3, 1, 1}, Case{2, 1, 2}, Case{2, 2, 3}, Case{3, 1, 3}, Case{2, 1, 4}}) {
        const Segmentation s = Segment(DiagonalLine(Side, c.width, c.run, c.rise), settings);
        const RgbaImage field = LineArtDistanceField(s, PictureOutlines::Trace(s));
        std::vector<std::pair<float, float>> edge;
        for (int row = 10 * Zoom; row < (Side - 10) * Zoom; ++row) {
            const float x = LeftEdge(field, row, Zoom);
            ASSERT_GE(x, 0) << c.width << " " << c.run << "/" << c.rise << " row " << row;
            edge.emplace_back(static_cast<float>(row), x);
        }
        double sy = 0, sx = 0, syy = 0, sxy = 0;
        for (const auto& [y, x] : edge) {
            sy += y;
            sx += x;
            syy += y * y;
            sxy += x * y;
        }
        const double n = static_cast<double>(edge.size());
        const double slope = (n * sxy - sy * sx) / (n * syy - sy * sy);
        const double offset = (sx - slope * sy) / n;
        double worst = 0;
        for (const auto& [y, x] : edge) {
            worst = std::max(worst, std::abs(x - (offset + slope * y)));
        }
        EXPECT_LT(worst, 1.0) << "width " << c.width << ", " << c.run << " across per " << c.rise << " down";
    }
}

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
