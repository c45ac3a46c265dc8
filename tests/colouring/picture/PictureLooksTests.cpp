/*
 * Checks how a palette colour looks on its areas: the check texture, the pattern colours from
 * remote settings, the materials under selection, tint and view changes, and the number labels.
 * The looks tests build one colour with three areas and compare material pointers to tell sharing
 * from copying. The label tests work on the number meshes directly, the last one drawing them
 * through the rasterizer in two ways and comparing the ink. PictureLooks keeps static state, so
 * tests that give it a local config reset it before that config ends.
 */
#include "engine/base/Matrix4x4.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/testing/InkComparison.h"
#include "tests/colouring/picture/PictureFixture.h"

#include <set>

namespace {

using RC = GameEnums::RemoteConfigs;

// Width and height trade places: a 64 by 32 source gives a 32 by 64 check. A square source would
// not show this.
TEST(CheckTextureTest, SwapsTheSidesOfItsSource) {
    engine::testing::EngineHarness harness;
    engine::Texture2D source(64, 32);
    auto check = LayerSymbolItem::MakeCheckTexture(source, engine::Color::Black(), engine::Color::White());
    EXPECT_EQ(check->width(), 32);
    EXPECT_EQ(check->height(), 64);
}

// With 64 pixels a side the middle is 32. A pixel is front when both coordinates are below 32 or
// both above it, so (31, 31) and (33, 33) are front. (40, 10) and (31, 33) have one on each side
// and are base, as is everything on row or column 32.
TEST(CheckTextureTest, FrontInTwoQuartersMiddleRowAndColumnInBase) {
    engine::testing::EngineHarness harness;
    engine::Texture2D source(64, 64);
    const engine::Color32 base{10, 20, 30, 255};
    const engine::Color32 front{200, 210, 220, 255};
    auto check = LayerSymbolItem::MakeCheckTexture(source, base, front);
    struct Pixel {
        int x, y;
        bool isFront;
    };
    for (Pixel p : {Pixel{0, 0, true},
                    {31, 31, true},
                    {33, 33, true},
                    {63, 63, true},
                    {32, 0, false},
                    {0, 32, false},
                    {32, 32, false},
                    {40, 10, false},
                    {10, 40, false},
                    {31, 33, false}}) {
        const engine::Color32 got = check->GetPixel32(p.x, p.y);
        const engine::Color32 want = p.isFront ? front : base;
        // Alpha is left out of the comparison.
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << p.x << "," << p.y;
    }
}

struct PatternCase {
    const char* name;
    std::optional<std::string> remote;
    engine::Color32 base;
    engine::Color32 front;
};

class PatternColoursTest : public PictureFixture, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternColoursTest, ReadsTheRemoteValue) {
    const PatternCase& c = GetParam();
    if (c.remote) {
        // Set before the palette entry is made, so the entry can take its colours from it. Without
        // a value the key stays absent, which is a case of its own.
        config.RemoteConfigs[RC::coloring_pattern_colors] = *c.remote;
    }
    LayerSymbolItem* symbol = AddSymbol("A");
    const engine::Color32 base(symbol->baseColor());
    const engine::Color32 front(symbol->frontColor());
    EXPECT_TRUE(base.r == c.base.r && base.g == c.base.g && base.b == c.base.b);
    EXPECT_TRUE(front.r == c.front.r && front.g == c.front.g && front.b == c.front.b);
}

constexpr engine::Color32 DefaultBase{71, 138, 209, 255};
constexpr engine::Color32 DefaultFront{232, 242, 253, 255};

