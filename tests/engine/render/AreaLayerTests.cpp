#include "engine/render/AreaLayer.h"
#include "engine/render/AreaLayerKernels.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int PictureWidth = 40;
constexpr int PictureHeight = 30;

// Which area each picture pixel belongs to: seven blobs around seeds (nearest seed), like a
// segmentation with ragged borders.
int RegionAt(int x, int y) {
    static const int seeds[7][2] = {{5, 5}, {30, 4}, {20, 15}, {8, 24}, {34, 25}, {15, 9}, {26, 22}};
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 7; ++i) {
        // A skewed metric gives stair-stepped, uneven borders.
        const int dx = x - seeds[i][0], dy = y - seeds[i][1];
        const int d = dx * dx * 2 + dy * dy * 3 + ((x * 7 + y * 3) % 5);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The cover of a region as the picture builder makes it: one rectangle per run of pixels on a row,
// vertices relative to `centre`, texture coordinates spanning the picture. Picture pixel (x, y) counts
// rows from the top; world units are pixels, the picture centred on the origin.
std::shared_ptr<Mesh> RunsMesh(int region, Vector3 centre) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth;) {
            if (RegionAt(x, y) != region) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < PictureWidth && RegionAt(x, y) == region) {
                ++x;
            }
            const int base = static_cast<int>(vertices.size());
            const int corners[4][2] = {{start, y}, {x, y}, {x, y + 1}, {start, y + 1}};
            for (const auto& c : corners) {
                vertices.push_back(Vector3(c[0] - PictureWidth / 2.0f, PictureHeight / 2.0f - c[1], 0) -
                                   centre);
                uvs.emplace_back(float(c[0]) / PictureWidth, 1.0f - float(c[1]) / PictureHeight);
            }
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    auto mesh = Object::Create<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

// The cover of a region as one mesh on the picture's pixel grid: neighbouring pixels share their
// corner vertices, so only the region's border is an outer edge (a traced polygon mesh has the same
// property).
std::shared_ptr<Mesh> GridMesh(int region, Vector3 centre) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    std::vector<int> corner(static_cast<size_t>((PictureWidth + 1) * (PictureHeight + 1)), -1);
    auto vertex = [&](int x, int y) {
        int& index = corner[static_cast<size_t>(y) * (PictureWidth + 1) + x];
        if (index < 0) {
            index = static_cast<int>(vertices.size());
            vertices.push_back(Vector3(x - PictureWidth / 2.0f, PictureHeight / 2.0f - y, 0) - centre);
            uvs.emplace_back(float(x) / PictureWidth, 1.0f - float(y) / PictureHeight);
        }
        return index;
    };
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x) {
            if (RegionAt(x, y) == region) {
                const int a = vertex(x, y), b = vertex(x + 1, y), c = vertex(x + 1, y + 1),
                          d = vertex(x, y + 1);
                triangles.insert(triangles.end(), {a, b, c, a, c, d});
            }
        }
    }
    auto mesh = Object::Create<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

std::shared_ptr<Texture2D> Checker(int size, Color32 a, Color32 b) {
    auto texture = Object::Create<Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            texture->SetPixel32(x, y, ((x / 2 + y / 2) % 2) ? a : b);
        }
    }
    texture->Apply();
    return texture;
}

// A picture: artwork sprite behind, seven areas with the looks the colouring screen uses (numbers view,
// patterns, the selection look, one filled area hidden), a camera into a render texture.
struct PictureScene {
    engine::testing::EngineHarness harness;
    std::shared_ptr<RenderTexture> target;
    Camera* camera = nullptr;
    GameObject* areas = nullptr;
    std::vector<MeshRenderer*> members;
    AreaLayer* layer = nullptr;
    std::shared_ptr<Texture2D> art;

