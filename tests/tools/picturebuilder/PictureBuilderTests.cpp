#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/platform/lzf/Lzf.h"
#include "engine/platform/nrbf/Serialization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineHarness.h"
#include "tools/picturebuilder/AreaMesh.h"
#include "tools/picturebuilder/NumberFont.h"
#include "tools/picturebuilder/PictureBuilder.h"
#include "tools/picturebuilder/PictureOutlines.h"
#include "tools/picturebuilder/Segmentation.h"

#include <gtest/gtest.h>
#include <set>

using namespace picturebuilder;

namespace {

void Paint(RgbaImage& image, int x0, int y0, int x1, int y1, std::array<std::uint8_t, 3> rgb) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
            p[3] = 255;
        }
    }
}

constexpr std::array<std::uint8_t, 3> Red{220, 30, 30};
constexpr std::array<std::uint8_t, 3> Blue{30, 60, 220};
constexpr std::array<std::uint8_t, 3> Green{30, 200, 40};
constexpr std::array<std::uint8_t, 3> Yellow{240, 230, 20};
constexpr std::array<std::uint8_t, 3> Black{0, 0, 0};

// 24 x 12: red left half and blue right half split by a black line at x = 12, a transparent top row,
// a 2x2 green speck inside the red, a yellow pixel boxed in by black inside the blue, and a second
// red room below a black bar.
RgbaImage Sample() {
    RgbaImage image(24, 12);
    Paint(image, 0, 1, 12, 12, Red);
    Paint(image, 12, 1, 13, 12, Black);
    Paint(image, 13, 1, 24, 12, Blue);
    Paint(image, 4, 4, 6, 6, Green);
    Paint(image, 17, 4, 20, 7, Black);
    Paint(image, 18, 5, 19, 6, Yellow);
    Paint(image, 0, 8, 12, 9, Black);
    return image;
}

} // namespace

TEST(SegmentationTest, RegionsMergeTinySpecksAndLineArt) {
    SegmentationSettings settings;
    settings.minRegionPixels = 6;
    const Segmentation s = Segment(Sample(), settings);
    ASSERT_EQ(s.regions.size(), 3u); // red top, blue, red bottom
    EXPECT_EQ(s.LabelAt(0, 0), Segmentation::Outside);
    EXPECT_EQ(s.LabelAt(12, 5), Segmentation::Outline);
    // The green speck joined the red around it; the boxed-in yellow pixel became line art.
    EXPECT_EQ(s.LabelAt(4, 4), s.LabelAt(0, 1));
    EXPECT_EQ(s.LabelAt(18, 5), Segmentation::Outline);
    // Reading order: red top first, then blue, then the red room below the bar.
    EXPECT_EQ(s.LabelAt(0, 1), 0);
    EXPECT_EQ(s.LabelAt(13, 1), 1);
    EXPECT_EQ(s.LabelAt(0, 9), 2);
    EXPECT_EQ(s.regions[0].colour, s.regions[2].colour);
    EXPECT_NE(s.regions[0].colour, s.regions[1].colour);
    EXPECT_EQ(s.regions[0].pixelCount, 12 * 7);
    EXPECT_EQ(s.regions[1].pixelCount, 11 * 11 - 9);
    EXPECT_EQ(s.regions[2].pixelCount, 12 * 3);

    // With a smaller threshold the speck stays a region of its own.
    settings.minRegionPixels = 4;
    EXPECT_EQ(Segment(Sample(), settings).regions.size(), 4u);
}