// The value needs exactly two parts separated by a comma; one or three parts give both defaults.
// With two parts, each falls back by itself: "#102030,nope" keeps 16, 32, 48 as the base and takes
// the default front. Hex 10, 20, 30 are 16, 32 and 48.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternColoursTest,
    ::testing::Values(PatternCase{"Absent", std::nullopt, DefaultBase, DefaultFront},
                      PatternCase{"TwoColours", "#102030,#405060", {16, 32, 48, 255}, {64, 80, 96, 255}},
                      PatternCase{"OnePart", "#102030", DefaultBase, DefaultFront},
                      PatternCase{"ThreeParts", "#102030,#405060,#708090", DefaultBase, DefaultFront},
                      PatternCase{"SecondIsNoColour", "#102030,nope", {16, 32, 48, 255}, DefaultFront},
                      PatternCase{"FirstIsNoColour", "nope,#405060", DefaultBase, {64, 80, 96, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// One colour with three equal areas side by side, and a second colour with a smaller area.
class LooksTest : public PictureFixture {
protected:
    void SetUp() override {
        symbol = AddSymbol("A");
        // The areas are two units wide and two units apart, so they touch, and each x position is
        // different for the offset checks.
        for (float x : {0.0f, 2.0f, 4.0f}) {
            areas.push_back(AddArea(symbol, 1.0f, {x, 0, 0}));
        }
        AddArea(AddSymbol("B"), 0.5f);
        // Init comes last, when the tree holds all its entries and areas.
        image->Init();
    }
    // Returns the renderer's shared material itself, so equal pointers mean that areas really use
    // one material.
    std::shared_ptr<engine::Material> AreaMaterial(int i) const {
        return areas[static_cast<std::size_t>(i)]->meshRenderer()->sharedMaterial();
    }

    LayerSymbolItem* symbol = nullptr;
    std::vector<LayerImageItem*> areas;
};

// The colour's own material serves its areas directly until a selection needs something different
// for each of them.
TEST_F(LooksTest, AreasShareTheColourMaterialUntilSelected) {
    EXPECT_EQ(AreaMaterial(0), symbol->material());
    EXPECT_EQ(AreaMaterial(2), symbol->material());
    EXPECT_EQ(symbol->material()->shader(), engine::Shader::Get(engine::ShaderKind::NumbersView));
}

TEST_F(LooksTest, SelectionGivesEachAreaItsOwnOffsetAndTheCheck) {
    symbol->CurrentSymbol();
    EXPECT_NE(AreaMaterial(0), AreaMaterial(1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AreaMaterial(i)->shader(), engine::Shader::Get(engine::ShaderKind::SelectionView));
        EXPECT_FLOAT_EQ(AreaMaterial(i)->GetFloat("_Opacity"), 0.25f);
        EXPECT_EQ(AreaMaterial(i)->mainTexture(), symbol->material()->mainTexture());
    }
    // The texture offset is the area's x position times the texture scale, which keeps the check
    // continuous from one area to the next. With a scale of 0.5, the areas at 2 and 4 would have
    // offsets 1 and 2.
    const float scale = AreaMaterial(1)->mainTextureScale().x;
    EXPECT_FLOAT_EQ(AreaMaterial(1)->mainTextureOffset().x, 2.0f * scale);
    EXPECT_FLOAT_EQ(AreaMaterial(2)->mainTextureOffset().x, 4.0f * scale);
}

// Once the areas hold copies, tint and view changes of the colour must still reach every one.
TEST_F(LooksTest, LaterTintAndViewChangesReachAreasWithCopies) {
    // Selecting and unselecting once leaves the areas with materials of their own, so the colour's
    // material alone no longer decides how they look.
    symbol->CurrentSymbol();
    symbol->UncurrentSymbol();
    const engine::Color red(1, 0, 0, 1);
    symbol->SetColor(red, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AreaMaterial(i)->color(), red) << i;
    }
    symbol->EnableSymbols();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AreaMaterial(i)->shader(), engine::Shader::Get(engine::ShaderKind::PatternView)) << i;
    }
    symbol->EnableNumbers();
    EXPECT_EQ(AreaMaterial(1)->shader(), engine::Shader::Get(engine::ShaderKind::NumbersView));
}

