/*
 * Checks the cell picture that AreaLayer builds from member meshes against a slow reference
 * computed here in double precision. Random triangles are kept twice, as meshes for the layer and
 * as plain shapes for the reference, in the same member order. Each cell centre is then looked up
 * in both. Centres too near an edge for a certain answer are left out, and a final count makes
 * sure enough cells were really compared.
 */
#include "engine/render/AreaLayer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace engine;

namespace {

struct Triangle {
    Vector2 p[3];
};

// Which side of a -> b the point lies on, in double precision: > 0 left, < 0 right.
double Side(Vector2 a, Vector2 b, double x, double y) {
    // The cross product equals the point's distance from the line times the length of a -> b, so
    // it grows with the edge; Covers allows for that in its margin.
    return (double(b.x) - a.x) * (y - a.y) - (double(b.y) - a.y) * (x - a.x);
}

// -1 outside, 1 inside (edges included), 0 too close to an edge to call.
int Covers(const Triangle& t, double x, double y) {
    const double area = Side(t.p[0], t.p[1], t.p[2].x, t.p[2].y);
    if (std::fabs(area) < 1e-9) {
        // A triangle with practically no area covers nothing, and its sign below would be
        // meaningless.
        return -1;
    }
    // Flips the sides of clockwise triangles, so that inside is positive for either winding.
    const double sign = area > 0 ? 1 : -1;
    const double length = std::hypot(t.p[1].x - t.p[0].x, t.p[1].y - t.p[0].y) +
                          std::hypot(t.p[2].x - t.p[1].x, t.p[2].y - t.p[1].y) +
                          std::hypot(t.p[0].x - t.p[2].x, t.p[0].y - t.p[2].y);
    double least = 1e30;
    for (int i = 0; i < 3; ++i) {
        least = std::min(least, sign * Side(t.p[i], t.p[(i + 1) % 3], x, y));
    }
    // Scaled by the perimeter because Side grows with edge length. For (0,0), (1,0), (0,1) the
    // margin is about 0.00034; the point (0.25, 0.25) has a least side of 0.25 and counts as
    // inside.
    const double margin = 1e-4 * length;
    return least > margin ? 1 : least < -margin ? -1 : 0;
}

} // namespace

// Thin slivers, fans, axis-aligned runs, triangles poking out of the picture and both windings: every
// cell belongs to the last member one of whose triangles covers its centre.
TEST(AreaLayerBuild, EachCellTakesTheLastMemberCoveringItsCentre) {
    engine::testing::EngineHarness harness;
    // A fixed seed repeats the same shapes on each run of a build. Adding or reordering draws
    // changes all the shapes after them.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-3.0f, 43.0f);
    std::uniform_real_distribution<float> offset(-6.0f, 6.0f);
    GameObject* parent = GameObject::Create("Areas");
    std::vector<MeshRenderer*> members;
    std::vector<std::vector<Triangle>> shapes;
    for (int m = 0; m < 12; ++m) {
        std::vector<Triangle> triangles;
        const Vector2 anchor(coordinate(random), coordinate(random));
        for (int t = 0; t < 6; ++t) {
            Triangle triangle{{anchor, anchor + Vector2(offset(random), offset(random)) * 3.0f,
                               anchor + Vector2(offset(random), offset(random))}};
            if (t == 0) {
                // A sliver.
                triangle.p[2] = triangle.p[1] + Vector2(0.05f, 0.3f);
            } else if (t == 1) {
                // A row run on cell corners.
                const Vector2 corner(std::floor(anchor.x), std::floor(anchor.y));
                // The long edge rises 1 over 7 cells and passes exactly through the centre at
                // (3.5, 0.5) from the corner. Covers gives 0 there, so that cell is skipped unless
                // a later member settles it first.
                triangle = {{corner, corner + Vector2(7, 0), corner + Vector2(7, 1)}};
            }
            triangles.push_back(triangle);
        }
        // The outline of the picture: the first member's first triangle reaches past every side.
        if (m == 0) {
            triangles.push_back({{Vector2(-2, -2), Vector2(45, -2), Vector2(-2, 45)}});
        }
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        for (const Triangle& triangle : triangles) {
            for (const Vector2& p : triangle.p) {
                // The index is taken before its vertex is added. Triangles share no vertices, even
                // where they meet at the anchor.
                indices.push_back(static_cast<int>(vertices.size()));
                vertices.emplace_back(p.x, p.y, 0.0f);
            }
        }
        auto mesh = Object::Create<Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetTriangles(indices);
        GameObject* object = GameObject::Create("Area " + std::to_string(m), parent->GetTransform());
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        members.push_back(object->AddComponent<MeshRenderer>());
        shapes.push_back(triangles);
    }
    AreaLayer* layer = GameObject::Create("AreaLayer", parent->GetTransform())->AddComponent<AreaLayer>();
    layer->Build(members, 1.0f);
    // All twelve must be accepted, as MemberAt's answers are compared with indices into shapes.
    ASSERT_EQ(layer->memberCount(), 12);

    int checked = 0;
    for (int y = -5; y < 50; ++y) {
        for (int x = -5; x < 50; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            int expected = -1;
            bool ambiguous = false;
            // Runs from the last member down, because later members paint over earlier ones; the
            // first sure hit settles the cell. If none covers it, expected stays -1, which is also
            // what MemberAt must return.
            for (int m = 11; m >= 0 && expected < 0 && !ambiguous; --m) {
                for (const Triangle& triangle : shapes[static_cast<size_t>(m)]) {
                    const int covers = Covers(triangle, cx, cy);
                    ambiguous = ambiguous || covers == 0;
                    if (covers == 1) {
                        expected = m;
                        break;
                    }
                }
            }
            if (ambiguous) {
                continue;
            }
            ++checked;
            ASSERT_EQ(layer->MemberAt(Vector2(float(cx), float(cy))), expected) << "cell " << x << ", " << y;
        }
    }
    // The loops visit 55 x 55 = 3025 cells. Without this floor, a Covers that called nearly
    // everything ambiguous would let the test pass while comparing little.
    EXPECT_GT(checked, 2500);
}