    // `grid`: the covers are grid meshes, else row runs.
    PictureScene(int w, int h, float pixelsPerUnit, Vector2 pan, bool grid = false) {
        target = Object::Create<RenderTexture>(w, h);
        GameObject* cameraObject = GameObject::Create("camera");
        cameraObject->GetTransform()->SetPosition(Vector3(pan.x, pan.y, -10));
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(h / 2.0f / pixelsPerUnit);
        camera->SetTargetTexture(target);
        camera->SetBackgroundColor(Color::White());

        art = Checker(PictureWidth, Color32(200, 30, 30, 255), Color32(30, 30, 200, 255));
        art->SetFilterMode(FilterMode::Point);
        GameObject* artwork = GameObject::Create("Artwork");
        artwork->GetTransform()->SetPosition({0, 0, 1});
        artwork->AddComponent<SpriteRenderer>()->SetSprite(
            Sprite::Create(art, Rect(0, 0, PictureWidth, PictureHeight), {0.5f, 0.5f}, 1.0f));

        auto pattern = Checker(8, Color32(250, 250, 250, 255), Color32(120, 120, 120, 200));
        auto numbers = Object::Create<Material>(Shader::Get(ShaderKind::NumbersView));
        numbers->SetColor(Color(0.9f, 0.9f, 0.92f, 1));
        auto patterned = Object::Create<Material>(Shader::Get(ShaderKind::PatternView));
        patterned->SetMainTexture(pattern);
        patterned->SetMainTextureScale({6.5f, 4.25f});
        patterned->SetMainTextureOffset({0.3f, -0.2f});
        patterned->SetColor(Color(0.8f, 1, 0.9f, 1));
        auto selected = Object::Create<Material>(Shader::Get(ShaderKind::SelectionView));
        selected->SetMainTexture(pattern);
        selected->SetMainTextureScale({5, 5});
        selected->SetColor(Color(0.2f, 0.6f, 0.9f, 1));
        selected->SetFloat("_Opacity", 0.4f);
        auto faded = Object::Create<Material>(Shader::Get(ShaderKind::NumbersView));
        faded->SetColor(Color(0.5f, 0.9f, 0.5f, 0.8f));
        faded->SetFloat("_Opacity", 0.6f);
        const std::shared_ptr<Material> looks[7] = {numbers, patterned, selected, numbers,
                                                    faded,   patterned, numbers};

        areas = GameObject::Create("Areas");
        for (int region = 0; region < 7; ++region) {
            GameObject* object = GameObject::Create("Area " + std::to_string(region), areas->GetTransform());
            const Vector3 centre(region - 3.0f, 0.5f * region - 1, 0);
            object->GetTransform()->SetLocalPosition(centre);
            object->AddComponent<MeshFilter>()->SetSharedMesh(grid ? GridMesh(region, centre)
                                                                   : RunsMesh(region, centre));
            MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
            renderer->SetSharedMaterial(looks[region]);
            members.push_back(renderer);
        }
        // A filled area: its cover is gone and the artwork shows.
        members[6]->GetGameObject()->SetActive(false);
    }

    void AddLayer() {
        GameObject* object = GameObject::Create("AreaLayer", areas->GetTransform());
        layer = object->AddComponent<AreaLayer>();
        layer->Build(members, 1.0f);
    }

    std::vector<Color32> Draw() {
        camera->Render();
        return std::vector<Color32>(target->PixelData(),
                                    target->PixelData() + target->width() * target->height());
    }
};

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace

TEST(AreaLayer, DrawsWhatTheMeshRenderersDrawAwayFromAreaBorders) {
    struct Case {
        float pixelsPerUnit;
        Vector2 pan;
    };
    // On pixel boundaries, between them, and smaller than a pixel.
    const Case cases[] = {{2.0f, {0, 0}}, {3.37f, {0.31f, -0.17f}}, {0.7f, {2.2f, 1.1f}}};
    for (const Case& c : cases) {
        std::vector<Color32> meshes, layered;
        {
            PictureScene scene(120, 100, c.pixelsPerUnit, c.pan, true);
            meshes = scene.Draw();
        }
        PictureScene scene(120, 100, c.pixelsPerUnit, c.pan, true);
        scene.AddLayer();
        ASSERT_EQ(scene.layer->memberCount(), 7);
        layered = scene.Draw();
        for (MeshRenderer* member : scene.members) {
            if (member->isActiveAndEnabled()) {
                EXPECT_TRUE(scene.layer->Claims(*member));
            }
        }
        // Along borders the meshes are anti-aliased and the layer is opaque to the cell; a pixel whose
        // neighbourhood lies in one area (or outside all) must match.
        int compared = 0, differing = 0, borderDiffering = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 120; ++x) {
                auto member = [&](float dx, float dy) {
                    const Vector3 w =
                        scene.camera->ScreenToWorldPoint(Vector3(x + 0.5f + dx, y + 0.5f + dy, 10));
                    return scene.layer->MemberAt(Vector2(w.x, w.y));
                };
                const int centre = member(0, 0);
                const bool interior = member(-1, -1) == centre && member(1, -1) == centre &&
                                      member(-1, 1) == centre && member(1, 1) == centre;
                const size_t i = static_cast<size_t>(y) * 120 + x;
                const int d = Difference(meshes[i], layered[i]);
                if (interior) {
                    ++compared;
                    differing += d > 2;
                } else {
                    borderDiffering += d > 2;
                }
            }
        }
        EXPECT_GT(compared, 2000) << "zoom " << c.pixelsPerUnit;
        EXPECT_EQ(differing, 0) << "zoom " << c.pixelsPerUnit;
        if (c.pixelsPerUnit == 2.0f) {
            // Cells on whole pixels: the anti-aliased edges cover whole pixels too.
            EXPECT_EQ(borderDiffering, 0);
        }
    }
}

