#include "tools/picturebuilder/AreaMesh.h"
#include "tools/picturebuilder/GeneratedArt.h"
#include "tools/picturebuilder/PictureOutlines.h"
#include "tools/picturebuilder/Segmentation.h"
#include "tools/picturebuilder/Tessellator.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace picturebuilder;

namespace {

// Artwork from rows of letters: '.' transparent, '#' line art, letters palette colours.
RgbaImage FromRows(const std::vector<std::string>& rows) {
    static const std::map<char, std::array<std::uint8_t, 4>> colours = {
        {'.', {0, 0, 0, 0}},        {'#', {0, 0, 0, 255}},       {'A', {220, 30, 30, 255}},
        {'B', {30, 60, 220, 255}},  {'C', {30, 200, 40, 255}},   {'D', {240, 230, 20, 255}},
        {'E', {160, 40, 200, 255}}, {'F', {250, 150, 200, 255}},
    };
    RgbaImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto& c = colours.at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            std::copy(c.begin(), c.end(), image.At(x, y));
        }
    }
    return image;
}

// Staircase borders between regions that touch without line art, and a disc: every pixel filled.
RgbaImage Slopes() {
    std::vector<std::string> rows;
    for (int y = 0; y < 30; ++y) {
        std::string row;
        for (int x = 0; x < 40; ++x) {
            const int dx = x - 26;
            const int dy = y - 12;
            row +=
                dx * dx + dy * dy < 49 ? 'C' : (x * 3 + y * 5 < 70 ? 'A' : (x * 2 - y * 7 < 20 ? 'B' : 'D'));
        }
        rows.push_back(row);
    }
    return FromRows(rows);
}

struct Fixture {
    const char* name;
    RgbaImage image;
};

std::vector<Fixture> Fixtures() {
    return {
        {"hole with an island in it",
         FromRows({"AAAAAAAAAA", "A########A", "A#BBBBBB#A", "A#B####B#A", "A#B#CC#B#A", "A#B####B#A",
                   "A#BBBBBB#A", "A########A", "AAAAAAAAAA"})},
        {"one-pixel necks and diagonal touches", FromRows({"AAA.BBB.", "AAA.BBB.", "..A.B...", "AAA.BBBB",
                                                           ".A.A...B", "A.A.A.BB", ".E.E.#..", "EFEFE#DD"})},
        {"regions touching along staircases", Slopes()},
        {"specks of colour in wide line art",
         FromRows({"##########", "######B###", "####C#####", "AAAA######", "AAAA######", "AAAA#####D",
                   "AAAA######", "AAAAAAAAAA"})},
    };
}

// Pixel coordinates of a mesh built with unit pixels and the origin at the picture's centre.
struct Rasteriser {
    const AreaMeshData& mesh;
    float width;
    float height;

    bool Covers(float x, float y) const {
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            float px[3];
            float py[3];
            for (int k = 0; k < 3; ++k) {
                const auto& v =
                    mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + static_cast<std::size_t>(k)])];
                px[k] = v.x + width / 2;
                py[k] = height / 2 - v.y;
            }
            float sides[3];
            for (int k = 0; k < 3; ++k) {
                const int n = (k + 1) % 3;
                sides[k] = (px[n] - px[k]) * (y - py[k]) - (py[n] - py[k]) * (x - px[k]);
            }
            // Closed triangles: a pixel centre may lie on an edge between two triangles of a cover
            // (never on a cover's border).
            if ((sides[0] >= 0 && sides[1] >= 0 && sides[2] >= 0) ||
                (sides[0] <= 0 && sides[1] <= 0 && sides[2] <= 0)) {
                return true;
            }
        }
        return false;
    }
};

// Rasterised at pixel centres, a cover holds every pixel of its region and none of another region or of
// the outside. Line-art pixels may fall either way: the line art is drawn over the covers.
void ExpectCoversItsPixels(const AreaMeshData& mesh, const Segmentation& s, int region,
                           const std::string& name) {
    const Rasteriser raster{mesh, static_cast<float>(s.width), static_cast<float>(s.height)};
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (s.LabelAt(x, y) != Segmentation::Outline) {
                EXPECT_EQ(raster.Covers(x + 0.5f, y + 0.5f), s.LabelAt(x, y) == region)
                    << name << " region " << region << " pixel " << x << "," << y;
            }
        }
    }
}

std::size_t Triangles(const std::vector<std::vector<OutlinePoint>>& loops) {
    std::vector<std::vector<std::array<double, 2>>> points;
    for (const auto& loop : loops) {
        auto& out = points.emplace_back();
        for (const OutlinePoint& p : loop) {
            out.push_back({p.x, -p.y});
        }
    }
    return Tessellate(points).triangles.size() / 3;
}

} // namespace

