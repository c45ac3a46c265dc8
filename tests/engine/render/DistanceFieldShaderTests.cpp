#include "engine/render/Camera.h"
#include "engine/render/DistanceFieldShader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"

#include <gtest/gtest.h>

using namespace engine;

// A 4 x 4 field of a line's edge at x = 2.3 texels (ink to the left), drawn eight times magnified over
// white: the edge is where the field says, one straight column down the quad, anti-aliased over one
// screen pixel instead of blurred over a texel or stepped at texel borders.
TEST(DistanceFieldShader, MagnifiedEdgeIsSharpAndWhereTheFieldPutsIt) {
    engine::testing::EngineHarness harness;
    constexpr int Side = 32;
    auto target = Object::Create<RenderTexture>(Side, Side);
    GameObject* cameraObject = GameObject::Create("camera");
    cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(Side / 2.0f);
    camera->SetTargetTexture(target);
    camera->SetBackgroundColor(Color::White());

    auto field = Object::Create<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    field->SetFilterMode(FilterMode::Bilinear);
    field->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            field->SetPixel32(x, y, Color32(0, 0, 0, DistanceFieldShader::Encode(2.3f - (x + 0.5f))));
        }
    }
    field->Apply();
    auto material = Object::Create<Material>(Shader::Find("Coloring/LineArt"));
    ASSERT_EQ(material->shader()->kind(), ShaderKind::DistanceFieldLineArt);
    material->SetMainTexture(field);
    auto mesh = Object::Create<Mesh>();
    const float h = Side / 2.0f;
    mesh->SetVertices({{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}});
    ASSERT_TRUE(mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 2, 3, 0}));
    GameObject* quad = GameObject::Create("line art");
    quad->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    camera->Render();

    // The edge at 2.3 texels is screen x = 18.4: pixel 18 (centre 18.5) is a little outside.
    for (int y = 2; y < Side - 2; ++y) {
        const Color32* row = target->PixelData() + static_cast<std::size_t>(y) * Side;
        for (int x = 0; x < Side; ++x) {
            if (x <= 17) {
                EXPECT_LT(row[x].r, 10) << x << "," << y;
            } else if (x >= 19) {
                EXPECT_GT(row[x].r, 245) << x << "," << y;
            } else {
                EXPECT_GT(row[x].r, 40) << y;
                EXPECT_LT(row[x].r, 215) << y;
            }
        }
    }
}