TEST(AreaLayer, UncolouredAreasHideTheArtworkAtAnyZoom) {
    for (float zoom : {1.0f, 2.61f, 5.13f}) {
        PictureScene scene(160, 120, zoom, {0.43f, 0.29f});
        // Every area uncoloured and opaque: no pixel inside the picture may show the red or blue art.
        auto white = Object::Create<Material>(Shader::Get(ShaderKind::NumbersView));
        for (MeshRenderer* member : scene.members) {
            member->GetGameObject()->SetActive(true);
            member->SetSharedMaterial(white);
        }
        scene.AddLayer();
        const auto pixels = scene.Draw();
        int artwork = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                // Pixels whose centre is on the picture (outside it the artwork's own edge blends in).
                const Vector3 w = scene.camera->ScreenToWorldPoint(Vector3(x + 0.5f, y + 0.5f, 10));
                if (std::fabs(w.x) >= PictureWidth / 2.0f || std::fabs(w.y) >= PictureHeight / 2.0f) {
                    continue;
                }
                const Color32 p = pixels[static_cast<size_t>(y) * 160 + x];
                artwork += p.r != 255 || p.g != 255 || p.b != 255;
            }
        }
        EXPECT_EQ(artwork, 0) << "zoom " << zoom;
    }
}

TEST(AreaLayer, SixteenAndThirtyTwoBitCellsDrawAndHitTheSame) {
    // Unrotated (a row of pixels stays on a row of cells) and rotated views, uncoloured areas opaque so
    // the cells are read for the hidden pixels too.
    for (float degrees : {0.0f, 17.0f}) {
        std::vector<Color32> frames[2];
        std::vector<std::pair<int, float>> hits[2];
        for (int wide = 0; wide < 2; ++wide) {
            AreaIdImage::SetMaxNarrowIdForTesting(wide ? 0 : AreaIdImage::MaxNarrowId);
            PictureScene scene(150, 110, 2.73f, {0.37f, -0.21f});
            scene.camera->GetTransform()->SetRotation(Quaternion::Euler(0, 0, degrees));
            scene.AddLayer();
            AreaIdImage::SetMaxNarrowIdForTesting(AreaIdImage::MaxNarrowId);
            EXPECT_EQ(scene.layer->wideCells(), wide == 1);
            frames[wide] = scene.Draw();
            hits[wide] = scene.layer->MembersWithin({0.5f, -0.5f}, 9.0f);
        }
        EXPECT_EQ(frames[0], frames[1]) << degrees << " degrees";
        EXPECT_EQ(hits[0], hits[1]) << degrees << " degrees";
        EXPECT_GE(hits[0].size(), 3u);
    }
}