TEST(PictureOutlinesTest, MeshesCoverExactlyTheirRegionsPixels) {
    SegmentationSettings settings;
    settings.minRegionPixels = 1;
    for (const Fixture& fixture : Fixtures()) {
        const Segmentation s = Segment(fixture.image, settings);
        const PictureOutlines outlines = PictureOutlines::Trace(s);
        const PictureSpace space{s.width, s.height, 1.0f};
        ASSERT_GT(s.regions.size(), 2u) << fixture.name;
        for (std::size_t r = 0; r < s.regions.size(); ++r) {
            const AreaMeshData mesh = BuildAreaMesh(outlines, static_cast<int>(r), space, {});
            ASSERT_FALSE(mesh.triangles.empty()) << fixture.name << " region " << r;
            EXPECT_EQ(mesh.uvs.size(), mesh.vertices.size());
            // Clockwise in the world (y up), as the covers are drawn.
            for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
                const auto a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t])];
                const auto b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 1])];
                const auto c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 2])];
                EXPECT_LT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0) << fixture.name;
            }
            ExpectCoversItsPixels(mesh, s, static_cast<int>(r), fixture.name);
        }
    }
}

TEST(PictureOutlinesTest, NeighboursShareTheirBordersWithoutGapsOrOverlaps) {
    SegmentationSettings settings;
    settings.minRegionPixels = 1;
    const Segmentation s = Segment(Slopes(), settings);
    const PictureOutlines outlines = PictureOutlines::Trace(s);
    const PictureSpace space{s.width, s.height, 1.0f};
    std::vector<AreaMeshData> meshes;
    std::size_t triangles = 0;
    for (std::size_t r = 0; r < s.regions.size(); ++r) {
        meshes.push_back(BuildAreaMesh(outlines, static_cast<int>(r), space, {}));
        triangles += meshes.back().triangles.size() / 3;
    }
    // Every point of the picture (sampled well off the pixel grid) lies in exactly one cover.
    constexpr int Samples = 5;
    for (int y = 0; y < s.height * Samples; ++y) {
        for (int x = 0; x < s.width * Samples; ++x) {
            const float px = (x + 0.3713f) / Samples;
            const float py = (y + 0.6291f) / Samples;
            int covering = 0;
            for (const AreaMeshData& mesh : meshes) {
                covering +=
                    Rasteriser{mesh, static_cast<float>(s.width), static_cast<float>(s.height)}.Covers(px, py)
                        ? 1
                        : 0;
            }
            EXPECT_EQ(covering, 1) << px << "," << py;
        }
    }
    // Straight-ish staircases become long segments: far fewer triangles than pixel rows of runs.
    EXPECT_LT(triangles, 60u);
    // A shared chain has a region on each side.
    for (const OutlineChain& chain : outlines.Chains()) {
        EXPECT_NE(chain.positive, chain.negative);
        EXPECT_GE(chain.points.size(), 2u);
    }
}

// Where the line art is wider than a pixel a cover's border may run anywhere beneath it: stained glass
// leaded two pixels wide needs far fewer triangles than covers that follow the lead's edges, and still
// holds exactly its own pixels; the line art keeps the traced edges.
TEST(PictureOutlinesTest, CoversReachUnderWideLineArt) {
    RgbaImage glass;
    std::string error;
    ASSERT_TRUE(Generate("stained-glass", 160, 24, 5, glass, error)) << error;
    const Segmentation s = Segment(glass, SegmentationSettings{});
    const PictureOutlines outlines = PictureOutlines::Trace(s);
    const PictureSpace space{s.width, s.height, 1.0f};
    ASSERT_GT(s.regions.size(), 15u);
    std::size_t cover = 0;
    std::size_t traced = 0;
    for (std::size_t r = 0; r < s.regions.size(); ++r) {
        const AreaMeshData mesh = BuildAreaMesh(outlines, static_cast<int>(r), space, {});
        ExpectCoversItsPixels(mesh, s, static_cast<int>(r), "stained glass");
        cover += mesh.triangles.size() / 3;
        traced += Triangles(outlines.TracedLoops(static_cast<int>(r)));
    }
    EXPECT_LT(cover * 10, traced * 7)
        << cover << " cover triangles, " << traced << " along the traced borders";
    for (const OutlineChain& chain : outlines.Chains()) {
        if (!chain.coverPoints.empty()) {
            EXPECT_TRUE(chain.positive == Segmentation::Outline || chain.negative == Segmentation::Outline);
            EXPECT_EQ(chain.coverPoints.front(), chain.points.front());
            EXPECT_EQ(chain.coverPoints.back(), chain.points.back());
        }
    }
}
