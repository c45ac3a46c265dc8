/*
 * Finds where picture areas and palette items can be tapped on screen. For an area, the collider's
 * local mesh is moved to world space, its deepest inner point is searched on a grid, and the
 * camera turns that point and its clearance into a pixel position and radius. Palette items need
 * no search, as the centre of their rect serves. Both lists are built afresh on each call, so they
 * describe the camera and layout of that moment.
 */
#include "colouring/viewer/ViewerScreenSpots.h"

#include "colouring/palette/UISymbolItem.h"
#include "colouring/palette/UISymbolsPanel.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The point of a mesh (in the picture plane) farthest from its outline, with that distance: the mesh is
// drawn into a grid of cells over its box and the deepest cell is found by a two-pass chamfer distance
// (the grid's border counts as outside). Pixel-run meshes meet at T-junctions, so their outline cannot
// be read from shared edges.
struct InnerPoint {
    // World x and y; meaningful only when distance is above zero, since a default result stands
    // for "no point found".
    Vector2 centre;
    float distance = 0.0f;
};

// Distances are counted in cells and scaled to world units at the end, so precision follows the
// mesh's longer side. Triangle indices must be valid for `points`; they are not checked here.
InnerPoint DeepestPoint(const std::vector<Vector2>& points, const std::vector<int>& triangles) {
    constexpr int Cells = 64;
    if (points.empty() || triangles.size() < 3) {
        return {};
    }
    Vector2 lo = points.front();
    Vector2 hi = points.front();
    for (const Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Two cells are kept back for the margin: a mesh 124 units wide gets cells of 2, and the grid
    // spans 128. Written as a negated test, the check below rejects NaN as well as zero extent.
    const float cell = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(Cells - 2);
    if (!(cell > 0.0f)) {
        return {};
    }
    // One empty cell of margin on every side.
    lo = {lo.x - cell, lo.y - cell};
    // Zero marks an outside cell; the rasteriser raises covered cells to the float maximum,
    // meaning "distance not known yet".
    std::vector<float> depth(static_cast<std::size_t>(Cells * Cells), 0.0f);
    auto centreOf = [&](int x, int y) {
        return Vector2{lo.x + (x + 0.5f) * cell, lo.y + (y + 0.5f) * cell};
    };
    auto edge = [](Vector2 a, Vector2 b, Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector2 a = points[static_cast<std::size_t>(triangles[t])];
        const Vector2 b = points[static_cast<std::size_t>(triangles[t + 1])];
        const Vector2 c = points[static_cast<std::size_t>(triangles[t + 2])];
        // The triangle's box is widened by a cell each way to absorb rounding, then clamped to
        // keep the indices inside the grid.
        const int x0 = std::max(0, static_cast<int>((std::min({a.x, b.x, c.x}) - lo.x) / cell) - 1);
        const int x1 = std::min(Cells - 1, static_cast<int>((std::max({a.x, b.x, c.x}) - lo.x) / cell) + 1);
        const int y0 = std::max(0, static_cast<int>((std::min({a.y, b.y, c.y}) - lo.y) / cell) - 1);
        const int y1 = std::min(Cells - 1, static_cast<int>((std::max({a.y, b.y, c.y}) - lo.y) / cell) + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vector2 p = centreOf(x, y);
                const float e0 = edge(a, b, p);
                const float e1 = edge(b, c, p);
                const float e2 = edge(c, a, p);
                // Accepting either sign makes winding irrelevant, and counting zero as inside
                // leaves no gap along an edge shared by two triangles.
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) {
                    depth[static_cast<std::size_t>(y * Cells + x)] = std::numeric_limits<float>::max();
                }
            }
        }
    }
    constexpr float Straight = 1.0f;
    constexpr float Diagonal = 1.41421356f;
    auto at = [&](int x, int y) -> float& {
        return depth[static_cast<std::size_t>(y * Cells + x)];
    };
    // This pass carries distances from the left and from the row below; the next runs backwards
    // for the other neighbours. Border columns are skipped, so they stay zero and keep neighbour
    // reads in range.
    for (int y = 1; y < Cells; ++y) {
        for (int x = 1; x < Cells - 1; ++x) {
            float& d = at(x, y);
            d = std::min({d, at(x - 1, y) + Straight, at(x, y - 1) + Straight, at(x - 1, y - 1) + Diagonal,
                          at(x + 1, y - 1) + Diagonal});
        }
    }
    InnerPoint best;
    // A cell's value is final once this pass has visited it, so the maximum can be taken in the
    // same loop.
    for (int y = Cells - 2; y >= 0; --y) {
        for (int x = Cells - 2; x >= 1; --x) {
            float& d = at(x, y);
            d = std::min({d, at(x + 1, y) + Straight, at(x, y + 1) + Straight, at(x + 1, y + 1) + Diagonal,
                          at(x - 1, y + 1) + Diagonal});
            // A cell next to an outside one lies about half a cell from the outline.
            const float distance = (d - 0.5f) * cell;
            // With cells of 2 units, a depth of 3 gives (3 - 0.5) * 2 = 5. Outside cells come out
            // negative and never win.
            if (distance > best.distance) {
                best = {centreOf(x, y), distance};
            }
        }
    }
    return best;
}

} // namespace

