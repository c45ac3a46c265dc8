#include "engine/render/AreaLayer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorkers.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// The largest id image: beyond it the cells grow.
constexpr int64_t MaxCells = int64_t(1) << 26;
// Texture coordinates may stray this far from the affine fit and still count as affine: far below a
// texel of any picture-sized texture.
constexpr float UvTolerance = 2e-5f;

// Solves the plane f(x, y) = a x + b y + c through three points; false when they are collinear.
bool FitPlane(const Vector2 p[3], const float f[3], float out[3]) {
    const float x1 = p[1].x - p[0].x, y1 = p[1].y - p[0].y;
    const float x2 = p[2].x - p[0].x, y2 = p[2].y - p[0].y;
    const float det = x1 * y2 - x2 * y1;
    if (std::fabs(det) < 1e-12f) {
        return false;
    }
    const float d1 = f[1] - f[0], d2 = f[2] - f[0];
    out[0] = (d1 * y2 - d2 * y1) / det;
    out[1] = (d2 * x1 - d1 * x2) / det;
    out[2] = f[0] - out[0] * p[0].x - out[1] * p[0].y;
    return true;
}

// Rows of the id image one worker fills at a time.
constexpr int BandRows = 16;

// A member's vertices in cell coordinates and the rows they span (none: lowest above highest).
struct MemberCells {
    std::vector<Vector2> points;
    float lowest = 0;
    float highest = -1;
};

MemberCells CellsOf(const Mesh& mesh, const Matrix4x4& toCells) {
    MemberCells out;
    const auto& positions = mesh.vertices();
    out.points.resize(positions.size());
    bool spanned = false;
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 p = toCells.MultiplyPoint3x4(positions[i]);
        out.points[i] = Vector2(p.x, p.y);
        // Triangles with a vertex that is not finite are skipped when filled; they span no rows.
        if (std::isfinite(p.y)) {
            out.lowest = spanned ? std::min(out.lowest, p.y) : p.y;
            out.highest = spanned ? std::max(out.highest, p.y) : p.y;
            spanned = true;
        }
    }
    return out;
}

// Every cell of rows [rowBegin, rowEnd) whose centre lies inside one of the triangles (or on its edge)
// gets `id`.
void FillRows(const std::vector<Vector2>& cells, const std::vector<int>& triangles, uint32_t id, int width,
              int height, int rowBegin, int rowEnd, AreaIdImage& ids) {
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        Vector2 a = cells[static_cast<size_t>(triangles[t])];
        Vector2 b = cells[static_cast<size_t>(triangles[t + 1])];
        Vector2 c = cells[static_cast<size_t>(triangles[t + 2])];
        float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (!std::isfinite(area) || std::fabs(area) < 1e-12f) {
            continue;
        }
        if (area < 0) {
            std::swap(b, c);
        }
        const int y0 = std::max({0, rowBegin, static_cast<int>(std::floor(std::min({a.y, b.y, c.y})))});
        const int y1 =
            std::min({height - 1, rowEnd - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})))});
        if (y0 > y1) {
            continue;
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const Vector2 edges[3][2] = {{a, b}, {b, c}, {c, a}};
        auto inside = [&edges](float cx, float cy) {
            for (const auto& [p, q] : edges) {
                if ((q.x - p.x) * (cy - p.y) - (q.y - p.y) * (cx - p.x) < 0) {
                    return false;
                }
            }
            return true;
        };
        for (int y = y0; y <= y1; ++y) {
            const float cy = y + 0.5f;
            // Each edge bounds the row's cell centres on one side; the bounds are solved for the run,
            // and the cells at its ends are tested as each cell would be, so the run holds exactly the
            // cells whose centre passes every edge.
            float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
            for (const auto& [p, q] : edges) {
                const float dy = q.y - p.y;
                const float reach = (q.x - p.x) * (cy - p.y);
                if (dy > 0) {
                    hi = std::min(hi, p.x + reach / dy - 0.5f);
                } else if (dy < 0) {
                    lo = std::max(lo, p.x + reach / dy - 0.5f);
                } else if (reach < 0) {
                    hi = lo - 1;
                }
            }
            if (!(lo <= hi + 2)) {
                continue;
            }
            int first = std::max(x0, static_cast<int>(std::ceil(lo)) - 1);
            int last = std::min(x1, static_cast<int>(std::floor(hi)) + 1);
            while (first <= last && !inside(first + 0.5f, cy)) {
                ++first;
            }
            while (last >= first && !inside(last + 0.5f, cy)) {
                --last;
            }
            if (first <= last) {
                ids.FillRow(y, first, last, id);
            }
        }
    }
}

} // namespace