TEST(AreaLayer, LooksFollowMaterialChangesAndAMovedMemberDrawsItself) {
    PictureScene scene(120, 60, 2.0f, {0, 0});
    scene.AddLayer();
    scene.Draw();
    // Region 0 is around picture pixel (5, 5) from the top left: world (-14.5, 9.5).
    const Vector2 spot(-14.5f, 9.5f);
    const int member = scene.layer->MemberAt(spot - Vector2(0, 0));
    ASSERT_EQ(member, 0);
    auto at = [&](Vector2 world) {
        const Vector3 p = scene.camera->WorldToScreenPoint(Vector3(world.x, world.y, 0));
        return scene.target
            ->PixelData()[static_cast<size_t>(p.y) * scene.target->width() + static_cast<size_t>(p.x)];
    };
    auto near = [](Color32 a, Color b) {
        return Difference(a, Color32(b)) <= 1;
    };
    EXPECT_TRUE(near(at(spot), Color(0.9f, 0.9f, 0.92f, 1)));

    scene.members[0]->sharedMaterial()->SetColor(Color(0.1f, 0.2f, 0.3f, 1));
    scene.Draw();
    EXPECT_TRUE(near(at(spot), Color(0.1f, 0.2f, 0.3f, 1)));

    // Moved off the picture: the layer leaves it to its own renderer, which draws it at its new place.
    Transform* moved = scene.members[0]->GetTransform();
    moved->SetLocalPosition(moved->localPosition() + Vector3(-8, 0, 0));
    scene.Draw();
    EXPECT_FALSE(scene.layer->Claims(*scene.members[0]));
    EXPECT_FALSE(near(at(spot), Color(0.1f, 0.2f, 0.3f, 1)));
    EXPECT_TRUE(near(at(spot + Vector2(-8, 0)), Color(0.1f, 0.2f, 0.3f, 1)));
}

// While the camera pans, the layer keeps its looks and the camera its renderers; a change made between
// two moves must show as a first drawing of the changed scene shows it.
TEST(AreaLayer, AChangeDuringAPanDrawsAsAFreshDrawingOfIt) {
    struct Case {
        const char* change;
        std::function<void(PictureScene&)> apply;
    };
    const Case cases[] = {
        {"nothing",
         [](PictureScene&) {
         }},
        {"one member's material colour",
         [](PictureScene& s) {
             s.members[0]->sharedMaterial()->SetColor(Color(0.1f, 0.2f, 0.3f, 1));
         }},
        {"a member hidden",
         [](PictureScene& s) {
             s.members[1]->GetGameObject()->SetActive(false);
         }},
        {"a member shown again",
         [](PictureScene& s) {
             s.members[6]->GetGameObject()->SetActive(true);
         }},
        {"a member's renderer disabled",
         [](PictureScene& s) {
             s.members[2]->SetEnabled(false);
         }},
        {"a member destroyed",
         [](PictureScene& s) {
             Object::DestroyImmediate(s.members[3]->GetGameObject());
         }},
        {"a member moved",
         [](PictureScene& s) {
             Transform* t = s.members[4]->GetTransform();
             t->SetLocalPosition(t->localPosition() + Vector3(3, 1, 0));
         }},
        {"the members' parent moved",
         [](PictureScene& s) {
             s.areas->GetTransform()->SetPosition(Vector3(2.5f, -1.5f, 0));
         }},
        {"the pattern's pixels",
         [](PictureScene& s) {
             auto pattern =
                 std::dynamic_pointer_cast<Texture2D>(s.members[1]->sharedMaterial()->mainTexture());
             for (int i = 0; i < 8; ++i) {
                 pattern->SetPixel32(i, i, Color32(0, 0, 0, 255));
             }
         }},
        {"the pattern's filter",
         [](PictureScene& s) {
             s.members[1]->sharedMaterial()->mainTexture()->SetFilterMode(FilterMode::Point);
         }},
    };
    const Vector3 start(0, 0, -10);
    const Vector3 end(1.75f, -0.5f, -10);
    for (const Case& c : cases) {
        std::vector<Color32> panned;
        {
            PictureScene scene(120, 60, 2.0f, {0, 0});
            scene.AddLayer();
            for (int step = 0; step < 3; ++step) {
                scene.camera->GetTransform()->SetPosition(start + Vector3(0.5f * step, 0, 0));
                scene.Draw();
            }
            c.apply(scene);
            scene.camera->GetTransform()->SetPosition(end);
            panned = scene.Draw();
        }
        PictureScene scene(120, 60, 2.0f, {0, 0});
        scene.AddLayer();
        c.apply(scene);
        scene.camera->GetTransform()->SetPosition(end);
        EXPECT_EQ(panned, scene.Draw()) << c.change;
    }
}

