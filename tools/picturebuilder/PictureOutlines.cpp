#include "tools/picturebuilder/PictureOutlines.h"

#include <algorithm>
#include <cmath>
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
    // Where chains end: junctions of three or more labels, and the picture's corners.
    bool IsFixed(LatticePoint v) const {
        const int degree = Degree(v);
        const bool corner = (v.x == 0 || v.x == _s.width) && (v.y == 0 || v.y == _s.height);
        return degree >= 3 || (corner && degree == 2);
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
    struct Traced {
        std::vector<LatticePoint> points;
        int positive = 0;
        int negative = 0;
    };
    Traced Walk(LatticePoint start, int d) {
        Traced chain;
        chain.positive = PositiveLabel(start, d);
        chain.negative = NegativeLabel(start, d);
        chain.points.push_back(start);
        LatticePoint a = start;
        while (true) {
            Seen(a, d) = true;
            const LatticePoint b{a.x + StepX[d], a.y + StepY[d]};
            chain.points.push_back(b);
            if (b == start || IsFixed(b)) {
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

constexpr double Pi = 3.14159265358979323846;

// Angle of (x, y) relative to `reference`, in (-pi, pi].
double RelativeAngle(double x, double y, double reference) {
    double angle = std::atan2(y, x) - reference;
    while (angle > Pi) {
        angle -= 2 * Pi;
    }
    while (angle <= -Pi) {
        angle += 2 * Pi;
    }
    return angle;
}

// Where a traced border crosses the grid of pixel centres: each unit pixel edge is crossed by the
// line through the two pixel centres on either side of it, between those centres. A polyline that
// passes through the same gates in the same order, and nowhere through a centre, leaves every pixel
// centre on the same side as the traced border (it crosses the same walls of the cells between
// centres). The gates stop short of the centres; along the picture's frame a gate is a point, so
// borders on the frame stay on it.
struct Gate {
    OutlinePoint a;
    OutlinePoint b;
    int direction = 0;
};

// `deeper` (optional, one per edge) lengthens gates into the line art on the side `lineArtPositive`
// names: pixels beneath the line art may fall on either side of a cover's border, so where the line
// art is wider than a pixel the border may run anywhere under it.
// For a cover's border with wide line art: per edge, how far its gate reaches past the first line-art
// pixel (`depth`) and where the traced border (the line art's drawn edge) crosses it (`from`, an offset
// from the edge's middle towards the positive side); `positive` names the line art's side.
struct UnderLineArt {
    std::vector<double> depth;
    std::vector<double> from;
    bool positive = false;
};

std::vector<Gate> GatesOf(const std::vector<LatticePoint>& corners, int width, int height,
                          const UnderLineArt* under = nullptr) {
    constexpr double Reach = 0.45;
    std::vector<Gate> gates;
    gates.reserve(corners.size());
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
        const int d = DirectionOf(corners[k], corners[k + 1]);
        const double mx = corners[k].x + StepX[d] * 0.5;
        const double my = corners[k].y + StepY[d] * 0.5;
        const bool onFrame = StepX[d] == 0 ? (corners[k].x == 0 || corners[k].x == width)
                                           : (corners[k].y == 0 || corners[k].y == height);
        const double reach = onFrame ? 0.0 : Reach;
        // Offsets along the gate from the edge's middle towards the positive side. Where the line art is
        // wider than a pixel, a cover's gate runs from where the line's drawn edge (the traced border)
        // crosses it on into the line art: the cover reaches under the line and no seam opens between.
        double lo = -reach;
        double hi = reach;
        if (under && !onFrame && under->depth[k] > 0) {
            constexpr double Narrowest = 0.1;
            // A cover may stop this short of the drawn edge, which frees its simplification.
            constexpr double Short = 0.1;
            const double extra = under->depth[k];
            if (under->positive) {
                hi = reach + extra;
                lo = std::min(std::max(lo, under->from[k] - Short), hi - Narrowest);
            } else {
                lo = -(reach + extra);
                hi = std::max(std::min(hi, under->from[k] + Short), lo + Narrowest);
            }
        }
        // Across the edge: perpendicular to its direction (a towards the negative side, b the positive).
        const double px = -StepY[d];
        const double py = StepX[d];
        gates.push_back({{mx + px * lo, my + py * lo}, {mx + px * hi, my + py * hi}, d});
    }
    return gates;
}

// From `start`, the directions that pass through gates next, next + 1, ... in order: a wedge
// [lo, hi] relative to `reference`, narrowed gate by gate until the next gate falls outside it or the
// gates turn (a segment's gates go in at most two neighbouring directions, so it meets them in order).
struct Reach {
    std::size_t passed = 0;
    double reference = 0;
    double lo = 0;
    double hi = 0;
    bool reachesEnd = false;
};

Reach ReachFrom(const std::vector<Gate>& gates, OutlinePoint start, std::size_t next, OutlinePoint end) {
    constexpr double Slack = 1e-9;
    Reach reach;
    reach.passed = next;
    reach.reference = std::atan2(StepY[gates[next].direction], StepX[gates[next].direction]);
    reach.lo = -Pi;
    reach.hi = Pi;
    unsigned directions = 0;
    for (std::size_t k = next; k < gates.size(); ++k) {
        directions |= 1u << gates[k].direction;
        if ((directions & 5u) == 5u || (directions & 10u) == 10u) {
            return reach;
        }
        const double a = RelativeAngle(gates[k].a.x - start.x, gates[k].a.y - start.y, reach.reference);
        const double b = RelativeAngle(gates[k].b.x - start.x, gates[k].b.y - start.y, reach.reference);
        const double lo = std::max(reach.lo, std::min(a, b) - Slack);
        const double hi = std::min(reach.hi, std::max(a, b) + Slack);
        if (lo > hi) {
            return reach;
        }
        reach.lo = lo;
        reach.hi = hi;
        reach.passed = k + 1;
    }
    const double toEnd = RelativeAngle(end.x - start.x, end.y - start.y, reach.reference);
    reach.reachesEnd = toEnd >= reach.lo && toEnd <= reach.hi;
    return reach;
}

// Where the direction `angle` from `start` meets a gate.
OutlinePoint OnGate(const Gate& gate, OutlinePoint start, double angle) {
    const double rx = std::cos(angle);
    const double ry = std::sin(angle);
    const double gx = gate.b.x - gate.a.x;
    const double gy = gate.b.y - gate.a.y;
    const double denominator = rx * gy - ry * gx;
    double t = 0.5;
    if (std::abs(denominator) > 1e-12) {
        t = std::clamp(((gate.a.x - start.x) * ry - (gate.a.y - start.y) * rx) / denominator, 0.0, 1.0);
    }
    return {gate.a.x + gx * t, gate.a.y + gy * t};
}

// Whether the segment from `start` to `target` passes through gates first..last in order.
bool Passes(const std::vector<Gate>& gates, OutlinePoint start, OutlinePoint target, std::size_t first,
            std::size_t last) {
    constexpr double Slack = 1e-9;
    if (first > last) {
        return true;
    }
    const double reference = std::atan2(StepY[gates[first].direction], StepX[gates[first].direction]);
    const double angle = RelativeAngle(target.x - start.x, target.y - start.y, reference);
    unsigned directions = 0;
    for (std::size_t k = first; k <= last; ++k) {
        directions |= 1u << gates[k].direction;
        if ((directions & 5u) == 5u || (directions & 10u) == 10u) {
            return false;
        }
        const double a = RelativeAngle(gates[k].a.x - start.x, gates[k].a.y - start.y, reference);
        const double b = RelativeAngle(gates[k].b.x - start.x, gates[k].b.y - start.y, reference);
        if (angle < std::min(a, b) - Slack || angle > std::max(a, b) + Slack) {
            return false;
        }
    }
    return true;
}

// The line that best fits the middles of gates first..last (least squares, along their main axis):
// a point on it and its direction.
bool FitLine(const std::vector<Gate>& gates, std::size_t first, std::size_t last, OutlinePoint& point,
             OutlinePoint& direction) {
    if (first > last || last >= gates.size() || last - first < 1) {
        return false;
    }
    double mx = 0;
    double my = 0;
    for (std::size_t k = first; k <= last; ++k) {
        mx += (gates[k].a.x + gates[k].b.x) / 2;
        my += (gates[k].a.y + gates[k].b.y) / 2;
    }
    const auto n = static_cast<double>(last - first + 1);
    mx /= n;
    my /= n;
    double sxx = 0;
    double sxy = 0;
    double syy = 0;
    for (std::size_t k = first; k <= last; ++k) {
        const double dx = (gates[k].a.x + gates[k].b.x) / 2 - mx;
        const double dy = (gates[k].a.y + gates[k].b.y) / 2 - my;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    point = {mx, my};
    direction = {std::cos(angle), std::sin(angle)};
    return true;
}

// Moves each inner point to where the lines fitted to its two segments' gates meet, when both
// segments still pass their gates and the point stays in its cell: the outline runs down the middle
// of the traced border instead of along the edge of what the gates allow.
void Centre(const std::vector<Gate>& gates, const std::vector<LatticePoint>& corners,
            std::vector<OutlinePoint>& points, std::vector<std::ptrdiff_t>& onGate) {
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 1; k + 1 < points.size(); ++k) {
            const auto firstBefore = static_cast<std::size_t>(onGate[k - 1] + 1);
            const auto lastBefore = static_cast<std::size_t>(onGate[k]);
            const std::size_t firstAfter = lastBefore + 1;
            const std::size_t lastAfter =
                k + 2 == points.size() ? gates.size() - 1 : static_cast<std::size_t>(onGate[k + 1]);
            OutlinePoint p1, d1, p2, d2;
            const auto lineTo = [&](OutlinePoint fixed, std::size_t gate, OutlinePoint& p, OutlinePoint& d) {
                const OutlinePoint middle{(gates[gate].a.x + gates[gate].b.x) / 2,
                                          (gates[gate].a.y + gates[gate].b.y) / 2};
                const double length = std::hypot(middle.x - fixed.x, middle.y - fixed.y);
                p = fixed;
                d = {(middle.x - fixed.x) / length, (middle.y - fixed.y) / length};
                return length > 1e-9;
            };
            // A segment with one gate next to a chain's end: the line from the end through the gate.
            const bool before =
                FitLine(gates, firstBefore, lastBefore, p1, d1) ||
                (k == 1 && firstBefore == lastBefore && lineTo(points[0], firstBefore, p1, d1));
            const bool after = FitLine(gates, firstAfter, lastAfter, p2, d2) ||
                               (k + 2 == points.size() && firstAfter == lastAfter &&
                                lineTo(points.back(), firstAfter, p2, d2));
            if (!before || !after) {
                continue;
            }
            const double denominator = d1.x * d2.y - d1.y * d2.x;
            OutlinePoint candidate;
            if (std::abs(denominator) < 0.05) {
                // Nearly one line: the point goes onto the line fitted to both segments' gates.
                OutlinePoint p, d;
                if (!FitLine(gates, firstBefore, lastAfter, p, d)) {
                    continue;
                }
                const double along = (points[k].x - p.x) * d.x + (points[k].y - p.y) * d.y;
                candidate = {p.x + d.x * along, p.y + d.y * along};
            } else {
                const double t = ((p2.x - p1.x) * d2.y - (p2.y - p1.y) * d2.x) / denominator;
                candidate = {p1.x + d1.x * t, p1.y + d1.y * t};
            }
            // In a cell the traced border passes between the neighbours' gates (the cell around the pixel
            // corner after gate `j`), clear of the pixel centres; the point then sits after gate j.
            const long cellX = std::lround(candidate.x);
            const long cellY = std::lround(candidate.y);
            const double cx = std::abs(candidate.x - static_cast<double>(cellX));
            const double cy = std::abs(candidate.y - static_cast<double>(cellY));
            if (cx > 0.4 && cy > 0.4) {
                continue;
            }
            for (std::size_t j = firstBefore; j <= lastAfter; ++j) {
                if (j == 0 || corners[j].x != cellX || corners[j].y != cellY) {
                    continue;
                }
                // Corner j lies between gates j - 1 and j.
                if (Passes(gates, points[k - 1], candidate, firstBefore, j - 1) &&
                    Passes(gates, candidate, points[k + 1], j, lastAfter)) {
                    points[k] = candidate;
                    onGate[k] = static_cast<std::ptrdiff_t>(j) - 1;
                }
                break;
            }
        }
    }
}

// Few straight segments through the gates in order, greedily: each segment goes as far as its wedge
// allows, and its end goes on the last gate it passes where the following segment reaches farthest
// (a few places across the wedge are tried); then points whose neighbours see each other through the
// gates between them are dropped.
std::vector<OutlinePoint> Simplify(const std::vector<LatticePoint>& corners, int width, int height,
                                   const UnderLineArt* under = nullptr) {
    constexpr int Tries = 9;
    constexpr std::size_t Backtrack = 10;
    const std::vector<Gate> gates = GatesOf(corners, width, height, under);
    const OutlinePoint end{static_cast<double>(corners.back().x), static_cast<double>(corners.back().y)};
    std::vector<OutlinePoint> points{
        {static_cast<double>(corners.front().x), static_cast<double>(corners.front().y)}};
    // The gate each point lies on: the start before the first, the end after the last.
    std::vector<std::ptrdiff_t> onGate{-1};
    std::size_t next = 0;
    while (next < gates.size()) {
        const OutlinePoint start = points.back();
        const Reach reach = ReachFrom(gates, start, next, end);
        if (reach.passed == gates.size() && reach.reachesEnd) {
            break;
        }
        if (reach.passed == next) {
            // Not even the next gate from here (cannot happen from inside its cell): its middle.
            points.push_back(
                {(gates[next].a.x + gates[next].b.x) / 2, (gates[next].a.y + gates[next].b.y) / 2});
            next += 1;
            continue;
        }
        const Gate& last = gates[reach.passed - 1];
        OutlinePoint best = OnGate(last, start, reach.reference + (reach.lo + reach.hi) / 2);
        // The gate the new point comes after.
        std::size_t after = reach.passed - 1;
        if (reach.passed < gates.size()) {
            std::size_t farthest = 0;
            const auto consider = [&](OutlinePoint candidate, std::size_t gate) {
                const Reach following = ReachFrom(gates, candidate, gate + 1, end);
                const std::size_t score = following.passed + (following.reachesEnd ? 1 : 0);
                if (score > farthest) {
                    farthest = score;
                    best = candidate;
                    after = gate;
                }
            };
            for (int i = 0; i < Tries; ++i) {
                // From the middle outwards, so ties keep the middle.
                const int offset = (i + 1) / 2 * (i % 2 == 0 ? 1 : -1);
                const double f = 0.5 + offset / static_cast<double>(Tries + 1);
                consider(OnGate(last, start, reach.reference + reach.lo + (reach.hi - reach.lo) * f),
                         reach.passed - 1);
            }
            // Or inside one of the last cells the segment passes (around the pixel corners where the
            // border turns), wherever the segment still passes its gates: a corner of the outline.
            for (std::size_t back = 0; back < Backtrack && reach.passed >= next + back + 1; ++back) {
                const std::size_t gate = reach.passed - 1 - back;
                const LatticePoint turn = corners[gate + 1];
                // Not on the frame, where gates are points.
                if (gates[gate].a == gates[gate].b || gates[gate + 1].a == gates[gate + 1].b || turn.x == 0 ||
                    turn.y == 0 || turn.x == width || turn.y == height) {
                    continue;
                }
                for (int gy = -2; gy <= 2; ++gy) {
                    for (int gx = -2; gx <= 2; ++gx) {
                        const OutlinePoint candidate{turn.x + gx * 0.2, turn.y + gy * 0.2};
                        if (Passes(gates, start, candidate, next, gate)) {
                            consider(candidate, gate);
                        }
                    }
                }
            }
        }
        points.push_back(best);
        onGate.push_back(static_cast<std::ptrdiff_t>(after));
        next = after + 1;
    }
    points.push_back(end);
    onGate.push_back(static_cast<std::ptrdiff_t>(gates.size()));
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t k = 1; k + 1 < points.size(); ++k) {
            const auto first = static_cast<std::size_t>(onGate[k - 1] + 1);
            const std::size_t last =
                k + 2 == points.size() ? gates.size() - 1 : static_cast<std::size_t>(onGate[k + 1]);
            if (Passes(gates, points[k - 1], points[k + 1], first, last)) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
                onGate.erase(onGate.begin() + static_cast<std::ptrdiff_t>(k));
                changed = true;
            }
        }
    }
    Centre(gates, corners, points, onGate);
    return points;
}

