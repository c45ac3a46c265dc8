// Frames in which nothing changed draw nothing; each kind of change draws the frame again.
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A small scene is run frame by frame through the harness, and the framebuffer's frame number
// tells whether a frame was really drawn. Tests first draw once, then check that idle frames add
// nothing, then make a change and expect one new frame. A mark written straight into the
// framebuffer shows whether the pixels were left alone or painted over. CountingRenderer looks one
// step earlier, at whether the camera queued a renderer at all, and can be told not to note its
// changes.
constexpr int Size = 16;

// A camera over a textured sprite and a coloured quad mesh, drawn by the render system.
struct FrameScene {
    // Declared first so that it exists before the constructor body creates objects and is
    // destroyed last, after the texture reference is released. The raw pointers below don't own
    // what they point to.
    engine::testing::EngineHarness harness;
    Camera* camera = nullptr;
    SpriteRenderer* sprite = nullptr;
    MeshRenderer* quad = nullptr;
    std::shared_ptr<Texture2D> texture;

    FrameScene() {
        // Size * Size pixels are copied out of the framebuffer later, so the screen has to be at
        // least that large.
        Screen::SetSize(Size, Size);
        RenderSystem::Install();
        GameObject* eye = GameObject::Create("camera");
        eye->GetTransform()->SetPosition(Vector3(0, 0, -10));
        camera = eye->AddComponent<Camera>();
        // Half the view height, so 16 world units fall on 16 pixels: one unit is one pixel, and
        // the world origin is at screen (8, 8).
        camera->SetOrthographicSize(Size / 2.0f);
        camera->SetBackgroundColor(Color::Black());
        texture = Object::Create<Texture2D>(4, 4);
        for (int i = 0; i < 16; ++i) {
            texture->SetPixel32(i % 4, i / 4, Color32(uint8_t(i * 15), 90, 200, 255));
        }
        texture->SetFilterMode(FilterMode::Point);
        sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 0.5f));
        auto mesh = Object::Create<Mesh>();
        mesh->SetVertices({{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        GameObject* object = GameObject::Create("quad");
        // The quad covers 1 to 7 in world x and y, which is screen 9 to 15, so it lies wholly in
        // view. At z = -1 it is nearer to the camera than z = 0.
        object->GetTransform()->SetPosition(Vector3(4, 4, -1));
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        quad = object->AddComponent<MeshRenderer>();
        auto material = Object::Create<Material>(Shader::Get(ShaderKind::UnlitColor));
        material->SetColor(Color::Red());
        quad->SetSharedMaterial(material);
    }
    // The screen size outlives the scene, and one case changes it; without the reset it would
    // carry over into the next test.
    ~FrameScene() { Screen::ResetToDefaults(); }

    // Frames counted by the framebuffer over one more frame.
    uint64_t FramesDrawnByOneFrame() {
        // The result is a difference, so frames drawn by earlier scenes don't matter. It is 0 when
        // the render system skipped the frame.
        const uint64_t before = Framebuffer::Main().FrameNumber();
        harness.RunFrames(1);
        return Framebuffer::Main().FrameNumber() - before;
    }
};

} // namespace