TEST(AreaLayer, MembersWithinARadiusComeNearestFirst) {
    PictureScene scene(80, 60, 2.0f, {0, 0});
    scene.AddLayer();
    // Around region 2's seed (picture (20, 15): world (0.5, -0.5)): itself first, at distance 0.
    const auto inside = scene.layer->MembersWithin({0.5f, -0.5f}, 0.4f);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].first, 2);
    EXPECT_FLOAT_EQ(inside[0].second, 0.0f);
    const auto wide = scene.layer->MembersWithin({0.5f, -0.5f}, 12.0f);
    ASSERT_GE(wide.size(), 3u);
    EXPECT_EQ(wide[0].first, 2);
    for (size_t i = 1; i < wide.size(); ++i) {
        EXPECT_LE(wide[i - 1].second, wide[i].second);
        EXPECT_GT(wide[i].second, 0.0f);
        EXPECT_LE(wide[i].second, 12.0f);
    }
    EXPECT_TRUE(scene.layer->MembersWithin({500, 500}, 3).empty());
    EXPECT_EQ(scene.layer->MemberAt({500, 500}), -1);
}

TEST(AreaLayer, AMemberAtAnotherDepthStaysWithItsOwnRenderer) {
    PictureScene scene(80, 60, 2.0f, {0, 0});
    Transform* raised = scene.members[5]->GetTransform();
    raised->SetLocalPosition(raised->localPosition() + Vector3(0, 0, -0.5f));
    scene.AddLayer();
    scene.Draw();
    EXPECT_EQ(scene.layer->memberCount(), 6);
    EXPECT_FALSE(scene.layer->Claims(*scene.members[5]));
    EXPECT_TRUE(scene.layer->Claims(*scene.members[0]));
}

