/*
 * Turns the outlines of one region into a flat triangle mesh in world units. The outlines go to
 * Tessellate with y negated; each returned point is flipped back to pixel rows and becomes one
 * vertex and one UV. Points keep their order, so the triangle indices need no remapping.
 */
#include "tools/picturebuilder/AreaMesh.h"

#include "tools/picturebuilder/Tessellator.h"

namespace picturebuilder {

AreaMeshData BuildAreaMesh(const PictureOutlines& outlines, int region, const PictureSpace& space,
                           engine::Vector3 origin) {
    // Tessellated y up (pixel rows flipped), so GLU's counter-clockwise output is the world's.
    std::vector<std::vector<std::array<double, 2>>> loops;
    for (const auto& loop : outlines.Loops(region)) {
        auto& points = loops.emplace_back();
        points.reserve(loop.size());
        for (const OutlinePoint& p : loop) {
            points.push_back({p.x, -p.y});
        }
    }
    const Triangulation triangulation = Tessellate(loops);
    AreaMeshData mesh;
    mesh.vertices.reserve(triangulation.points.size());
    mesh.uvs.reserve(triangulation.points.size());
    for (const auto& p : triangulation.points) {
        // In a 200x100 picture at pixelSize 0.01, pixel corner (0, 0) becomes (-1, 0.5) before
        // `origin` is subtracted, with UV (0, 1).
        const auto x = static_cast<float>(p[0]);
        const auto y = static_cast<float>(-p[1]);
        mesh.vertices.push_back(engine::Vector3((x - space.width * 0.5f) * space.pixelSize,
                                                (space.height * 0.5f - y) * space.pixelSize, 0) -
                                origin);
        mesh.uvs.emplace_back(x / space.width, 1.0f - y / space.height);
    }
    // Clockwise as seen from a camera looking along +z; GLU's slivers of collinear points are left out.
    const auto& t = triangulation.triangles;
    const auto& p = triangulation.points;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto& a = p[static_cast<std::size_t>(t[i])];
        const auto& b = p[static_cast<std::size_t>(t[i + 1])];
        const auto& c = p[static_cast<std::size_t>(t[i + 2])];
        // Twice the signed area; exactly zero means collinear corners. Swapping the last two
        // indices below reverses the winding.
        if ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) != 0) {
            mesh.triangles.insert(mesh.triangles.end(), {t[i], t[i + 2], t[i + 1]});
        }
    }
    return mesh;
}

} // namespace picturebuilder
