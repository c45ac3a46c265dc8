/*
 * Turns the traced edge of the line art into a signed distance image. Each chain that borders the
 * line art is walked segment by segment, and the pixels around it keep the smallest distance seen
 * in one shared buffer. A second sweep over the picture takes the sign from the segmentation and
 * encodes the result into alpha. The outlines must be traced from the same segmentation, since one
 * gives the distance and the other the side.
 */
#include "tools/picturebuilder/LineArtField.h"

#include "engine/render/DistanceFieldShader.h"

#include <algorithm>
#include <cmath>

namespace picturebuilder {

RgbaImage LineArtDistanceField(const Segmentation& segmentation, const PictureOutlines& outlines) {
    const int width = segmentation.width;
    const int height = segmentation.height;
    constexpr float Range = engine::DistanceFieldShader::RangeTexels;
    // Pixels that no piece reaches keep the full range, and a distance only ever replaces a larger
    // one, so the order of the chains does not matter.
    std::vector<float> nearest(static_cast<std::size_t>(width) * height, Range);
    // Each segment of the line art's outline, in short pieces so each piece's box stays small, lowers
    // the distance of the pixels within the field's range around it.
    constexpr float Piece = 8.0f;
    for (const OutlineChain& chain : outlines.Chains()) {
        if (chain.positive != Segmentation::Outline && chain.negative != Segmentation::Outline) {
            continue;
        }
        for (std::size_t i = 0; i + 1 < chain.points.size(); ++i) {
            const auto ax = static_cast<float>(chain.points[i].x);
            const auto ay = static_cast<float>(chain.points[i].y);
            const auto bx = static_cast<float>(chain.points[i + 1].x);
            const auto by = static_cast<float>(chain.points[i + 1].y);
            const float length = std::hypot(bx - ax, by - ay);
            // A segment of 20 pixels gives ceil(20 / 8) = 3 pieces; the max keeps one piece for a
            // zero-length segment, so the divisions by `pieces` stay defined.
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / Piece)));
            const float dx = bx - ax;
            const float dy = by - ay;
            // The floor keeps the projection below from dividing zero by zero when both points
            // coincide: t is then 0 and the distance is to the point itself.
            const float lengthSquared = std::max(dx * dx + dy * dy, 1e-12f);
            for (int p = 0; p < pieces; ++p) {
                const float t0 = static_cast<float>(p) / pieces;
                const float t1 = static_cast<float>(p + 1) / pieces;
                const float x0 = ax + dx * t0, y0 = ay + dy * t0, x1 = ax + dx * t1, y1 = ay + dy * t1;
                const int minX = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - Range)));
                const int maxX = std::min(width - 1, static_cast<int>(std::ceil(std::max(x0, x1) + Range)));
                const int minY = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - Range)));
                const int maxY = std::min(height - 1, static_cast<int>(std::ceil(std::max(y0, y1) + Range)));
                for (int y = minY; y <= maxY; ++y) {
                    for (int x = minX; x <= maxX; ++x) {
                        const float cx = x + 0.5f;
                        const float cy = y + 0.5f;
                        // The projection is on the whole segment but clamped to this piece's share
                        // of it, so the minimum over the pieces is the exact distance to the
                        // segment.
                        const float t = std::clamp(((cx - ax) * dx + (cy - ay) * dy) / lengthSquared, t0, t1);
                        const float d = std::hypot(cx - (ax + dx * t), cy - (ay + dy * t));
                        float& slot = nearest[static_cast<std::size_t>(y) * width + x];
                        slot = std::min(slot, d);
                    }
                }
            }
        }
    }
    RgbaImage field(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The outline keeps every pixel centre on its own side: the pixel's label gives the sign.
            const float d = nearest[static_cast<std::size_t>(y) * width + x];
            const bool inside = segmentation.LabelAt(x, y) == Segmentation::Outline;
            field.At(x, y)[3] = engine::DistanceFieldShader::Encode(inside ? d : -d);
        }
    }
    return field;
}

} // namespace picturebuilder