TEST(AreaMeshTest, AreaMatchesTheRegionsPixels) {
    SegmentationSettings settings;
    settings.minRegionPixels = 6;
    const Segmentation s = Segment(Sample(), settings);
    const PictureOutlines outlines = PictureOutlines::Trace(s);
    const PictureSpace space{s.width, s.height, 0.5f};
    for (std::size_t r = 0; r < s.regions.size(); ++r) {
        const AreaMeshData mesh = BuildAreaMesh(outlines, static_cast<int>(r), space, {1, 1, 0});
        float area = 0;
        for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
            const auto a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t])];
            const auto b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 1])];
            const auto c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 2])];
            area += engine::Vector3::Cross(b - a, c - a).Magnitude() * 0.5f;
        }
        // Corners away from the frame may be cut or filled, never past a pixel centre: under half a
        // pixel per corner (the region with a hole has eight). A cover may also take in line art it
        // borders where that is wider than a pixel (the blue one its boxed-in speck).
        int lineArt = 0;
        for (int y = s.regions[r].minY; y <= s.regions[r].maxY; ++y) {
            for (int x = s.regions[r].minX; x <= s.regions[r].maxX; ++x) {
                lineArt += s.LabelAt(x, y) == Segmentation::Outline ? 1 : 0;
            }
        }
        EXPECT_GE(area, (s.regions[r].pixelCount - 8 * 0.5f) * 0.25f) << r;
        EXPECT_LE(area, (s.regions[r].pixelCount + lineArt + 8 * 0.5f) * 0.25f) << r;
    }
    // The plain red room is a few triangles; the blue region around its hole needs more.
    EXPECT_LE(BuildAreaMesh(outlines, 2, space, {}).triangles.size(), 3u * 6);
    EXPECT_GT(BuildAreaMesh(outlines, 1, space, {}).triangles.size(), 3u * 6);
}