void AreaLayer::Build(const std::vector<MeshRenderer*>& members, float cellSize) {
    Clear();
    DrawnChanges::Note();
    static std::atomic<uint64_t> builds{0};
    _buildSerial = ++builds;
    Transform* self = GetTransform();
    _cellSize = cellSize > 1e-6f ? cellSize : 0.01f;
    _buildPosition = self->localPosition();
    _buildRotation = self->localRotation();
    _buildScale = self->localScale();
    const Matrix4x4 toLayer = self->worldToLocalMatrix();

    // Members: flat meshes in one plane of layer space, the plane most of them lie in (members stacked
    // at other depths are drawn, and hit, by their own renderers in depth order).
    struct Candidate {
        MeshRenderer* renderer;
        // Looked up once: each look-up walks the object's components.
        MeshFilter* filter;
        const Mesh* mesh;
        Matrix4x4 toLayer;
        Vector3 corners[8];
        float depth;
    };
    constexpr float FlatTolerance = 1e-4f;
    std::vector<Candidate> candidates;
    for (MeshRenderer* renderer : members) {
        if (!renderer || renderer->_areaLayer || renderer->GetTransform()->parent() != self->parent()) {
            continue;
        }
        MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        const Mesh* mesh = filter && filter->sharedMesh() ? filter->sharedMesh().get() : nullptr;
        if (!mesh || !mesh->IsAlive() || mesh->triangles().empty()) {
            continue;
        }
        Candidate candidate{renderer, filter, mesh, toLayer * renderer->GetTransform()->localToWorldMatrix(),
                            {},       0};
        const Bounds box = mesh->bounds();
        float lo = 0, hi = 0;
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1) ? box.max().x : box.min().x, (i & 2) ? box.max().y : box.min().y,
                                 (i & 4) ? box.max().z : box.min().z);
            candidate.corners[i] = candidate.toLayer.MultiplyPoint3x4(corner);
            lo = i ? std::min(lo, candidate.corners[i].z) : candidate.corners[i].z;
            hi = i ? std::max(hi, candidate.corners[i].z) : candidate.corners[i].z;
        }
        if (hi - lo > FlatTolerance) {
            continue;
        }
        candidate.depth = (lo + hi) * 0.5f;
        candidates.push_back(candidate);
    }
    if (candidates.empty()) {
        return;
    }
    std::vector<float> depths;
    for (const Candidate& c : candidates) {
        depths.push_back(c.depth);
    }
    std::sort(depths.begin(), depths.end());
    float plane = depths.front();
    size_t bestRun = 0;
    for (size_t i = 0, j = 0; i < depths.size(); i = j) {
        for (j = i; j < depths.size() && depths[j] - depths[i] <= FlatTolerance; ++j) {
        }
        if (j - i > bestRun) {
            bestRun = j - i;
            plane = depths[i];
        }
    }
    std::erase_if(candidates, [&](const Candidate& c) { return std::fabs(c.depth - plane) > FlatTolerance; });
    _depth = plane;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t k = 0; k < candidates.size(); ++k) {
        for (int i = 0; i < 8; ++i) {
            const Vector3 p = candidates[k].corners[i];
            const bool first = k == 0 && i == 0;
            minX = first ? p.x : std::min(minX, p.x);
            maxX = first ? p.x : std::max(maxX, p.x);
            minY = first ? p.y : std::min(minY, p.y);
            maxY = first ? p.y : std::max(maxY, p.y);
        }
    }
    // The layer takes the members' place in the painter's order.
    const MeshRenderer* first = candidates.front().renderer;
    SetSortingOrder(first->sortingOrder());
    if (const Material* material = first->sharedMaterial().get()) {
        _ownMaterial->SetRenderQueue(material->renderQueue());
    }
    // Cells on a grid through the layer's origin, so meshes on picture pixel corners fill whole cells.
    auto cellsFor = [&](float size) {
        const float x0 = std::floor(minX / size + 1e-3f), y0 = std::floor(minY / size + 1e-3f);
        const float x1 = std::ceil(maxX / size - 1e-3f), y1 = std::ceil(maxY / size - 1e-3f);
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    auto grid = cellsFor(_cellSize);
    while (int64_t(grid[2] - grid[0]) * int64_t(grid[3] - grid[1]) > MaxCells) {
        _cellSize *= 2;
        grid = cellsFor(_cellSize);
    }
    _origin = Vector2(grid[0] * _cellSize, grid[1] * _cellSize);
    _width = std::max(1, static_cast<int>(grid[2] - grid[0]));
    _height = std::max(1, static_cast<int>(grid[3] - grid[1]));
    _ids.Reset(_width, _height, static_cast<uint32_t>(std::min<size_t>(candidates.size(), UINT32_MAX)));

    Matrix4x4 toCells = Matrix4x4::Identity();
    toCells.Set(0, 0, 1.0f / _cellSize);
    toCells.Set(1, 1, 1.0f / _cellSize);
    toCells.Set(0, 3, -_origin.x / _cellSize);
    toCells.Set(1, 3, -_origin.y / _cellSize);
    std::vector<Matrix4x4> memberToCells;
    memberToCells.reserve(candidates.size());
    _members.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        const int index = static_cast<int>(_members.size());
        MemberState state;
        state.renderer = candidate.renderer;
        state.filter = candidate.filter;
        state.mesh = candidate.mesh;
        state.meshVersion = candidate.mesh->version();
        const Transform* t = candidate.renderer->GetTransform();
        state.localPosition = t->localPosition();
        state.localRotation = t->localRotation();
        state.localScale = t->localScale();
        state.hasColours = !candidate.mesh->colors32().empty();
        _members.push_back(std::move(state));
        candidate.renderer->_areaLayer = this;
        candidate.renderer->_areaSlot = index;
        memberToCells.push_back(toCells * candidate.toLayer);
    }

    // Each member's vertices in cells and its texture plane, members side by side on the render workers;
    // then the id image in bands of rows, each band filled from every member in order, so that where
    // members overlap the later one wins, as when they are filled one after another.
    std::vector<MemberCells> cells(_members.size());
    RenderWorkers& workers = RenderSystem::Workers();
    workers.ParallelFor(static_cast<int>(_members.size()), [&](int index) {
        MemberState& member = _members[static_cast<size_t>(index)];
        cells[static_cast<size_t>(index)] = CellsOf(*member.mesh, memberToCells[static_cast<size_t>(index)]);
        FitTexturePlane(member, cells[static_cast<size_t>(index)].points, member.mesh->uv());
    });
    const int bands = (_height + BandRows - 1) / BandRows;
    workers.ParallelFor(bands, [&](int band) {
        const int rowBegin = band * BandRows;
        const int rowEnd = std::min(_height, rowBegin + BandRows);
        for (size_t index = 0; index < _members.size(); ++index) {
            const MemberCells& member = cells[index];
            if (member.lowest < static_cast<float>(rowEnd) &&
                member.highest >= static_cast<float>(rowBegin) - 1.0f) {
                FillRows(member.points, _members[index].mesh->triangles(), static_cast<uint32_t>(index) + 1,
                         _width, _height, rowBegin, rowEnd, _ids);
            }
        }
    });
    _looks.resize(_members.size());
}

