/*
 * Drives MeshGenerator on a bare object inside an engine harness. One test calls its two builders
 * directly and reads each result back through the object's MeshFilter; the other lets a frame run
 * and checks what the component writes into a mesh already in place.
 */
#include "colouring/devtools/MeshGenerator.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(MeshGenerator, PlaneAndCubeReplaceTheObjectsMesh) {
    engine::testing::EngineHarness harness;
    GameObject* object = GameObject::Create("generator");
    auto* generator = object->AddComponent<MeshGenerator>();

    generator->CreatePlane();
    // The test adds no MeshFilter itself, so a non-null one comes from the generator.
    auto* filter = object->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const Mesh& plane = *filter->mesh();
    EXPECT_EQ(plane.vertexCount(), 4);
    EXPECT_EQ(plane.triangles().size(), 6u);
    EXPECT_EQ(plane.uv()[1], Vector2(5, 1));
    EXPECT_EQ(plane.bounds().max(), Vector3(5, 3, 1));

    generator->CreateCube(0.25f, 0.75f);
    // Fetched again, since the cube may be another mesh object than `plane`.
    const Mesh& cube = *filter->mesh();
    // 6 faces x 4 corners = 24 vertices; 6 faces x 2 triangles x 3 indices = 36.
    EXPECT_EQ(cube.vertexCount(), 24);
    EXPECT_EQ(cube.triangles().size(), 36u);
    EXPECT_EQ(cube.bounds().center, Vector3(0, 0, 0));
    EXPECT_EQ(cube.bounds().size(), Vector3(1, 1, 1));
    for (const Vector2& uv : cube.uv()) {
        EXPECT_TRUE((uv.x == 0.25f || uv.x == 0.75f) && (uv.y == 0.25f || uv.y == 0.75f));
    }
}

TEST(MeshGenerator, StartSetsTheUvsToTheVertexPositions) {
    engine::testing::EngineHarness harness;
    GameObject* object = GameObject::Create("generator");
    auto mesh = Object::Create<Mesh>();
    mesh->SetVertices({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    object->AddComponent<MeshFilter>()->SetMesh(mesh);
    object->AddComponent<MeshGenerator>();
    // Only x and y are kept: {4, 5, 6} gives the uv {4, 5}.
    harness.RunFrames(1);
    EXPECT_EQ(mesh->uv(), (std::vector<Vector2>{{1, 2}, {4, 5}, {7, 8}}));
}
