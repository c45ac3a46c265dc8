#include "tools/picturebuilder/AreaMesh.h"

#include <map>
#include <utility>

namespace picturebuilder {

AreaMeshData BuildAreaMesh(const Segmentation& segmentation, int region, const PictureSpace& space,
                           engine::Vector3 origin) {
    AreaMeshData mesh;
    const Region& bounds = segmentation.regions[static_cast<std::size_t>(region)];
    auto addQuad = [&](int x0, int y0, int x1, int y1) {
        // x1, y1 exclusive.
        const int base = static_cast<int>(mesh.vertices.size());
        const int corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (const auto& c : corners) {
            mesh.vertices.push_back(space.PixelCorner(c[0], c[1]) - origin);
            mesh.uvs.emplace_back(static_cast<float>(c[0]) / space.width,
                                  1.0f - static_cast<float>(c[1]) / space.height);
        }
        // Clockwise as seen from a camera looking along +z.
        mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Open rectangles by their run (x0, x1) -> first row.
    std::map<std::pair<int, int>, int> open;
    for (int y = bounds.minY; y <= bounds.maxY + 1; ++y) {
        std::map<std::pair<int, int>, int> next;
        if (y <= bounds.maxY) {
            int x = bounds.minX;
            while (x <= bounds.maxX) {
                if (segmentation.LabelAt(x, y) != region) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x <= bounds.maxX && segmentation.LabelAt(x, y) == region) {
                    ++x;
                }
                const auto run = std::make_pair(start, x);
                const auto found = open.find(run);
                next[run] = found == open.end() ? y : found->second;
            }
        }
        for (const auto& [run, firstRow] : open) {
            if (next.find(run) == next.end()) {
                addQuad(run.first, firstRow, run.second, y);
            }
        }
        open = std::move(next);
    }
    return mesh;
}

} // namespace picturebuilder