void AreaLayer::FitTexturePlane(MemberState& member, const std::vector<Vector2>& cells,
                                const std::vector<Vector2>& uvs) {
    // Texture coordinates as a plane over the cells, checked against every vertex.
    member.affineUv = true;
    if (!uvs.empty() && cells.size() >= 3) {
        // The three vertices spanning the largest triangle give the best conditioned fit.
        size_t far = 0, third = 0;
        float best = -1;
        for (size_t i = 1; i < cells.size(); ++i) {
            const float d = (cells[i] - cells[0]).SqrMagnitude();
            if (d > best) {
                best = d;
                far = i;
            }
        }
        best = -1;
        const Vector2 axis = cells[far] - cells[0];
        for (size_t i = 1; i < cells.size(); ++i) {
            const Vector2 o = cells[i] - cells[0];
            const float area = std::fabs(axis.x * o.y - axis.y * o.x);
            if (area > best) {
                best = area;
                third = i;
            }
        }
        const Vector2 p[3] = {cells[0], cells[far], cells[third]};
        const float us[3] = {uvs[0].x, uvs[far].x, uvs[third].x};
        const float vs[3] = {uvs[0].y, uvs[far].y, uvs[third].y};
        member.affineUv = FitPlane(p, us, member.meshUv) && FitPlane(p, vs, member.meshUv + 3);
        for (size_t i = 0; member.affineUv && i < cells.size(); ++i) {
            const float u = member.meshUv[0] * cells[i].x + member.meshUv[1] * cells[i].y + member.meshUv[2];
            const float v = member.meshUv[3] * cells[i].x + member.meshUv[4] * cells[i].y + member.meshUv[5];
            member.affineUv =
                std::fabs(u - uvs[i].x) <= UvTolerance && std::fabs(v - uvs[i].y) <= UvTolerance;
        }
    } else if (!uvs.empty()) {
        member.meshUv[2] = uvs[0].x;
        member.meshUv[5] = uvs[0].y;
    }
}

} // namespace engine
