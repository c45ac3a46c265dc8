/*
 * Draws small scenes and raw triangles, then compares single pixels or whole images with values
 * worked out by hand. Most scene tests build a PixelScene, add quads with AddQuad, QuadMesh and
 * Flat, render its camera and read the target back with At; mesh corners can be read as pixel
 * positions because one unit is one pixel. Tests of tiles' threads, slivers and the queue drive a
 * Rasterizer directly: Begin, AddBrush, AddTriangle, then Flush before the pixels are read. Tests
 * that set the screen's size change shared state and put it back at their end.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A camera at z = -10 looking at the z = 0 plane, drawing into a render texture of w x h pixels with an
// orthographic half-height of h / 2 world units: one world unit is one pixel, world (0, 0) the centre.
struct PixelScene {
    // Declared first, so it is built before the target and the camera and torn down after the
    // target is let go.
    engine::testing::EngineHarness harness;
    std::shared_ptr<RenderTexture> target;
    // Not owned here: the camera belongs to the game object it was added to.
    Camera* camera = nullptr;

    PixelScene(int w, int h) {
        target = Object::Create<RenderTexture>(w, h);
        GameObject* object = GameObject::Create("camera");
        // Ten units in front of the z = 0 plane, looking towards positive z: a quad at z = -1 is
        // nearer than one at z = 1, and one at z = -20 lies behind the camera.
        object->GetTransform()->SetPosition(Vector3(0, 0, -10));
        camera = object->AddComponent<Camera>();
        // With h = 16 the view reaches 8 units up and 8 down, 16 units over 16 pixels.
        camera->SetOrthographicSize(h / 2.0f);
        camera->SetTargetTexture(target);
        camera->SetBackgroundColor(Color::Black());
    }

    Color32 At(int x, int y) const {
        // Row 0 is the bottom of the view. In a 16 x 16 scene pixel (5, 5) has its centre at world
        // (5.5 - 8, 5.5 - 8) = (-2.5, -2.5). Nothing checks the range: x and y must lie inside the
        // target.
        return target->PixelData()[static_cast<size_t>(y) * target->width() + x];
    }
};

std::shared_ptr<Mesh> QuadMesh(float x0, float y0, float x1, float y1) {
    auto mesh = Object::Create<Mesh>();
    // The vertices go in first because the two setters below are checked against them: a UV count
    // other than four or an index of 4 would be refused. The corners run round the quad, so the
    // two triangles share the diagonal between corners 2 and 0.
    mesh->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
    EXPECT_TRUE(mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 2, 3, 0}));
    return mesh;
}

MeshRenderer* AddQuad(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                      float z = 0) {
    GameObject* object = GameObject::Create(name);
    // The depth is put on the object and not into the mesh, so that several quads at different
    // depths can share one mesh.
    object->GetTransform()->SetPosition(Vector3(0, 0, z));
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

std::shared_ptr<Material> Flat(ShaderKind kind, Color colour) {
    auto material = Object::Create<Material>(Shader::Get(kind));
    material->SetColor(colour);
    return material;
}

} // namespace

TEST(Rasterizer, OuterEdgesBlendByCoverageAndTheSharedDiagonalLeavesNoSeam) {
    std::vector<Color32> pixels(8 * 4, Color32(0, 0, 0, 255));
    RenderSurface surface{pixels.data(), 8, 4, false};
    Canvas2D canvas(surface);
    // From x 2.5 to 5.5: columns 2 and 5 are half covered, 3 and 4 fully; rows 1 and 2 fully.
    canvas.FillRect(Rect(2.5f, 1, 3, 2), Color::White());
    canvas.Flush();
    auto at = [&](int x, int y) {
        return pixels[static_cast<size_t>(y) * 8 + x];
    };
    // Half coverage of white over black is 255 * 0.5 = 127.5, stored as 128. The rectangle's
    // diagonal passes through the fully covered columns, where a seam would show as less than 255.
    for (int y : {1, 2}) {
        EXPECT_EQ(at(1, y), Color32(0, 0, 0, 255));
        EXPECT_EQ(at(2, y), Color32(128, 128, 128, 255));
        EXPECT_EQ(at(3, y), Color32(255, 255, 255, 255));
        EXPECT_EQ(at(4, y), Color32(255, 255, 255, 255));
        EXPECT_EQ(at(5, y), Color32(128, 128, 128, 255));
        EXPECT_EQ(at(6, y), Color32(0, 0, 0, 255));
    }
    // The rectangle spans y 1 to 3, so rows 0 and 3 only touch its edges and must get no coverage
    // at all.
    EXPECT_EQ(at(3, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(at(3, 3), Color32(0, 0, 0, 255));
}

TEST(Rasterizer, DiagonalEdgeIsAntiAliasedAndMeshInteriorIsExact) {
    PixelScene scene(16, 16);
    // A half-transparent quad: any seam along the inner diagonal would show as a doubled blend.
    auto mesh = QuadMesh(-6, -6, 6, 6);
    AddQuad("quad", mesh, Flat(ShaderKind::UnlitTransparent, Color(1, 1, 1, 0.5f)));
    // A triangle whose long edge cuts pixels diagonally.
    auto triangle = Object::Create<Mesh>();
    // In pixels the corners are (0, 0), (16, 0) and (0, 16), so the long edge is the line x + y =
    // 16.
    triangle->SetVertices({{-8, -8, 1}, {8, -8, 1}, {-8, 8, 1}});
    triangle->SetTriangles({0, 1, 2});
    AddQuad("triangle", triangle, Flat(ShaderKind::UnlitColor, Color::Red()), 0);
    scene.camera->Render();
    // The opaque triangle (queue 2000) is drawn before the blended quad.
    // Well inside both: red, then white at 50%.
    EXPECT_EQ(scene.At(5, 5), Color32(255, 128, 128, 255));
    // Inside the quad but beyond the triangle's diagonal (x + y > 16 in pixels): black, then white 50%.
    EXPECT_EQ(scene.At(12, 12), Color32(128, 128, 128, 255));
    // Pixels the diagonal crosses through their centre are half red.
    EXPECT_EQ(scene.At(15, 0).r, 128);
    // The centre (0.5, 15.5) adds up to exactly 16, on the edge, so half of 255 remains. The quad
    // covers pixels 2 to 13 and adds no white here.
    EXPECT_EQ(scene.At(0, 15).r, 128);
    // Every pixel of the quad's inside is the same blend, the diagonal included.
    for (int i = 3; i < 13; ++i) {
        // The quad's inner diagonal is the line x = y, so every (i, i) lies on it; over black, a
        // pixel blended twice would read about 192 and not 128. Of the ten values only i = 8 is
        // left out: the triangle's edge passes through that pixel's corner (8, 8).
        if (i + i < 15) {
            EXPECT_EQ(scene.At(i, i), Color32(255, 128, 128, 255)) << i;
        } else if (i + i > 16) {
            EXPECT_EQ(scene.At(i, i), Color32(128, 128, 128, 255)) << i;
        }
    }
}

TEST(Rasterizer, TransparentObjectsDrawFarthestFirstWhateverTheirOrder) {
    // Both orders of creation must give the same pixel, so the result can come only from the
    // depths.
    for (bool nearFirst : {false, true}) {
        PixelScene scene(4, 4);
        auto mesh = QuadMesh(-2, -2, 2, 2);
        auto red = Flat(ShaderKind::UnlitTransparent, Color(1, 0, 0, 0.5f));
        auto blue = Flat(ShaderKind::UnlitTransparent, Color(0, 0, 1, 0.5f));
        if (nearFirst) {
            AddQuad("near", mesh, blue, -1);
            AddQuad("far", mesh, red, 1);
        } else {
            AddQuad("far", mesh, red, 1);
            AddQuad("near", mesh, blue, -1);
        }
        // Red leaves 128 over black; blue at 50% halves that to 64 and adds 128 of its own. Drawn
        // the other way round the pixel would be (128, 0, 64).
        scene.camera->Render();
        // Red over black, then blue over that.
        EXPECT_EQ(scene.At(1, 1), Color32(64, 0, 128, 255)) << nearFirst;
    }
}

TEST(Rasterizer, SortingOrderComesBeforeDepth) {
    PixelScene scene(4, 4);
    auto mesh = QuadMesh(-2, -2, 2, 2);
    MeshRenderer* far = AddQuad("far", mesh, Flat(ShaderKind::UnlitTransparent, Color::Red()), 1);
    AddQuad("near", mesh, Flat(ShaderKind::UnlitTransparent, Color::Blue()), -1);
    // Both colours are opaque, so whichever quad is drawn last is what shows. By depth alone that
    // would be the near, blue one; the higher order moves the far one after it.
    far->SetSortingOrder(1);
    scene.camera->Render();
    EXPECT_EQ(scene.At(2, 2), Color32(255, 0, 0, 255));
}

TEST(Rasterizer, PatternTextureRepeatsWithScaleAndOffset) {
    PixelScene scene(8, 8);
    // 2 x 2 checker: (0,0) and (1,1) white, the others black; point sampled.
    auto checker = Object::Create<Texture2D>(2, 2, TextureFormat::RGB24);
    // Point sampling keeps each texel's colour whole, so a pixel is clearly light or dark and the
    // threshold below can tell them apart.
    checker->SetFilterMode(FilterMode::Point);
    checker->SetPixel32(0, 0, Color32(255, 255, 255, 255));
    checker->SetPixel32(1, 1, Color32(255, 255, 255, 255));
    checker->SetPixel32(1, 0, Color32(0, 0, 0, 255));
    checker->SetPixel32(0, 1, Color32(0, 0, 0, 255));
    auto material = Object::Create<Material>(Shader::Find("Coloring/Pattern"));
    material->SetMainTexture(checker);
    material->SetMainTextureScale(Vector2(2, 2));
    AddQuad("area", QuadMesh(-4, -4, 4, 4), material);
    scene.camera->Render();
    // Scale 2 over 8 pixels: texels of 2 x 2 pixels, the 2 x 2 checker repeated twice each way.
    auto white = [&](int x, int y) {
        return scene.At(x, y).r > 200;
    };
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Pixel (2, 0) falls in texel (1, 0), where 1 and 0 differ: black. Pixel (2, 2) falls
            // in texel (1, 1): white.
            EXPECT_EQ(white(x, y), ((x / 2) % 2) == ((y / 2) % 2)) << x << "," << y;
        }
    }
    // An offset of one texel (half the texture) shifts the pattern by two pixels.
    material->SetMainTextureOffset(Vector2(0.5f, 0));
    scene.camera->Render();
    for (int x = 0; x < 8; ++x) {
        // Row 1 reads the checker's bottom row, white then black. Pixel 0 now starts at u = 0.5,
        // the black texel, and pixel 2 wraps round to the white one.
        EXPECT_EQ(white(x, 1), ((x / 2 + 1) % 2) == 0) << x;
    }
}

TEST(Rasterizer, BilinearSamplingBlendsNeighbouringTexels) {
    auto texture = Object::Create<Texture2D>(2, 1);
    texture->SetPixel32(0, 0, Color32(0, 0, 0, 255));
    texture->SetPixel32(1, 0, Color32(200, 100, 50, 255));
    texture->SetWrapMode(TextureWrapMode::Clamp);
    // With two texels across, the centres are at u = 0.25 and 0.75. Here u is midway, so each
    // channel is the mean: 200 becomes 100. At 0.25 the first texel comes out unmixed, and at 0
    // the clamp has nothing else to mix in.
    EXPECT_EQ(texture->Sample(0.5f, 0.5f), Color32(100, 50, 25, 255));
    EXPECT_EQ(texture->Sample(0.25f, 0.5f), Color32(0, 0, 0, 255));
    EXPECT_EQ(texture->Sample(0.0f, 0.5f), Color32(0, 0, 0, 255));
    texture->SetWrapMode(TextureWrapMode::Repeat);
    // At u = 0 the repeat wraps to the last texel: half way between the two.
    EXPECT_EQ(texture->Sample(0.0f, 0.5f), Color32(100, 50, 25, 255));
}

TEST(Camera, CullingMaskSkipsLayersAndViewportLimitsDrawing) {
    PixelScene scene(8, 4);
    auto mesh = QuadMesh(-4, -2, 4, 2);
    MeshRenderer* hidden = AddQuad("hidden", mesh, Flat(ShaderKind::UnlitColor, Color::Red()));
    hidden->GetGameObject()->SetLayer(3);
    AddQuad("shown", QuadMesh(-4, -2, 0, 2), Flat(ShaderKind::UnlitColor, Color::Green()));
    // Clears bit 3 and leaves every other layer's bit set. The hidden quad covers the whole view,
    // so the black pixel at x = 6 below shows that it was skipped.
    scene.camera->SetCullingMask(~(1 << 3));
    scene.camera->Render();
    EXPECT_EQ(scene.At(1, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(scene.At(6, 1), Color32(0, 0, 0, 255));

    // The right half only: the left keeps what is there, the right is cleared and drawn with the view
    // squeezed into it (the camera still sees 8 x 4 units, with aspect 4 / 4 now 1: 4 x 4 units).
    Rasterizer::Fill(RenderSurface::Of(*scene.target), {0, 0, 8, 4}, Color32(9, 9, 9, 255));
    // -1 has every bit set, so layer 3 is drawn again and the red quad appears.
    scene.camera->SetCullingMask(-1);
    // Half of 8 pixels: the view goes into columns 4 to 7. Its height is still 4 units, and with
    // as many pixels across as up it is 4 units wide, one unit a pixel.
    scene.camera->SetRect(Rect(0.5f, 0, 0.5f, 1));
    scene.camera->Render();
    EXPECT_EQ(scene.At(0, 0), Color32(9, 9, 9, 255));
    EXPECT_EQ(scene.At(3, 3), Color32(9, 9, 9, 255));
    // Seen x from -2 to 2 in pixels 4..7: green for x < 0, red beyond.
    EXPECT_EQ(scene.At(4, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(scene.At(7, 1), Color32(255, 0, 0, 255));
}

TEST(Camera, InactiveOrDisabledRenderersAndOutOfRangeDepthAreNotDrawn) {
    PixelScene scene(4, 4);
    auto mesh = QuadMesh(-2, -2, 2, 2);
    MeshRenderer* disabled = AddQuad("disabled", mesh, Flat(ShaderKind::UnlitColor, Color::Red()));
    disabled->SetEnabled(false);
    MeshRenderer* inactive = AddQuad("inactive", mesh, Flat(ShaderKind::UnlitColor, Color::Red()));
    inactive->GetGameObject()->SetActive(false);
    // The camera is at z = -10 and looks towards positive z, so z = -20 is behind it. All three
    // quads would fill the view with red, so one drawn by mistake turns the pixel checked below
    // red.
    AddQuad("behind", mesh, Flat(ShaderKind::UnlitColor, Color::Red()), -20);
    scene.camera->Render();
    EXPECT_EQ(scene.At(2, 2), Color32(0, 0, 0, 255));
}

TEST(Camera, ScreenWorldAndViewportConversions) {
    engine::testing::EngineHarness harness;
    // The camera has no target texture, so its conversions use the screen's size, which is set for
    // the whole program and reset at the end.
    Screen::SetSize(100, 200);
    GameObject* object = GameObject::Create("camera");
    object->GetTransform()->SetPosition(Vector3(1, 2, -10));
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(5); // 10 units tall over 200 px; aspect 0.5, so 5 units wide
    struct Case {
        Vector3 world;
        Vector3 screen;
        Vector3 viewport;
    };
    // The view is centred on (1, 2) and covers x -1.5 to 3.5 and y -3 to 7; the third number is
    // the distance ahead of the camera. For the last case (2 + 1.5) / 5 = 0.7 gives pixel 70, (2.5
    // + 3) / 10 = 0.55 gives pixel 110, and -9 is 1 unit ahead of -10.
    const Case cases[] = {
        {{1, 2, 0}, {50, 100, 10}, {0.5f, 0.5f, 10}},
        {{-1.5f, -3, 0}, {0, 0, 10}, {0, 0, 10}},
        {{3.5f, 7, 5}, {100, 200, 15}, {1, 1, 15}},
        {{2, 2.5f, -9}, {70, 110, 1}, {0.7f, 0.55f, 1}},
    };
    // Each case is tried in both directions, so a forward conversion and its inverse cannot be
    // wrong in the same way and still pass.
    for (const Case& c : cases) {
        EXPECT_TRUE(Vector3::Distance(camera->WorldToScreenPoint(c.world), c.screen) < 1e-3f);
        EXPECT_TRUE(Vector3::Distance(camera->ScreenToWorldPoint(c.screen), c.world) < 1e-3f);
        EXPECT_TRUE(Vector3::Distance(camera->WorldToViewportPoint(c.world), c.viewport) < 1e-4f);
        EXPECT_TRUE(Vector3::Distance(camera->ViewportToWorldPoint(c.viewport), c.world) < 1e-3f);
    }
    // A viewport of the upper right quarter: screen points are still pixels of the whole screen.
    camera->SetRect(Rect(0.5f, 0.5f, 0.5f, 0.5f));
    // The camera's part of the screen is x 50 to 100 and y 100 to 200, and the world point at the
    // view's centre lands in its middle, (75, 150).
    EXPECT_TRUE(Vector3::Distance(camera->WorldToScreenPoint(Vector3(1, 2, 0)), Vector3(75, 150, 10)) <
                1e-3f);
    // Viewport coordinates count from the camera's own rectangle, so the middle of that quarter is
    // (0.5, 0.5), while a depth of 0 stays 0.
    EXPECT_TRUE(Vector3::Distance(camera->ScreenToViewportPoint(Vector3(75, 150, 0)),
                                  Vector3(0.5f, 0.5f, 0)) < 1e-4f);
    // Rotated half a turn about z: screen right is world left.
    camera->SetRect(Rect(0, 0, 1, 1));
    object->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 180));
    // Pixel x = 100 is the right edge, 2.5 units from the centre. Turned round, that is 1 - 2.5 =
    // -1.5 in the world; y = 100 is mid-height and stays at 2.
    EXPECT_TRUE(Vector3::Distance(camera->ScreenToWorldPoint(Vector3(100, 100, 10)), Vector3(-1.5f, 2, 0)) <
                1e-3f);
    Screen::ResetToDefaults();
}

TEST(Camera, RenderTextureAndFramebufferReadBack) {
    engine::testing::EngineHarness harness;
    Screen::SetSize(8, 8);
    // With this in place, running a frame draws the cameras into the main framebuffer, without a
    // call to Render.
    RenderSystem::Install();
    GameObject* object = GameObject::Create("camera");
    object->GetTransform()->SetPosition(Vector3(0, 0, -10));
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(4);
    camera->SetBackgroundColor(Color::Black());
    // The upper half of the view is red.
    AddQuad("top", QuadMesh(-4, 0, 4, 4), Flat(ShaderKind::UnlitColor, Color::Red()));
    harness.RunFrames(1);
    const Framebuffer& screen = Framebuffer::Main();
    ASSERT_EQ(screen.Width(), 8);
    // The quad covers y 0 to 4 of a view from -4 to 4, which is the framebuffer's rows 0 to 3.
    EXPECT_EQ(screen.GetPixel(3, 0), Color32(255, 0, 0, 255)); // framebuffer row 0 is the top
    EXPECT_EQ(screen.GetPixel(3, 7), Color32(0, 0, 0, 255));
    EXPECT_GE(screen.FrameNumber(), 1u);

    auto readBack = Object::Create<Texture2D>(8, 8, TextureFormat::RGB24);
    // No render texture is active yet, so the screen is read. The rows are turned over on the way:
    // framebuffer row 0 becomes texture row 7.
    readBack->ReadPixels(Rect(0, 0, 8, 8), 0, 0); // from the framebuffer: texture row 0 is the bottom
    EXPECT_EQ(readBack->GetPixel32(3, 7), Color32(255, 0, 0, 255));
    EXPECT_EQ(readBack->GetPixel32(3, 0), Color32(0, 0, 0, 255));

    auto target = RenderTexture::GetTemporary(8, 8);
    camera->SetTargetTexture(target);
    camera->SetBackgroundColor(Color::Blue());
    camera->Render();
    // From here ReadPixels reads this target and not the screen. The blue background set above
    // tells the two apart, as the screen's lower half was black.
    RenderTexture::SetActive(target.get());
    auto window = Object::Create<Texture2D>(4, 4);
    window->ReadPixels(Rect(2, 2, 4, 4), 0, 0); // rows 2..5 of the target: bottom two blue, top two red
    // The active target is set by plain pointer, so it is cleared before the texture is given
    // back.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(window->GetPixel32(1, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(window->GetPixel32(1, 3), Color32(255, 0, 0, 255));
    RenderTexture::ReleaseTemporary(target);
    // The shared pointer still holds the object after its release, so it can be asked about its
    // state.
    EXPECT_FALSE(target->IsCreated());
    Screen::ResetToDefaults();
}

TEST(Camera, SpriteRendererDrawsTintedAndFlipped) {
    PixelScene scene(4, 2);
    auto texture = Object::Create<Texture2D>(4, 2);
    texture->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel32(x, y, x < 2 ? Color32(255, 255, 255, 255) : Color32(0, 0, 255, 255));
        }
    }
    GameObject* object = GameObject::Create("sprite");
    SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
    // At 1 pixel a unit and with its pivot in the middle, the sprite is 4 x 2 units about the
    // origin and fills the scene exactly, one texel a pixel.
    sprite->SetSprite(Sprite::Create(texture, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 1.0f));
    sprite->SetColor(Color(1, 0, 0, 1));
    scene.camera->Render();
    EXPECT_EQ(scene.At(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(scene.At(3, 1), Color32(0, 0, 0, 255)); // blue times red tint
    // The texture's last column, blue, now falls on pixel 0. The tint goes back to white so that
    // the texels' own colours show.
    sprite->SetFlipX(true);
    sprite->SetColor(Color::White());
    scene.camera->Render();
    EXPECT_EQ(scene.At(0, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(scene.At(3, 0), Color32(255, 255, 255, 255));
}

TEST(Material, CloneShaderSwapAndRendererCopies) {
    engine::testing::EngineHarness harness;
    auto shared = Object::Create<Material>(Shader::Find("Coloring/Pattern"));
    shared->SetColor(Color::Red());
    shared->SetFloat("_Opacity", 0.25f);
    shared->SetMainTextureScale(Vector2(2.25f, 2.25f));
    // A property nobody set reads as 0, but _Opacity has a default of 1, so a new material is not
    // transparent by accident.
    EXPECT_EQ(shared->GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(Object::Create<Material>(Shader::Find("Unlit/Color"))->GetFloat("_Opacity"), 1.0f);
    EXPECT_EQ(Object::Create<Material>(Shader::Find("Unlit/Color"))->color(), Color::White());

    // The copy takes over the values and the same shader object, and is independent from then on:
    // colouring it blue leaves the source red.
    auto copy = Object::Create<Material>(*shared);
    copy->SetColor(Color::Blue());
    EXPECT_EQ(shared->color(), Color::Red());
    EXPECT_EQ(copy->GetFloat("_Opacity"), 0.25f);
    EXPECT_EQ(copy->shader(), shared->shader());

    copy->SetShader(Shader::Find("Coloring/Numbers"));
    // A null shader is ignored, so the kind stays the one set just before. The texture scale set
    // under the first shader also outlives the swap.
    copy->SetShader(nullptr);
    EXPECT_EQ(copy->shader()->kind(), ShaderKind::NumbersView);
    EXPECT_EQ(copy->mainTextureScale(), Vector2(2.25f, 2.25f));
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);

    GameObject* object = GameObject::Create("area");
    object->AddComponent<MeshFilter>();
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    // The first call makes the renderer its own copy of the shared material and later calls return
    // that same copy. Code that colours one renderer relies on this, as the shared material must
    // stay red.
    std::shared_ptr<Material> own = renderer->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer->material(), own); // copied once only
    own->SetColor(Color::Green());
    EXPECT_EQ(shared->color(), Color::Red());
    // A material given this way is used as it is, not copied: the next call returns this very
    // object.
    renderer->SetMaterial(shared);
    EXPECT_EQ(renderer->material(), shared);

    // A destroyed texture reads as none.
    auto texture = Object::Create<Texture2D>(2, 2);
    shared->SetMainTexture(texture);
    EXPECT_EQ(shared->mainTexture(), texture);
    // The local shared pointer still keeps the texture's memory, so the material cannot rely on
    // the pointer being empty; it has to notice that the object was destroyed.
    Object::DestroyImmediate(texture.get());
    EXPECT_EQ(shared->mainTexture(), nullptr);
}

TEST(Mesh, RefusesBadIndicesAndFindsOuterEdges) {
    engine::testing::EngineHarness harness;
    auto mesh = QuadMesh(0, 0, 2, 1);
    EXPECT_TRUE(Vector3::Distance(mesh->bounds().center, Vector3(1, 0.5f, 0)) < 1e-6f);
    // Refused in turn: an index one past the four vertices, a count that is not a multiple of
    // three, a negative index, and one UV for four vertices.
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 4}));
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));
    EXPECT_FALSE(mesh->SetTriangles({0, -1, 2}));
    EXPECT_FALSE(mesh->SetUVs({{0, 0}}));
    // A refused call leaves the mesh as it was, so the quad's six indices are still there. In the
    // masks below, bit i stands for the edge from corner i to the next.
    EXPECT_EQ(mesh->triangles().size(), 6u);
    // Triangle 0 (0,1,2): edges 0-1 and 1-2 outer, 2-0 shared. Triangle 1 (2,3,0): 2-3, 3-0 outer.
    EXPECT_EQ(mesh->OuterEdges(), (std::vector<uint8_t>{0b011, 0b011}));
    // The old triangles use indices up to 3, which two vertices cannot satisfy, so they are
    // dropped along with the old vertices.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh->triangles().empty());
}

TEST(RenderSystem, CamerasDrawInDepthOrderEachFrameAndDisabledOnesAreSkipped) {
    engine::testing::EngineHarness harness;
    Screen::SetSize(4, 4);
    RenderSystem::Install();
    RenderSystem::Install(); // once only
    auto makeCamera = [](const char* name, float depth, Color background) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(Vector3(0, 0, -10));
        Camera* camera = object->AddComponent<Camera>();
        camera->SetDepth(depth);
        camera->SetBackgroundColor(background);
        return camera;
    };
    // Created first but with the greater depth, so drawing in order of creation would let the
    // other camera paint over it. Drawn last, it leaves green in the left half and red in the
    // right.
    Camera* top = makeCamera("top", 5, Color::Green());
    top->SetRect(Rect(0, 0, 0.5f, 1));
    Camera* bottom = makeCamera("bottom", -1, Color::Red());
    harness.RunFrames(1);
    const Framebuffer& screen = Framebuffer::Main();
    EXPECT_EQ(screen.GetPixel(0, 0), Color32(0, 255, 0, 255));
    EXPECT_EQ(screen.GetPixel(3, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(Camera::main(), top);
    Camera::SetMain(bottom);
    EXPECT_EQ(Camera::main(), bottom);

    // Frames go on being counted by one with the second camera alone, which now fills the left
    // half as well. The disabled camera is also gone from the list of cameras.
    top->SetEnabled(false);
    const uint64_t frames = screen.FrameNumber();
    harness.RunFrames(1);
    EXPECT_EQ(screen.FrameNumber(), frames + 1);
    EXPECT_EQ(screen.GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    Object::DestroyImmediate(bottom->GetGameObject());
    EXPECT_TRUE(Camera::allCameras().empty());
    // The other camera still exists but is disabled, so it does not step in as the main one.
    EXPECT_EQ(Camera::main(), nullptr);
    harness.RunFrames(1); // nothing to draw, nothing touched
    Screen::ResetToDefaults();
}

TEST(Rasterizer, TrianglesSpanningManyTilesCoverEveryPixelOnce) {
    // 300 x 200 pixels: 5 x 4 tiles. A half-transparent mesh of many triangles (a 7 x 5 grid of quads)
    // covering pixels 10..290 x 10..190: any pixel drawn twice or missed at a tile or triangle border
    // shows as a different value. Off the z = 0 plane, so it is drawn as its triangles, not from a
    // coverage field.
    PixelScene scene(300, 200);
    auto mesh = Object::Create<Mesh>();
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const int columns = 7, rows = 5;
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= columns; ++x) {
            // Quads of 40 x 36 pixels: x = 0 lies at 150 - 140 = 10 and x = 7 at 290. The
            // multiplication comes first and in floats, so no integer division cuts the steps
            // short.
            vertices.push_back({-140 + 280.0f * x / columns, -90 + 180.0f * y / rows, 1});
        }
    }
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // A row holds columns + 1 = 8 vertices. For x = 1, y = 1 the lower left corner is 9,
            // and the triangles are 9, 10, 18 and 18, 17, 9, sharing the diagonal from 9 to 18.
            const int a = y * (columns + 1) + x;
            triangles.insert(triangles.end(),
                             {a, a + 1, a + columns + 2, a + columns + 2, a + columns + 1, a});
        }
    }
    mesh->SetVertices(vertices);
    ASSERT_TRUE(mesh->SetTriangles(triangles));
    AddQuad("grid", mesh, Flat(ShaderKind::UnlitTransparent, Color(1, 1, 1, 0.5f)));
    scene.camera->Render();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            const bool inside = x >= 10 && x < 290 && y >= 10 && y < 190;
            // One blend gives 128; a pixel blended twice would be about 192 and a missed one 0.
            ASSERT_EQ(scene.At(x, y), inside ? Color32(128, 128, 128, 255) : Color32(0, 0, 0, 255))
                << x << "," << y;
        }
    }
}

TEST(Rasterizer, TheImageDoesNotDependOnTheWorkerCount) {
    // Overlapping translucent and textured triangles across many tiles, drawn on 1 and on 8 threads.
    auto texture = Object::Create<Texture2D>(4, 4);
    for (int i = 0; i < 16; ++i) {
        texture->SetPixel32(i % 4, i / 4,
                            Color32(uint8_t(i * 16), uint8_t(255 - i * 16), 90, uint8_t(120 + i * 8)));
    }
    auto draw = [&](RenderWorkers& workers) {
        std::vector<Color32> pixels(300 * 200, Color32(10, 20, 30, 255));
        Rasterizer raster;
        raster.Begin(RenderSurface{pixels.data(), 300, 200, false});
        RasterBrush textured;
        textured.shader = ShaderKind::UnlitTransparent;
        textured.texture = texture.get();
        const int brushes[2] = {
            raster.AddBrush(textured),
            raster.AddBrush(RasterBrush{ShaderKind::NumbersView, nullptr, Color(1, 0.5f, 0.2f, 0.6f)})};
        // The multipliers scatter the triangles without a random generator, so both runs queue the
        // same ones. Sizes go from 5 to 60.8 pixels, and i % 8 goes through every combination of
        // outer edges. Translucent overlaps depend on the drawing order, so threads that did not
        // keep the queue's order would change the image.
        for (int i = 0; i < 400; ++i) {
            const float x = float((i * 37) % 290), y = float((i * 53) % 190);
            const float s = 5.0f + float(i % 7) * 9.3f;
            raster.AddTriangle(brushes[i % 2], {x, y, 0, 0}, {x + s, y + 0.3f * s, 3, 0},
                               {x + 0.2f * s, y + s, 0, 3}, uint8_t(i % 8));
        }
        raster.Flush(workers);
        return pixels;
    };
    // The count is of threads besides the calling one: 0 gives one thread and 7 gives eight.
    RenderWorkers one(0);
    RenderWorkers eight(7);
    const auto serial = draw(one);
    EXPECT_EQ(serial, draw(eight));
    // Two blank images would also be equal, so something must have been drawn.
    EXPECT_NE(serial, std::vector<Color32>(300 * 200, Color32(10, 20, 30, 255)));
}

TEST(Rasterizer, ThinTrianglesKeepEveryPixelTheirEdgesReach) {
    // Slivers (a glyph's strokes) steep, shallow and leaning back, with anti-aliased and inner edges. A
    // row's pixels are only visited between the edges: every pixel whose centre lies inside must still be
    // drawn, and an untextured triangle's one colour must come out as a white texture shaded alike gives.
    auto white = Object::Create<Texture2D>(1, 1);
    white->SetPixel32(0, 0, Color32(255, 255, 255, 255));
    white->SetFilterMode(FilterMode::Point);
    // Corners are x, y pairs. In `outer`, bit i marks the edge from corner i to the next as
    // anti-aliased: 0b010 marks the second edge alone, and 0 none.
    struct Case {
        const char* name;
        float corners[6];
        uint8_t outer;
    };
    const Case cases[] = {
        {"steep", {20.3f, 2.0f, 21.9f, 3.0f, 95.2f, 150.7f}, Rasterizer::AllEdges},
        {"shallow", {3.0f, 40.2f, 190.0f, 45.9f, 190.0f, 44.1f}, Rasterizer::AllEdges},
        {"leaning back", {180.0f, 5.0f, 181.2f, 5.0f, 12.5f, 140.0f}, 0b010},
        {"inner edges only", {60.0f, 10.0f, 63.0f, 10.0f, 140.0f, 155.0f}, 0},
    };
    const Color32 background(10, 20, 30, 255);
    for (const Case& c : cases) {
        auto draw = [&](const Texture* texture) {
            std::vector<Color32> pixels(200 * 160, background);
            Rasterizer raster;
            raster.Begin(RenderSurface{pixels.data(), 200, 160, false});
            const int brush = raster.AddBrush(
                RasterBrush{ShaderKind::UnlitTransparent, texture, Color(0.9f, 0.6f, 0.3f, 0.8f)});
            const float* p = c.corners;
            // Every corner has the same texture coordinate, the middle of the single white texel,
            // so sampling gives pure white and the tint alone decides the colour.
            raster.AddTriangle(brush, {p[0], p[1], 0.5f, 0.5f}, {p[2], p[3], 0.5f, 0.5f},
                               {p[4], p[5], 0.5f, 0.5f}, c.outer);
            RenderWorkers workers(0);
            raster.Flush(workers);
            return pixels;
        };
        const auto plain = draw(nullptr);
        EXPECT_EQ(plain, draw(white.get())) << c.name;
        const float* p = c.corners;
        // The cross product of edge i with the point: its sign tells the side, and its size is the
        // distance times the edge's length. The remainder by 6 leads the third edge back to the
        // first corner.
        auto side = [&](int i, float x, float y) {
            const float ax = p[i * 2], ay = p[i * 2 + 1], bx = p[(i * 2 + 2) % 6], by = p[(i * 2 + 3) % 6];
            return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        };
        // The third corner's side of the first edge gives the winding, so that inside is positive
        // for either one. The shallow case gives 187 * 3.9 - 5.7 * 187 = -336.6 and is the one
        // that needs the sign turned.
        const float orientation = side(0, p[4], p[5]) > 0 ? 1.0f : -1.0f;
        int inside = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 200; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                // Clear of every edge by a little, so the fill rule does not decide.
                if (side(0, cx, cy) * orientation > 0.05f && side(1, cx, cy) * orientation > 0.05f &&
                    side(2, cx, cy) * orientation > 0.05f) {
                    ++inside;
                    // Only a change from the background is asked for: a sliver can cover part of a
                    // pixel whose centre it holds, so the exact blend varies.
                    ASSERT_NE(plain[static_cast<size_t>(y) * 200 + x], background)
                        << c.name << " " << x << "," << y;
                }
            }
        }
        // Makes sure that the loop had pixels to check and did not pass because none counted as
        // inside.
        EXPECT_GT(inside, 40) << c.name;
    }
}

TEST(Camera, WhatItKeptBetweenFramesFollowsEveryChange) {
    // Each step changes one thing a camera keeps from frame to frame (world boxes, the drawing order,
    // a renderer's mesh filter) after a frame was drawn, and must show in the next one.
    PixelScene scene(8, 8);
    auto mesh = QuadMesh(-2, -2, 2, 2);
    GameObject* parent = GameObject::Create("parent");
    MeshRenderer* red = AddQuad("red", mesh, Flat(ShaderKind::UnlitColor, Color::Red()));
    MeshRenderer* blue = AddQuad("blue", mesh, Flat(ShaderKind::UnlitColor, Color::Blue()));
    // As a child, red moves with its parent without its own transform being set, so the box kept
    // for it must follow a change made higher up.
    red->GetTransform()->SetParent(parent->GetTransform());
    const Color32 black(0, 0, 0, 255), redPixel(255, 0, 0, 255), bluePixel(0, 0, 255, 255);
    struct Step {
        const char* change;
        std::function<void()> apply;
        Color32 centre;
    };
    // The steps build on one another and must run in this order: red keeps its order of 1 through
    // the later steps, which is why blue needs 2 to cover it. Once an object is removed, no later
    // step may use its pointer.
    const Step steps[] = {
        {"first frame: the later renderer on top", [] {}, bluePixel},
        {"red sorted above", [&] { red->SetSortingOrder(1); }, redPixel},
        {"red's parent moved out of view",
         [&] {
             // The view covers x -4 to 4, and this puts the quad at 38 to 42.
             parent->GetTransform()->SetPosition({40, 0, 0});
         },
         bluePixel},
        {"and back",
         [&] {
             parent->GetTransform()->SetPosition({0, 0, 0});
         },
         redPixel},
        {"red disabled", [&] { red->SetEnabled(false); }, bluePixel},
        {"red enabled again", [&] { red->SetEnabled(true); }, redPixel},
        {"red's mesh filter removed", [&] { Object::DestroyImmediate(red->GetComponent<MeshFilter>()); },
         bluePixel},
        {"a new mesh filter added",
         [&] { red->GetGameObject()->AddComponent<MeshFilter>()->SetSharedMesh(mesh); }, redPixel},
        {"blue's sorting order raised above red", [&] { blue->SetSortingOrder(2); }, bluePixel},
        {"blue removed", [&] { Object::DestroyImmediate(blue->GetGameObject()); }, redPixel},
        {"red removed", [&] { Object::DestroyImmediate(red->GetGameObject()); }, black},
    };
    for (const Step& step : steps) {
        step.apply();
        scene.camera->Render();
        // Pixel (4, 4) covers world 0 to 1 each way, inside both quads, so it shows whichever is
        // drawn last.
        EXPECT_EQ(scene.At(4, 4), step.centre) << step.change;
    }
}

TEST(Rasterizer, ALongQueueMatchesTheLastFlushOnlyWhenEveryItemIsTheSame) {
    // Many items, differing only at the end.
    std::vector<Color32> pixels(256 * 256, Color32(0, 0, 0, 255));
    const RenderSurface surface{pixels.data(), 256, 256, false};
    Rasterizer raster;
    auto queue = [&](float lastX) {
        raster.Begin(surface);
        const int brush = raster.AddBrush(RasterBrush{ShaderKind::UnlitColor, nullptr, Color::White()});
        for (int i = 0; i < 30000; ++i) {
            // The last item alone takes the given x; all the others are the same in each queue. A
            // comparison that stopped early or sampled the items would miss the change.
            const float x = i == 29999 ? lastX : float(i % 250);
            const float y = float((i / 250) % 250);
            raster.AddTriangle(brush, {x, y}, {x + 3, y}, {x, y + 3});
        }
    };
    RenderWorkers workers(7);
    queue(10);
    raster.Flush(workers);
    queue(10);
    EXPECT_TRUE(raster.MatchesLastFlush());
    // The queue before this one was neither flushed nor discarded, and Begin simply starts again.
    // The comparison is still with the flushed one, whose last triangle was at x = 10.
    queue(11);
    EXPECT_FALSE(raster.MatchesLastFlush());
    raster.Discard();
}
