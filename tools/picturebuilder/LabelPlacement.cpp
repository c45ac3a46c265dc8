#include "tools/picturebuilder/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace picturebuilder {
namespace {

// Beyond any squared distance in a picture, and exact in a double when added to one.
constexpr double Far = 1e12;

// One row or column of the squared distance transform (Felzenszwalb and Huttenlocher): `f` holds 0 at
// sites and Far elsewhere on input, the squared distance to the nearest site on output. Every line
// has a site at each end (the frame around the region's box).
void Transform1d(std::vector<double>& f, std::vector<double>& d, std::vector<std::size_t>& v,
                 std::vector<double>& z) {
    const std::size_t n = f.size();
    const auto parabolaMeet = [&](std::size_t q, std::size_t p) {
        const auto qd = static_cast<double>(q);
        const auto pd = static_cast<double>(p);
        return ((f[q] + qd * qd) - (f[p] + pd * pd)) / (2 * qd - 2 * pd);
    };
    std::size_t k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (std::size_t q = 1; q < n; ++q) {
        double s = parabolaMeet(q, v[k]);
        while (k > 0 && s <= z[k]) {
            --k;
            s = parabolaMeet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (std::size_t q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<double>(q)) {
            ++k;
        }
        const auto offset = static_cast<double>(q) - static_cast<double>(v[k]);
        d[q] = offset * offset + f[v[k]];
    }
    f.swap(d);
}

} // namespace

std::vector<LabelSpot> PlaceLabels(const Segmentation& segmentation) {
    std::vector<LabelSpot> spots(segmentation.regions.size());
    std::vector<double> field;
    std::vector<double> line;
    std::vector<double> scratch;
    std::vector<std::size_t> v;
    std::vector<double> z;
    for (std::size_t r = 0; r < segmentation.regions.size(); ++r) {
        const Region& region = segmentation.regions[r];
        // The region's box and a frame of one pixel: every pixel outside the region is a site.
        const int x0 = region.minX - 1;
        const int y0 = region.minY - 1;
        const int w = region.maxX - region.minX + 3;
        const int h = region.maxY - region.minY + 3;
        field.assign(static_cast<std::size_t>(w) * h, 0.0);
        for (int y = 1; y < h - 1; ++y) {
            for (int x = 1; x < w - 1; ++x) {
                if (segmentation.LabelAt(x0 + x, y0 + y) == static_cast<int>(r)) {
                    field[static_cast<std::size_t>(y) * w + x] = Far;
                }
            }
        }
        const auto pass = [&](int count, int length, auto index) {
            line.resize(static_cast<std::size_t>(length));
            scratch.resize(line.size());
            v.resize(line.size());
            z.resize(line.size() + 1);
            for (int i = 0; i < count; ++i) {
                for (int j = 0; j < length; ++j) {
                    line[static_cast<std::size_t>(j)] = field[index(i, j)];
                }
                Transform1d(line, scratch, v, z);
                for (int j = 0; j < length; ++j) {
                    field[index(i, j)] = line[static_cast<std::size_t>(j)];
                }
            }
        };
        pass(h, w, [&](int row, int x) { return static_cast<std::size_t>(row) * w + x; });
        pass(w, h, [&](int column, int y) { return static_cast<std::size_t>(y) * w + column; });
        double best = -1;
        for (int y = 1; y < h - 1; ++y) {
            for (int x = 1; x < w - 1; ++x) {
                const double d = field[static_cast<std::size_t>(y) * w + x];
                if (segmentation.LabelAt(x0 + x, y0 + y) == static_cast<int>(r) && d > best) {
                    best = d;
                    // The nearest other pixel's centre is a pixel beyond the border: half a pixel off.
                    spots[r] = {static_cast<float>(x0 + x) + 0.5f, static_cast<float>(y0 + y) + 0.5f,
                                static_cast<float>(std::sqrt(d)) - 0.5f};
                }
            }
        }
    }
    return spots;
}

float LabelHeight(const LabelSpot& spot, float inkWidth, float fill) {
    // The radius runs to the pixels' border; the line art's drawn edge may lie up to half a pixel nearer.
    const float clear = std::max(spot.radius - 0.5f, spot.radius * 0.5f);
    return 2.0f * fill * clear / std::sqrt(inkWidth * inkWidth + 1.0f);
}

} // namespace picturebuilder