TEST(FrameChanges, AnUnchangedFrameDrawsNothingAndEveryChangeDrawsAgain) {
    // One kind of change: a name for failure messages, and the edit to make once the scene has
    // settled.
    struct Case {
        const char* change;
        std::function<void(FrameScene&)> apply;
    };
    const Case cases[] = {
        {"camera moved",
         [](FrameScene& s) {
             s.camera->GetTransform()->SetPosition(Vector3(0.5f, 0, -10));
         }},
        {"camera zoomed",
         [](FrameScene& s) {
             // A half height of 16 / 3 makes one unit 1.5 pixels instead of 1.
             s.camera->SetOrthographicSize(Size / 3.0f);
         }},
        {"object moved",
         [](FrameScene& s) {
             s.quad->GetTransform()->SetPosition(Vector3(3, 4, -1));
         }},
        {"material colour",
         [](FrameScene& s) {
             s.quad->sharedMaterial()->SetColor(Color::Green());
         }},
        {"texture pixel",
         [](FrameScene& s) {
             s.texture->SetPixel32(1, 1, Color32(255, 255, 255, 255));
         }},
        {"sprite tint",
         [](FrameScene& s) {
             s.sprite->SetColor(Color(1, 1, 1, 0.5f));
         }},
        {"renderer disabled",
         [](FrameScene& s) {
             s.quad->SetEnabled(false);
         }},
        {"object deactivated",
         [](FrameScene& s) {
             s.quad->GetGameObject()->SetActive(false);
         }},
        {"object on a layer the camera does not draw",
         [](FrameScene& s) {
             // The mask is a change of its own. The two frames after it use up whatever it causes,
             // so the frame counted by the loop answers only to the move to layer 5.
             s.camera->SetCullingMask(~(1 << 5));
             s.FramesDrawnByOneFrame();
             s.FramesDrawnByOneFrame();
             s.quad->GetGameObject()->SetLayer(5);
         }},
        {"mesh vertices",
         [](FrameScene& s) {
             // Edits the mesh the filter already holds, so the reference stays the same and only
             // the contents differ. The next case does the opposite and swaps the reference.
             s.quad->GetComponent<MeshFilter>()->sharedMesh()->SetVertices(
                 {{-2, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 2, 0}});
         }},
        {"another mesh",
         [](FrameScene& s) {
             auto mesh = Object::Create<Mesh>();
             mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
             mesh->SetTriangles({0, 1, 2});
             s.quad->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
         }},
        {"material destroyed",
         [](FrameScene& s) {
             // The renderer is not given another material; the one it refers to is destroyed under
             // it.
             Object::DestroyImmediate(s.quad->sharedMaterial().get());
         }},
        {"screen resized",
         [](FrameScene&) {
             // Grows the screen to 18 x 16 = 288 pixels. A smaller size would make the loop's copy
             // of Size * Size = 256 pixels run past the end of the buffer.
             Screen::SetSize(Size + 2, Size);
         }},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no change is still in effect when the next one is
        // tested.
        FrameScene scene;
        ASSERT_EQ(scene.FramesDrawnByOneFrame(), 1u) << c.change;
        ASSERT_TRUE(RenderSystem::DrewLastFrame());
        // Nothing changed: nothing drawn, and the image stays as it was (a mark on it survives).
        Framebuffer::Main().Pixels()[0] = Color32(1, 2, 3, 255);
        EXPECT_EQ(scene.FramesDrawnByOneFrame(), 0u) << c.change;
        EXPECT_FALSE(RenderSystem::DrewLastFrame());
        EXPECT_EQ(Framebuffer::Main().Pixels()[0], Color32(1, 2, 3, 255)) << c.change;
        const std::vector<Color32> before(Framebuffer::Main().Pixels(),
                                          Framebuffer::Main().Pixels() + Size * Size);
        c.apply(scene);
        EXPECT_EQ(scene.FramesDrawnByOneFrame(), 1u) << c.change;
        const std::vector<Color32> after(Framebuffer::Main().Pixels(),
                                         Framebuffer::Main().Pixels() + Size * Size);
        EXPECT_NE(before, after) << c.change;
        // One change must cost one frame; a change that stayed pending would draw here again.
        EXPECT_EQ(scene.FramesDrawnByOneFrame(), 0u) << c.change << ", the frame after";
    }
}

namespace {

// Fills its box with a colour it holds; counts how often a camera queued it.
class CountingRenderer : public Renderer {
public:
    // The same 4 x 4 box that Draw fills; the two must be kept in step.
    bool LocalBounds(Bounds& bounds) const override {
        bounds.SetMinMax(Vector3(-2, -2, 0), Vector3(2, 2, 0));
        return true;
    }
    void Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const override {
        ++queued;
        const Matrix4x4 toTarget = toPixels * GetTransform()->localToWorldMatrix();
        // Two opposite corners are enough as long as the transforms only move and scale with
        // positive factors. With the object at (-6, -6) the box spans -8 to -4 in the world, which
        // is pixels 0 to 4; a rotated object would need all its corners.
        const Vector3 lo = toTarget.MultiplyPoint3x4(Vector3(-2, -2, 0));
        const Vector3 hi = toTarget.MultiplyPoint3x4(Vector3(2, 2, 0));
        raster.AddFill(PixelRect{int(lo.x), int(lo.y), int(hi.x), int(hi.y)}.Intersect(clip), colour);
    }
    // A plain field: writing to it notifies nobody, which the test of unnoted changes relies on.
    Color32 colour{0, 0, 255, 255};
    // Mutable because Draw is const and still has to count its calls.
    mutable int queued = 0;
    bool notes = true;

protected:
    bool NotesChanges() const override { return notes; }
};

} // namespace

