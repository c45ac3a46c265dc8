#include "tools/picturebuilder/PictureOutlines.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace picturebuilder {
namespace {

// East, south, west, north (y down).
constexpr int StepX[4] = {1, 0, -1, 0};
constexpr int StepY[4] = {0, 1, 0, -1};

constexpr int Opposite(int direction) {
    return (direction + 2) % 4;
}

// Half of an odd doubled coordinate, rounded down: the pixel whose centre it is.
constexpr int PixelOf(int doubled) {
    return (doubled - 1) / 2;
}

// The pixel edges of a segmentation between differing labels (outside the picture counts as
// Outside), walked into chains.
class EdgeGrid {
public:
    explicit EdgeGrid(const Segmentation& segmentation)
        : _s(segmentation),
          _horizontalSeen(static_cast<std::size_t>(segmentation.width) * (segmentation.height + 1), false),
          _verticalSeen(static_cast<std::size_t>(segmentation.width + 1) * segmentation.height, false) {}

    int Label(int x, int y) const {
        return x < 0 || y < 0 || x >= _s.width || y >= _s.height ? Segmentation::Outside : _s.LabelAt(x, y);
    }
    // Labels of the pixels on the positive and negative side of the edge leaving `a` along `d`.
    int PositiveLabel(LatticePoint a, int d) const {
        return Label(PixelOf(2 * a.x + StepX[d] - StepY[d]), PixelOf(2 * a.y + StepY[d] + StepX[d]));
    }
    int NegativeLabel(LatticePoint a, int d) const {
        return Label(PixelOf(2 * a.x + StepX[d] + StepY[d]), PixelOf(2 * a.y + StepY[d] - StepX[d]));
    }
    bool IsBorder(LatticePoint a, int d) const {
        const int bx = a.x + StepX[d];
        const int by = a.y + StepY[d];
        if (a.x < 0 || a.y < 0 || a.x > _s.width || a.y > _s.height || bx < 0 || by < 0 || bx > _s.width ||
            by > _s.height) {
            return false;
        }
        return PositiveLabel(a, d) != NegativeLabel(a, d);
    }
    int Degree(LatticePoint v) const {
        int degree = 0;
        for (int d = 0; d < 4; ++d) {
            degree += IsBorder(v, d) ? 1 : 0;
        }
        return degree;
    }
    std::vector<bool>::reference Seen(LatticePoint a, int d) {
        if (StepY[d] == 0) {
            const int x = StepX[d] > 0 ? a.x : a.x - 1;
            return _horizontalSeen[static_cast<std::size_t>(a.y) * _s.width + x];
        }
        const int y = StepY[d] > 0 ? a.y : a.y - 1;
        return _verticalSeen[static_cast<std::size_t>(y) * (_s.width + 1) + a.x];
    }

    // From `start` along `d` until a junction or back at the start.
    OutlineChain Walk(LatticePoint start, int d) {
        OutlineChain chain;
        chain.positive = PositiveLabel(start, d);
        chain.negative = NegativeLabel(start, d);
        chain.points.push_back(start);
        LatticePoint a = start;
        while (true) {
            Seen(a, d) = true;
            const LatticePoint b{a.x + StepX[d], a.y + StepY[d]};
            chain.points.push_back(b);
            if (b == start || Degree(b) != 2) {
                break;
            }
            int next = -1;
            for (int e = 0; e < 4; ++e) {
                if (e != Opposite(d) && IsBorder(b, e)) {
                    next = e;
                }
            }
            a = b;
            d = next;
        }
        return chain;
    }

private:
    const Segmentation& _s;
    std::vector<bool> _horizontalSeen;
    std::vector<bool> _verticalSeen;
};

int DirectionOf(LatticePoint a, LatticePoint b) {
    for (int d = 0; d < 4; ++d) {
        if (b.x - a.x == StepX[d] && b.y - a.y == StepY[d]) {
            return d;
        }
    }
    return 0;
}

// A traced path in half pixels: the pixel corners and the middle of each pixel edge between them,
// and for each half step the direction of its pixel edge and that edge's start corner.
struct HalfStepPath {
    std::vector<LatticePoint> points;
    std::vector<int> directions;
    std::vector<LatticePoint> edgeStarts;
    // The picture's frame in half pixels: borders along it stay on it.
    int frameWidth = 0;
    int frameHeight = 0;

    HalfStepPath(const std::vector<LatticePoint>& corners, int width, int height)
        : frameWidth(2 * width), frameHeight(2 * height) {
        for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
            const int d = DirectionOf(corners[k], corners[k + 1]);
            const LatticePoint a{2 * corners[k].x, 2 * corners[k].y};
            points.push_back(a);
            points.push_back({a.x + StepX[d], a.y + StepY[d]});
            for (int half = 0; half < 2; ++half) {
                directions.push_back(d);
                edgeStarts.push_back(a);
            }
        }
        points.push_back({2 * corners.back().x, 2 * corners.back().y});
    }
};