// Where `points` (the simplified border of `corners`) crosses each edge's gate line: the offset from
// the edge's middle towards the positive side. The border passes the gates in order.
std::vector<double> CrossingOffsets(const std::vector<LatticePoint>& corners,
                                    const std::vector<OutlinePoint>& points) {
    std::vector<double> offsets(corners.size() - 1, 0.0);
    std::size_t segment = 0;
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
        const int d = DirectionOf(corners[k], corners[k + 1]);
        const double mx = corners[k].x + StepX[d] * 0.5;
        const double my = corners[k].y + StepY[d] * 0.5;
        // The gate line: m + t (px, py); along the edge: (StepX, StepY).
        const double px = -StepY[d];
        const double py = StepX[d];
        for (std::size_t j = segment; j + 1 < points.size(); ++j) {
            const double ax = points[j].x - mx, ay = points[j].y - my;
            const double bx = points[j + 1].x - mx, by = points[j + 1].y - my;
            // Along-edge coordinates of the segment's ends: it crosses the gate line where that is 0.
            const double sa = ax * StepX[d] + ay * StepY[d];
            const double sb = bx * StepX[d] + by * StepY[d];
            if ((sa > 0 && sb > 0) || (sa < 0 && sb < 0) || sa == sb) {
                continue;
            }
            const double f = sa / (sa - sb);
            const double t = (ax + (bx - ax) * f) * px + (ay + (by - ay) * f) * py;
            if (std::abs(t) <= 0.5) {
                offsets[k] = t;
                segment = j;
                break;
            }
        }
    }
    return offsets;
}