TEST(FrameChanges, AnIdleFrameQueuesNoRendererAndAChangeAfterManyIdleFramesIsDrawn) {
    FrameScene scene;
    GameObject* object = GameObject::Create("counting");
    object->GetTransform()->SetPosition(Vector3(-6, -6, 0));
    auto* counting = object->AddComponent<CountingRenderer>();
    counting->SetSharedMaterial(Object::Create<Material>(Shader::Get(ShaderKind::UnlitColor)));
    ASSERT_EQ(scene.FramesDrawnByOneFrame(), 1u);
    // The count after the one drawn frame, the base line for the idle frames.
    const int queued = counting->queued;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(scene.FramesDrawnByOneFrame(), 0u);
    }
    // The first idle frame may compare once; from then on no renderer is queued.
    EXPECT_LE(counting->queued, queued + 1);
    const int settled = counting->queued;
    scene.FramesDrawnByOneFrame();
    // Stricter than the frame number: an idle frame could queue everything, compare and then draw
    // nothing, and only this count would show it.
    EXPECT_EQ(counting->queued, settled);

    scene.quad->sharedMaterial()->SetColor(Color::Green());
    EXPECT_EQ(scene.FramesDrawnByOneFrame(), 1u);
    // The change was made to the quad, yet this renderer is queued again too: a redraw collects
    // the whole scene, not just the object that changed.
    EXPECT_GT(counting->queued, settled);
    // The middle of the quad, screen (12, 12). Row takes the screen's y, so the test needn't know
    // which way up the framebuffer is stored.
    const Vector3 at = scene.camera->WorldToScreenPoint(Vector3(4, 4, -1));
    EXPECT_EQ(RenderSurface::Of(Framebuffer::Main()).Row(int(at.y))[int(at.x)], Color32(0, 255, 0, 255));
}

TEST(FrameChanges, ARendererThatDoesNotNoteItsChangesIsComparedEveryFrame) {
    FrameScene scene;
    GameObject* object = GameObject::Create("counting");
    object->GetTransform()->SetPosition(Vector3(-6, -6, 0));
    auto* counting = object->AddComponent<CountingRenderer>();
    // AddComponent ran while notes was still true, so the flag must be set before the renderer is
    // switched off and on.
    counting->notes = false;
    // Enabled again so that the registration sees it does not note its changes.
    counting->SetEnabled(false);
    counting->SetEnabled(true);
    counting->SetSharedMaterial(Object::Create<Material>(Shader::Get(ShaderKind::UnlitColor)));
    ASSERT_EQ(scene.FramesDrawnByOneFrame(), 1u);
    for (int i = 0; i < 3; ++i) {
        // Read anew in each round, as the count rises with every frame even though none is drawn.
        // That is the price of a renderer that doesn't note its changes: it has to be queued to be
        // compared.
        const int before = counting->queued;
        EXPECT_EQ(scene.FramesDrawnByOneFrame(), 0u);
        EXPECT_GT(counting->queued, before);
    }
    // A change nothing noted is still found, by comparing what was queued.
    counting->colour = Color32(255, 255, 0, 255);
    EXPECT_EQ(scene.FramesDrawnByOneFrame(), 1u);
    // The centre of the box, screen (2, 2), well inside the filled pixels 0 to 4.
    const Vector3 at = scene.camera->WorldToScreenPoint(Vector3(-6, -6, 0));
    EXPECT_EQ(RenderSurface::Of(Framebuffer::Main()).Row(int(at.y))[int(at.x)], Color32(255, 255, 0, 255));
}

TEST(FrameChanges, RedrawNextFrameDrawsAnUnchangedFrame) {
    FrameScene scene;
    // Uses up the scene's first frame, which is drawn in any case; without this the count below
    // would prove nothing about the request.
    scene.FramesDrawnByOneFrame();
    Framebuffer::Main().Pixels()[0] = Color32(1, 2, 3, 255);
    RenderSystem::RedrawNextFrame();
    EXPECT_EQ(scene.FramesDrawnByOneFrame(), 1u);
    // The background has replaced the mark, so the frame was painted again and not merely counted.
    EXPECT_EQ(Framebuffer::Main().Pixels()[0], Color32(0, 0, 0, 255));
}