TEST(AreaLayer, PaintsTheArtworkBelowInItsOwnPassAsTheSpriteWould) {
    struct Case {
        const char* name;
        float pixelsPerUnit;
        Vector2 pan;
        float degrees;
        bool bilinear;
        // A sprite between the artwork and the areas: the tiles it reaches keep the artwork's own pass.
        bool between;
    };
    const Case cases[] = {
        {"nearest, on pixels", 5.0f, {0, 0}, 0, false, false},
        {"bilinear, between pixels", 5.13f, {0.43f, 0.29f}, 0, true, false},
        {"rotated", 4.37f, {0.31f, -0.17f}, 17, true, false},
        {"a sprite between", 5.13f, {0.43f, 0.29f}, 0, true, true},
    };
    for (const Case& c : cases) {
        std::vector<Color32> frames[2];
        uint64_t underlaid[2] = {0, 0};
        for (int fused = 0; fused < 2; ++fused) {
            Rasterizer::SetUnderlaysForTesting(fused == 1);
            PictureScene scene(260, 200, c.pixelsPerUnit, c.pan);
            scene.camera->GetTransform()->SetRotation(Quaternion::Euler(0, 0, c.degrees));
            scene.art->SetFilterMode(c.bilinear ? FilterMode::Bilinear : FilterMode::Point);
            if (c.between) {
                GameObject* sprite = GameObject::Create("Between");
                sprite->GetTransform()->SetPosition({-6, 3, 0.5f});
                auto tex = Checker(8, Color32(20, 220, 20, 160), Color32(240, 240, 20, 255));
                sprite->AddComponent<SpriteRenderer>()->SetSprite(
                    Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 1.0f));
            }
            scene.AddLayer();
            const uint64_t before = Rasterizer::UnderlaidTiles();
            frames[fused] = scene.Draw();
            underlaid[fused] = Rasterizer::UnderlaidTiles() - before;
        }
        Rasterizer::SetUnderlaysForTesting(true);
        EXPECT_EQ(underlaid[0], 0u) << c.name;
        EXPECT_GT(underlaid[1], 0u) << c.name;
        // The same pixels, bit for bit: the layer steps the artwork's texture coordinates as its quad does.
        ASSERT_EQ(frames[0].size(), frames[1].size());
        int differing = 0;
        for (size_t i = 0; i < frames[0].size(); ++i) {
            differing += frames[0][i] != frames[1][i];
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(AreaLayer, AlignedRowsDrawAsThePerPixelWalk) {
    // Frame widths that end tiles mid-vector, views that reach past the cells' edges, magnified and
    // minified; the artwork painted by the layer (bilinear, tinted) or in its own pass, or nearest.
    struct Case {
        const char* name;
        int width;
        int height;
        float pixelsPerUnit;
        Vector2 pan;
        bool underlays;
        FilterMode filter;
        Color spriteColour;
    };
    const Case cases[] = {
        {"magnified, artwork below",
         203,
         97,
         5.13f,
         {0.43f, 0.29f},
         true,
         FilterMode::Bilinear,
         Color::White()},
        {"magnified, tinted artwork below",
         141,
         133,
         4.61f,
         {-0.77f, 0.61f},
         true,
         FilterMode::Bilinear,
         Color(0.9f, 0.7f, 1, 0.85f)},
        {"whole picture and beyond",
         131,
         77,
         1.71f,
         {-3.1f, 2.2f},
         true,
         FilterMode::Bilinear,
         Color(1, 0.5f, 0.25f, 1)},
        {"minified", 67, 45, 0.77f, {1.3f, -0.6f}, true, FilterMode::Bilinear, Color::White()},
        {"artwork in its own pass",
         203,
         97,
         3.37f,
         {0.11f, -0.47f},
         false,
         FilterMode::Bilinear,
         Color::White()},
        {"nearest artwork", 150, 110, 2.73f, {0.37f, -0.21f}, true, FilterMode::Point, Color::White()},
    };
    for (const Case& c : cases) {
        Rasterizer::SetUnderlaysForTesting(c.underlays);
        // Per-pixel walk, then the aligned rows with the baseline kernels and with the wide ones.
        std::vector<Color32> frames[3];
        uint64_t aligned[3] = {0, 0, 0}, withArtwork[3] = {0, 0, 0};
        for (int path = 0; path < 3; ++path) {
            AreaLayer::SetAlignedRowsForTesting(path > 0);
            detail::SetAreaKernelsWideForTesting(path == 2);
            PictureScene scene(c.width, c.height, c.pixelsPerUnit, c.pan);
            scene.art->SetFilterMode(c.filter);
            // As a picture's artwork is: its edges clamped.
            scene.art->SetWrapMode(TextureWrapMode::Clamp);
            GameObject::Find("Artwork")->GetComponent<SpriteRenderer>()->SetColor(c.spriteColour);
            // Every look kind: the scene's (a hidden member among them) and a flat fill.
            auto flat = Object::Create<Material>(Shader::Get(ShaderKind::UnlitColor));
            flat->SetColor(Color(0.3f, 0.8f, 0.4f, 1));
            scene.members[5]->SetSharedMaterial(flat);
            scene.AddLayer();
            const uint64_t before = AreaLayer::AlignedAreas(),
                           beforeArtwork = AreaLayer::AlignedAreasWithArtwork();
            frames[path] = scene.Draw();
            aligned[path] = AreaLayer::AlignedAreas() - before;
            withArtwork[path] = AreaLayer::AlignedAreasWithArtwork() - beforeArtwork;
        }
        AreaLayer::SetAlignedRowsForTesting(true);
        detail::SetAreaKernelsWideForTesting(true);
        Rasterizer::SetUnderlaysForTesting(true);
        EXPECT_EQ(aligned[0], 0u) << c.name;
        EXPECT_GT(aligned[1], 0u) << c.name;
        // The layer paints a clamped bilinear artwork only in tiles the artwork covers whole.
        const bool layerPaintsArtwork =
            c.underlays && c.filter == FilterMode::Bilinear && c.width / c.pixelsPerUnit < PictureWidth;
        EXPECT_EQ(withArtwork[1] > 0, layerPaintsArtwork) << c.name;
        for (int path = 1; path < 3; ++path) {
            ASSERT_EQ(frames[0].size(), frames[path].size());
            int differing = 0;
            for (size_t i = 0; i < frames[0].size(); ++i) {
                differing += frames[0][i] != frames[path][i];
            }
            EXPECT_EQ(differing, 0) << c.name << (path == 2 ? ", wide kernels" : ", baseline kernels");
        }
    }
}