// A capture takes the selection look off and puts it back at every autosave: the same materials and
// the same check texture each time.
TEST_F(LooksTest, CaptureTogglesReuseMaterialsAndTexture) {
    symbol->CurrentSymbol();
    // Taken after the first selection, so the pointers are those the toggles have to bring back. A
    // new material or texture on each round trip would fail the checks after the loop.
    const auto material = AreaMaterial(0);
    const auto check = symbol->material()->mainTexture();
    for (int i = 0; i < 5; ++i) {
        symbol->ChangeSelectItem(false);
        EXPECT_FALSE(symbol->selected());
        symbol->ChangeSelectItem(true);
        EXPECT_TRUE(symbol->selected());
    }
    EXPECT_EQ(AreaMaterial(0), material);
    EXPECT_EQ(symbol->material()->mainTexture(), check);
}

// The viewer tints the current colour's covers; a capture's round trip must give that tint back.
TEST_F(LooksTest, CaptureTogglesKeepTheCurrentColoursTint) {
    const engine::Color enabled(0.2f, 0.6f, 0.9f, 1.0f);
    symbol->CurrentSymbol();
    // The tint is applied after the selection, so it differs from whatever the selection set by
    // itself. Switching the look off must show the disabled colour, and switching it on must
    // restore this tint on the colour and on its three areas.
    symbol->SetColor(enabled, false);
    symbol->ChangeSelectItem(false);
    EXPECT_EQ(AreaMaterial(0)->color(), PictureLooks::DisabledColor());
    symbol->ChangeSelectItem(true);
    EXPECT_EQ(symbol->material()->color(), enabled);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AreaMaterial(i)->color(), enabled) << i;
    }
}

TEST_F(LooksTest, HardModeOnlyFlipsTheFlag) {
    // The override takes effect after Init, on a picture that is already built.
    PictureLooks::SetHardModeOverride(1);
    // Selecting in hard mode must change neither texture nor shader, so both are kept from before
    // the selection and compared as pointers.
    const auto texture = symbol->material()->mainTexture();
    const auto* shader = symbol->material()->shader();
    symbol->CurrentSymbol();
    EXPECT_TRUE(symbol->selected());
    EXPECT_EQ(symbol->material()->mainTexture(), texture);
    EXPECT_EQ(symbol->material()->shader(), shader);
    symbol->UncurrentSymbol();
    EXPECT_FALSE(symbol->selected());
    EXPECT_EQ(symbol->material()->shader(), shader);
}

TEST_F(LooksTest, NumbersViewShowsALabelPerArea) {
    for (LayerImageItem* area : areas) {
        ASSERT_NE(area->numberRenderer(), nullptr);
        EXPECT_TRUE(area->numberRenderer()->enabled());
    }
    // The patterns view hides the label but keeps its renderer, which is still there to be asked.
    symbol->EnableSymbols();
    EXPECT_FALSE(areas[0]->numberRenderer()->enabled());
}

} // namespace

namespace {

// Areas and their colour may end in either order (scene teardown, a picture reloaded).
TEST_F(LooksTest, AnAreaDestroyedFirstLeavesItsColour) {
    // The middle area goes first. The colour's list must drop from three to two, and the tint and
    // selection that follow must work on the remaining ones.
    engine::Object::DestroyImmediate(areas[1]->GetGameObject());
    ASSERT_EQ(symbol->GetImageItems().size(), 2u);
    symbol->SetColor(engine::Color(0, 1, 0, 1), true);
    symbol->CurrentSymbol();
    // Now the other order: the colour goes while areas still refer to it, and they must be left
    // with null rather than a stale pointer.
    engine::Object::DestroyImmediate(symbol->GetGameObject());
    EXPECT_EQ(areas[0]->Symbol(), nullptr);
}

} // namespace