// Areas that are null, lack a collider or yield no inner point are left out, so match spots by
// index or key, not by list position.
std::vector<AreaScreenSpot> AreaScreenSpots(const AssetImage& image, const engine::Camera& camera) {
    std::vector<AreaScreenSpot> spots;
    spots.reserve(image.GetImageElements().size());
    for (LayerImageItem* area : image.GetImageElements()) {
        engine::MeshCollider* collider = area ? area->collider() : nullptr;
        if (!collider) {
            continue;
        }
        // From the local mesh: the collider's world copy is only made when a cast needs it.
        const engine::Transform* transform = collider->GetGameObject()->GetTransform();
        std::vector<Vector2> points;
        points.reserve(collider->vertices().size());
        for (const Vector3 vertex : collider->vertices()) {
            const Vector3 world = transform->TransformPoint(vertex);
            points.push_back({world.x, world.y});
        }
        const InnerPoint inner = DeepestPoint(points, collider->triangles());
        if (!(inner.distance > 0.0f)) {
            continue;
        }
        const float depth = transform->position().z;
        const Vector3 centre = camera.WorldToScreenPoint({inner.centre.x, inner.centre.y, depth});
        // The radius is measured by projecting a second point, one clearance along world x: centre
        // at 300 and edge at 340 give 40 pixels.
        const Vector3 edge =
            camera.WorldToScreenPoint({inner.centre.x + inner.distance, inner.centre.y, depth});
        AreaScreenSpot spot;
        spot.index = area->Index;
        spot.key = area->Key();
        spot.screen = {centre.x, centre.y};
        spot.radius = std::fabs(edge.x - centre.x);
        spot.complete = area->IsComplete;
        spots.push_back(std::move(spot));
    }
    return spots;
}

// Items without a symbol or rect, or inactive in the hierarchy, are skipped. World coordinates
// pass through unconverted, which relies on the canvas using screen pixels as world units.
std::vector<PaletteScreenSpot> PaletteScreenSpots(const UISymbolsPanel& panel) {
    std::vector<PaletteScreenSpot> spots;
    for (UISymbolItem* item : panel.symbolItems()) {
        LayerSymbolItem* symbol = item ? item->Symbol() : nullptr;
        auto* rect = item ? dynamic_cast<RectTransform*>(item->GetGameObject()->GetTransform()) : nullptr;
        if (!symbol || !rect || !item->GetGameObject()->activeInHierarchy()) {
            continue;
        }
        const engine::Rect world = rect->worldRect();
        spots.push_back({symbol->Key, {world.center().x, world.center().y}, symbol->Color});
    }
    return spots;
}