// Whether the chord from points[i] to points[j] can replace the half steps between them: the steps go
// in at most two neighbouring directions (so each pixel row and column is crossed once, by the steps
// and by the chord alike) and the pixels on both sides of every step's edge stay strictly on their
// side of the chord. Then no pixel centre changes side.
bool ChordKeepsPixels(const HalfStepPath& path, std::size_t i, std::size_t j) {
    unsigned directions = 0;
    const LatticePoint a = path.points[i];
    const LatticePoint b = path.points[j];
    const std::int64_t cx = b.x - a.x;
    const std::int64_t cy = b.y - a.y;
    const auto onFrameX = [&](int x) {
        return x == 0 || x == path.frameWidth;
    };
    const auto onFrameY = [&](int y) {
        return y == 0 || y == path.frameHeight;
    };
    for (std::size_t k = i; k < j; ++k) {
        const int d = path.directions[k];
        // A step along the frame keeps the chord on the same side of the frame: no cut corners.
        const LatticePoint s0 = path.points[k];
        const LatticePoint s1 = path.points[k + 1];
        if ((s0.x == s1.x && onFrameX(s0.x) && (a.x != s0.x || b.x != s0.x)) ||
            (s0.y == s1.y && onFrameY(s0.y) && (a.y != s0.y || b.y != s0.y))) {
            return false;
        }
        directions |= 1u << d;
        if ((directions & 5u) == 5u || (directions & 10u) == 10u) {
            return false;
        }
        // Pixel centres on each side of the step's edge, in half pixels relative to the chord's start.
        const LatticePoint e = path.edgeStarts[k];
        const std::int64_t px = e.x - a.x + StepX[d] - StepY[d];
        const std::int64_t py = e.y - a.y + StepY[d] + StepX[d];
        const std::int64_t nx = e.x - a.x + StepX[d] + StepY[d];
        const std::int64_t ny = e.y - a.y + StepY[d] - StepX[d];
        if (cx * py - cy * px <= 0 || cx * ny - cy * nx >= 0) {
            return false;
        }
    }
    return true;
}

// Longest chords first, then drops a point wherever its two neighbours' chord still keeps the pixels.
// Points may be pixel corners or edge middles (a chord between corners across a 45-degree staircase
// would run through pixel centres); the chain's two ends stay where they are.
std::vector<LatticePoint> Simplify(const std::vector<LatticePoint>& corners, int width, int height) {
    // A chord's check is linear in its length: long straight borders are split every so often.
    constexpr std::size_t LongestChord = 2048;
    const HalfStepPath path(corners, width, height);
    std::vector<std::size_t> kept{0};
    const std::size_t last = path.points.size() - 1;
    std::size_t i = 0;
    while (i < last) {
        std::size_t best = i + 1;
        for (std::size_t j = i + 2; j <= last && j - i <= LongestChord; ++j) {
            if (!ChordKeepsPixels(path, i, j)) {
                break;
            }
            best = j;
        }
        kept.push_back(best);
        i = best;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t k = 1; k + 1 < kept.size(); ++k) {
            if (kept[k + 1] - kept[k - 1] <= LongestChord &&
                ChordKeepsPixels(path, kept[k - 1], kept[k + 1])) {
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(k));
                changed = true;
            }
        }
    }
    std::vector<LatticePoint> points;
    points.reserve(kept.size());
    for (std::size_t k : kept) {
        points.push_back(path.points[k]);
    }
    return points;
}

} // namespace

PictureOutlines PictureOutlines::Trace(const Segmentation& segmentation) {
    PictureOutlines outlines;
    EdgeGrid grid(segmentation);
    std::vector<OutlineChain> traced;
    // Chains that end at junctions (three or more labels meet) first, from each junction outwards.
    for (int y = 0; y <= segmentation.height; ++y) {
        for (int x = 0; x <= segmentation.width; ++x) {
            const LatticePoint v{x, y};
            if (grid.Degree(v) < 3) {
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                if (grid.IsBorder(v, d) && !grid.Seen(v, d)) {
                    traced.push_back(grid.Walk(v, d));
                }
            }
        }
    }
    // What is left are closed loops; each starts at its top-left corner, found first in reading order.
    for (int y = 0; y <= segmentation.height; ++y) {
        for (int x = 0; x < segmentation.width; ++x) {
            const LatticePoint v{x, y};
            if (grid.IsBorder(v, 0) && !grid.Seen(v, 0)) {
                traced.push_back(grid.Walk(v, 0));
            }
        }
    }
    outlines._chainsOfRegion.resize(segmentation.regions.size());
    for (OutlineChain& chain : traced) {
        chain.points = Simplify(chain.points, segmentation.width, segmentation.height);
        const int index = static_cast<int>(outlines._chains.size());
        for (int label : {chain.positive, chain.negative}) {
            if (label >= 0) {
                outlines._chainsOfRegion[static_cast<std::size_t>(label)].push_back(index);
            }
        }
        outlines._chains.push_back(std::move(chain));
    }
    return outlines;
}

std::vector<std::vector<LatticePoint>> PictureOutlines::Loops(int region) const {
    // The region's chains turned to keep it on their positive side, joined end to start.
    std::vector<std::vector<LatticePoint>> pieces;
    for (int index : _chainsOfRegion[static_cast<std::size_t>(region)]) {
        const OutlineChain& chain = _chains[static_cast<std::size_t>(index)];
        pieces.push_back(chain.points);
        if (chain.positive != region) {
            std::reverse(pieces.back().begin(), pieces.back().end());
        }
    }
    std::map<std::pair<int, int>, std::vector<std::size_t>> startingAt;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        startingAt[{pieces[p].front().x, pieces[p].front().y}].push_back(p);
    }
    std::vector<bool> used(pieces.size(), false);
    std::vector<std::vector<LatticePoint>> loops;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (used[p]) {
            continue;
        }
        used[p] = true;
        std::vector<LatticePoint> loop = pieces[p];
        while (!(loop.back() == loop.front())) {
            auto& candidates = startingAt[{loop.back().x, loop.back().y}];
            std::size_t next = pieces.size();
            for (std::size_t c : candidates) {
                if (!used[c]) {
                    next = c;
                    break;
                }
            }
            if (next == pieces.size()) {
                break;
            }
            used[next] = true;
            loop.insert(loop.end(), pieces[next].begin() + 1, pieces[next].end());
        }
        loop.pop_back();
        loops.push_back(std::move(loop));
    }
    return loops;
}

} // namespace picturebuilder