namespace {

// Labels are the font's numbers under the configured asset names, one per palette position.
TEST(NumberLabelsTest, ConfiguredNumberMeshesAreTheFontsNumbersCentredAndOneUnitTall) {
    engine::testing::EngineHarness harness;
    GameConfig config;
    // Index i names the mesh for the number i + 1, so 40 names cover the labels 1 to 40.
    for (int i = 0; i < 40; ++i) {
        config.NumberMeshes.push_back("Meshes/Number" + std::to_string(i));
    }
    PictureLooks::Use(&config, nullptr);
    std::size_t previousTriangles = 0;
    // Index 9 is "10", the first with two digits, 10 is "11", and 39 is "40", the last configured
    // name.
    for (int index : {9, 10, 39}) {
        const auto mesh = PictureLooks::NumberMesh(index);
        ASSERT_NE(mesh, nullptr);
        // Asked after NumberMesh, so the mesh must by then be available under its configured name,
        // and loading that name must give the same object, not another copy.
        EXPECT_TRUE(engine::Resources::HasAsset("Meshes/Number" + std::to_string(index)));
        EXPECT_EQ(engine::Resources::Load<engine::Mesh>("Meshes/Number" + std::to_string(index)), mesh);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& v : mesh->vertices()) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        // The font's tallest digit is one unit; round digits overshoot a little less or more.
        EXPECT_NEAR(maxY - minY, 1.0f, 0.05f) << index;
        // The sum of the two edges is twice the distance of the centre from zero: edges at -0.49
        // and 0.51 add up to 0.02. Width is held to a much tighter limit than height, where round
        // digits overshoot.
        EXPECT_NEAR(minY + maxY, 0.0f, 0.05f) << index;
        EXPECT_NEAR(minX + maxX, 0.0f, 0.001f) << index;
        // Outlines of the font, not blocks on a grid: many distinct corners.
        std::set<float> columns;
        for (const auto& v : mesh->vertices()) {
            columns.insert(v.x);
        }
        EXPECT_GT(columns.size(), 10u) << index;
        // Neighbouring indices in the list must differ in triangle count, which catches one mesh
        // returned for several numbers. The first is compared with zero and so must not be empty.
        EXPECT_NE(mesh->triangles().size(), previousTriangles) << index;
        previousTriangles = mesh->triangles().size();
    }
    // "11" is wider than "1", not the first mesh again.
    EXPECT_NE(PictureLooks::NumberMesh(10), PictureLooks::NumberMesh(0));
    EXPECT_GT(PictureLooks::NumberMesh(10)->bounds().extents.x,
              PictureLooks::NumberMesh(0)->bounds().extents.x * 1.5f);
    // The configured label template is there for the numbers view.
    config.NumberMeshRenderer = "NumberMeshRenderer";
    engine::GameObject* label = PictureLooks::CreateNumberLabel(nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(engine::Resources::HasTemplate("NumberMeshRenderer"));
    engine::Object::DestroyImmediate(label);
    // `config` is a local variable; the looks must let go of its address before the test returns.
    PictureLooks::Reset();
}

// The labels' digits are drawn from a coverage field while small on screen: "8" (two holes), "10" (two
// digits, a hole) and "4" (sharp corners, a closed counter), against their exact coverage (their
// triangles drawn eight times larger and averaged; the triangles at the label's size are themselves
// 60 to 100 off on a dozen pixels of a label, where the triangulation's thin slivers meet the outline).
TEST(NumberLabelsTest, SmallLabelsFromTheirFieldMatchTheirExactCoverage) {
    engine::testing::EngineHarness harness;
    GameConfig config;
    PictureLooks::Use(&config, nullptr);
    constexpr int Width = 80, Height = 64, Exact = 8;
    const engine::Color32 paper(240, 236, 220, 255);
    engine::GameObject* label = PictureLooks::CreateNumberLabel(nullptr);
    auto* renderer = label->GetComponent<engine::MeshRenderer>();
    const auto fieldMaterial = renderer->sharedMaterial();
    // A white texture keeps the same look on the triangle path.
    auto triangleMaterial = engine::Object::Create<engine::Material>(*fieldMaterial);
    // One white texel takes the place of the coverage field and leaves the colour unchanged, so
    // the digit is drawn by its triangles instead.
    auto white = engine::Object::Create<engine::Texture2D>(1, 1);
    white->SetPixel32(0, 0, engine::Color32(255, 255, 255, 255));
    triangleMaterial->SetMainTexture(white);
    const float labelScale = label->GetTransform()->localScale().x;
    engine::RenderWorkers workers(2);

    // Draws the label once at `factor` times the final size and averages the result back to Width
    // by Height. The material decides the path taken, and `queued` returns how many triangles it
    // needed.
    auto draw = [&](const std::shared_ptr<engine::Material>& material, float pixelsTall, float offset,
                    int factor, int& queued) {
        renderer->SetSharedMaterial(material);
        std::vector<engine::Color32> pixels(static_cast<size_t>(Width * Height * factor * factor), paper);
        engine::Rasterizer raster;
        raster.Begin(engine::RenderSurface{pixels.data(), Width * factor, Height * factor, false});
        // The label's own scale is divided out, so `pixelsTall` is the height on screen once that
        // scale applies. For 12 pixels, a label scale of 0.5 and a factor of 8, this is 192, and
        // 192 times 0.5 is 96, or 12 times 8.
        const float scale = pixelsTall / labelScale * factor;
        // The offset moves the digit by part of a pixel, by a different amount in y than in x: 0.5
        // moves it 0.5 across and 0.35 up or down the surface. Multiplying by the factor keeps the
        // position the same at both sizes.
        const engine::Vector3 centre{(Width / 2.0f + offset) * factor,
                                     (Height / 2.0f + offset * 0.7f) * factor, 0};
        renderer->Draw(raster,
                       engine::Matrix4x4::Translate(centre) * engine::Matrix4x4::Scale({scale, scale, 1}),
                       engine::PixelRect{0, 0, Width * factor, Height * factor});
        // Read while the triangles are still queued, before Flush draws them.
        queued = raster.triangleCount();
        raster.Flush(workers);
        return engine::testing::InkComparison::BoxFiltered(pixels, Width, Height, factor);
    };
    // Indices are one less than the number shown, so these are "8", "10" and "4".
    for (int index : {7, 9, 3}) {
        label->GetComponent<engine::MeshFilter>()->SetSharedMesh(PictureLooks::NumberMesh(index));
        for (float pixelsTall : {7.0f, 12.0f, 21.0f, 34.0f}) {
            for (float offset : {0.0f, 0.3f, 0.5f}) {
                SCOPED_TRACE(::testing::Message() << index + 1 << " at " << pixelsTall << " px, +" << offset);
                int queued = 0;
                const auto exact = draw(triangleMaterial, pixelsTall, offset, Exact, queued);
                // Shows that the reference really came from the triangles of the digit; the field
                // path below must queue exactly one. Without these two checks, both draws could
                // take the same path and agree for no good reason.
                ASSERT_GT(queued, 1);
                const auto field = draw(fieldMaterial, pixelsTall, offset, 1, queued);
                ASSERT_EQ(queued, 1);
                const auto d = engine::testing::InkComparison::Of(field, exact, Width, Height, paper);
                EXPECT_LE(d.largest, 72);
                // The field rounds sharp corners a little ("4"): a few pixels there.
                EXPECT_LE(d.far, 6 + d.inkPixels / 100);
                // The total ink may differ by 5 percent, and its centre by 0.06 of a pixel each
                // way. This catches digits that are evenly too thin, too bold or shifted, even
                // when no single pixel is far off.
                EXPECT_NEAR(d.amount, d.referenceAmount, 0.05 * d.referenceAmount);
                EXPECT_NEAR(d.centreShiftX, 0, 0.06);
                EXPECT_NEAR(d.centreShiftY, 0, 0.06);
            }
        }
    }
    // The label is destroyed while the looks are still set up, and the reset follows before
    // `config` ends.
    engine::Object::DestroyImmediate(label);
    PictureLooks::Reset();
}

} // namespace