// How far each edge's gate may reach past its first line-art pixel: the line-art pixels straight on
// from it, less one (a border stays short of the centre of the last, whose far edge may be drawn up to
// half a pixel nearer), at most MaxDepth.
std::vector<double> LineArtDepths(const EdgeGrid& grid, const std::vector<LatticePoint>& corners,
                                  bool lineArtPositive) {
    constexpr int MaxDepth = 4;
    std::vector<double> depths(corners.size() - 1, 0.0);
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
        const int d = DirectionOf(corners[k], corners[k + 1]);
        const int awayX = lineArtPositive ? -StepY[d] : StepY[d];
        const int awayY = lineArtPositive ? StepX[d] : -StepX[d];
        const int qx = PixelOf(2 * corners[k].x + StepX[d] + awayX);
        const int qy = PixelOf(2 * corners[k].y + StepY[d] + awayY);
        int run = 1;
        while (run <= MaxDepth && grid.Label(qx + awayX * run, qy + awayY * run) == Segmentation::Outline) {
            ++run;
        }
        depths[k] = run - 1;
    }
    return depths;
}

// Whether loops (odd crossings) hold every pixel centre of `region` and no centre of another region or
// of the outside, line art aside, within the box around the region that its borders can reach.
bool CoversOnlyItsPixels(const Segmentation& segmentation, int region,
                         const std::vector<std::vector<OutlinePoint>>& loops) {
    constexpr int Margin = 6;
    const Region& box = segmentation.regions[static_cast<std::size_t>(region)];
    const int minX = std::max(0, box.minX - Margin);
    const int maxX = std::min(segmentation.width - 1, box.maxX + Margin);
    std::vector<double> crossings;
    for (int y = std::max(0, box.minY - Margin); y <= std::min(segmentation.height - 1, box.maxY + Margin);
         ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (const auto& loop : loops) {
            for (std::size_t i = 0; i < loop.size(); ++i) {
                const OutlinePoint& a = loop[i];
                const OutlinePoint& b = loop[(i + 1) % loop.size()];
                if ((a.y <= cy) != (b.y <= cy)) {
                    crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
                }
            }
        }
        std::sort(crossings.begin(), crossings.end());
        std::size_t passed = 0;
        for (int x = minX; x <= maxX; ++x) {
            const double cx = x + 0.5;
            while (passed < crossings.size() && crossings[passed] < cx) {
                ++passed;
            }
            const int label = segmentation.LabelAt(x, y);
            if (label != Segmentation::Outline && (passed % 2 == 1) != (label == region)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

PictureOutlines PictureOutlines::Trace(const Segmentation& segmentation) {
    PictureOutlines outlines;
    EdgeGrid grid(segmentation);
    std::vector<EdgeGrid::Traced> traced;
    // Chains that end at fixed points (junctions, the picture's corners) first, from each outwards.
    for (int y = 0; y <= segmentation.height; ++y) {
        for (int x = 0; x <= segmentation.width; ++x) {
            const LatticePoint v{x, y};
            if (!grid.IsFixed(v)) {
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
    std::vector<bool> underLineArt(segmentation.regions.size(), false);
    for (const EdgeGrid::Traced& walked : traced) {
        OutlineChain chain{Simplify(walked.points, segmentation.width, segmentation.height),
                           {},
                           walked.positive,
                           walked.negative};
        // A region's border with the line art: its cover may reach under lines wider than a pixel.
        const bool lineArtPositive = walked.positive == Segmentation::Outline && walked.negative >= 0;
        if (lineArtPositive || (walked.negative == Segmentation::Outline && walked.positive >= 0)) {
            UnderLineArt under{LineArtDepths(grid, walked.points, lineArtPositive), {}, lineArtPositive};
            if (std::any_of(under.depth.begin(), under.depth.end(), [](double depth) { return depth > 0; })) {
                under.from = CrossingOffsets(walked.points, chain.points);
                chain.coverPoints = Simplify(walked.points, segmentation.width, segmentation.height, &under);
                underLineArt[static_cast<std::size_t>(lineArtPositive ? walked.negative : walked.positive)] =
                    true;
            }
        }
        const int index = static_cast<int>(outlines._chains.size());
        for (int label : {chain.positive, chain.negative}) {
            if (label >= 0) {
                outlines._chainsOfRegion[static_cast<std::size_t>(label)].push_back(index);
            }
        }
        outlines._chains.push_back(std::move(chain));
    }
    // The borders under the line art simplify each region on its own; where one would let its cover take
    // in a pixel centre of another region or lose one of its own, the region keeps the traced borders.
    for (std::size_t r = 0; r < segmentation.regions.size(); ++r) {
        if (underLineArt[r] &&
            !CoversOnlyItsPixels(segmentation, static_cast<int>(r), outlines.Loops(static_cast<int>(r)))) {
            for (int index : outlines._chainsOfRegion[r]) {
                outlines._chains[static_cast<std::size_t>(index)].coverPoints.clear();
            }
        }
    }
    return outlines;
}

std::vector<std::vector<OutlinePoint>> PictureOutlines::Joined(int region, bool cover) const {
    // The region's chains turned to keep it on their positive side, joined end to start.
    std::vector<std::vector<OutlinePoint>> pieces;
    for (int index : _chainsOfRegion[static_cast<std::size_t>(region)]) {
        const OutlineChain& chain = _chains[static_cast<std::size_t>(index)];
        pieces.push_back(cover && !chain.coverPoints.empty() ? chain.coverPoints : chain.points);
        if (chain.positive != region) {
            std::reverse(pieces.back().begin(), pieces.back().end());
        }
    }
    std::map<std::pair<double, double>, std::vector<std::size_t>> startingAt;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        startingAt[{pieces[p].front().x, pieces[p].front().y}].push_back(p);
    }
    std::vector<bool> used(pieces.size(), false);
    std::vector<std::vector<OutlinePoint>> loops;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (used[p]) {
            continue;
        }
        used[p] = true;
        std::vector<OutlinePoint> loop = pieces[p];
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