// The archive, number file, previews and row of the sample, read back the way the game reads them.
TEST(PictureBuilderTest, BuildsALoadablePicture) {
    engine::testing::EngineHarness harness;
    engine::ArchiveComponentRegistry::Clear();
    engine::ArchiveComponentRegistry::RegisterEngineKinds();
    // Stand-ins for the renderer's and the game's kinds: they accept their fields and add nothing.
    const std::map<std::string, std::vector<std::string>> fields = {
        {"SpriteRenderer", {"texture", "pixelsPerUnit", "sortingOrder", "distanceField"}},
        {"MeshFilter", {"mesh"}},
        {"MeshRenderer", {}},
        {"LayerSymbolItem", {"Key", "Color", "TextureId", "ItemType"}},
        {"LayerImageItem", {"_meshFilter", "_colliderMeshFilter", "_meshRenderer", "_symbolItem"}},
        {"AssetImage", {"_generateSymbols", "_borders"}}};
    for (const auto& [kind, names] : fields) {
        engine::ArchiveComponentKind definition;
        definition.read =
            [names = names](
                engine::ArchiveFieldReader& reader) -> std::shared_ptr<const engine::ArchiveFieldData> {
            for (const auto& name : names) {
                reader.Raw(name, false);
            }
            return reader.Finish() ? std::make_shared<engine::ArchiveFieldData>() : nullptr;
        };
        definition.create = [](engine::GameObject& object, const engine::ArchiveFieldData&,
                               engine::ArchiveBuildContext&) -> engine::Component* {
            return object.GetTransform();
        };
        engine::ArchiveComponentRegistry::Register(kind, std::move(definition));
    }

    PictureSettings settings;
    settings.key = "1001";
    settings.category = "animals";
    settings.segmentation.minRegionPixels = 6;
    settings.pixelSize = 0.5f;
    settings.previewSides = {32, 16, 8};
    PictureOutput output;
    std::string error;
    ASSERT_TRUE(BuildPicture(Sample(), settings, output, error)) << error;
    EXPECT_EQ(output.areaCount, 3);
    EXPECT_EQ(output.colourCount, 2);

    auto archive = engine::ContentArchive::Load(output.archive);
    ASSERT_TRUE(archive) << archive.error();
    engine::ContentArchive::RegisterTemplate("picture", archive.value());
    engine::GameObject* root = engine::Instantiate("picture");
    ASSERT_TRUE(root);
    engine::Transform* areas = root->GetTransform()->Find("Areas");
    ASSERT_TRUE(areas);
    ASSERT_EQ(areas->childCount(), 3);
    EXPECT_EQ(root->GetTransform()->Find("Palette")->childCount(), 2);

    // A tap on the centre of pixel (18, 2) (blue, above the boxed hole) hits area 1, on the area layer.
    const engine::Vector3 tap{(18.5f - 12) * 0.5f, (6 - 2.5f) * 0.5f, -10};
    auto hits =
        engine::Physics::RaycastAll(tap, {0, 0, 1}, engine::Physics::Infinity, 1 << settings.areaLayer);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->GetGameObject(), areas->GetChild(1)->GetGameObject());
    EXPECT_TRUE(
        engine::Physics::RaycastAll(tap, {0, 0, 1}, engine::Physics::Infinity, 1 << (settings.areaLayer + 1))
            .empty());

    // Number file: MS-NRBF NumbersModel, one label per area inside its area, numbered largest first
    // (blue's 11 x 11 cover beats the larger red room's 12 x 7).
    auto numbers = engine::nrbf::ReadBinary<NumbersModel>(output.numbers);
    ASSERT_TRUE(numbers) << numbers.error();
    ASSERT_EQ(numbers->Numbers.Count(), 3u);
    EXPECT_EQ(numbers->Numbers.Find(0)->Number, 2);
    EXPECT_EQ(numbers->Numbers.Find(1)->Number, 1);
    EXPECT_EQ(numbers->Numbers.Find(2)->Number, 2);
    for (int i = 0; i < 3; ++i) {
        const auto* label = numbers->Numbers.Find(i);
        const engine::Vector3 world =
            areas->GetChild(i)->position() + engine::Vector3(label->PositionX, label->PositionY, 0);
        auto labelHits = engine::Physics::RaycastAll(world + engine::Vector3(0, 0, -10), {0, 0, 1});
        ASSERT_EQ(labelHits.size(), 1u) << i;
        EXPECT_EQ(labelHits[0].collider->GetGameObject(), areas->GetChild(i)->GetGameObject()) << i;
        EXPECT_GT(label->Scale, 0.0f);
        // The written number's box lies inside its own area: each corner hits the area's cover.
        const float halfWidth = NumberFont::Shared()->InkWidth(label->Number) * label->Scale * 0.5f;
        for (const auto corner : {engine::Vector3(-halfWidth, -label->Scale * 0.5f, -10),
                                  engine::Vector3(halfWidth, label->Scale * 0.5f, -10),
                                  engine::Vector3(-halfWidth, label->Scale * 0.5f, -10),
                                  engine::Vector3(halfWidth, -label->Scale * 0.5f, -10)}) {
            auto cornerHits = engine::Physics::RaycastAll(world + corner, {0, 0, 1});
            ASSERT_EQ(cornerHits.size(), 1u) << i;
            EXPECT_EQ(cornerHits[0].collider->GetGameObject(), areas->GetChild(i)->GetGameObject()) << i;
        }
    }

    // Previews are square raw RGB24, LZF-packed.
    for (std::size_t i = 0; i < 3; ++i) {
        auto raw = engine::Lzf::Decompress(output.previews[i]);
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->size(),
                  static_cast<std::size_t>(settings.previewSides[i] * settings.previewSides[i] * 3));
    }
    EXPECT_EQ(output.row.Key, "1001");
    EXPECT_EQ(output.row.Android, "1001.archive");
    EXPECT_EQ(output.row.NumbersFile, "1001.numbers");
    EXPECT_TRUE(output.row.NumbersEnable());
    EXPECT_EQ(output.row.Timestamp, 1001);
    ASSERT_EQ(output.row.Categories.size(), 1u);
    EXPECT_EQ(output.row.Categories[0], "animals");
    engine::ArchiveComponentRegistry::Clear();
}

TEST(PictureBuilderTest, TutorialKeepsStoredPaletteOrder) {
    PictureSettings settings;
    settings.key = "1";
    settings.segmentation.minRegionPixels = 6;
    settings.previewSides = {8, 8, 8};
    settings.tutorial = true;
    PictureOutput output;
    std::string error;
    // Blue first in reading order here, and smaller than red.
    RgbaImage image(24, 12);
    Paint(image, 0, 0, 6, 12, Blue);
    Paint(image, 6, 0, 7, 12, Black);
    Paint(image, 7, 0, 24, 12, Red);
    ASSERT_TRUE(BuildPicture(image, settings, output, error)) << error;
    EXPECT_EQ(output.numberModel.Numbers.Find(0)->Number, 1);
    EXPECT_EQ(output.numberModel.Numbers.Find(1)->Number, 2);
    settings.tutorial = false;
    ASSERT_TRUE(BuildPicture(image, settings, output, error)) << error;
    EXPECT_EQ(output.numberModel.Numbers.Find(0)->Number, 2);
    EXPECT_EQ(output.numberModel.Numbers.Find(1)->Number, 1);
}
