#include "tools/picturebuilder/ColouredArtwork.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace picturebuilder;

// Beneath the covers, line art shows the colour of the region beside it, so a seam between a cover
// and the line's anti-aliased edge shows the area's own colour, never a black pixel staircase; line
// art near the outside of the picture stays transparent, so no colour shows past its outer line.
TEST(ColouredArtworkTest, LineArtTakesTheNeighbouringColourAndStaysClearOfTheOutside) {
    const std::vector<std::string> rows = {"........", "........", "..####..", "..#AA##.", "..#AA#B#",
                                           "..######", "..######", "..##BB##", "..##BB##", "..######"};
    const std::map<char, std::array<std::uint8_t, 4>> colours = {
        {'.', {0, 0, 0, 0}}, {'#', {0, 0, 0, 255}}, {'A', {220, 30, 30, 255}}, {'B', {30, 60, 220, 255}}};
    RgbaImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto& c = colours.at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            std::copy(c.begin(), c.end(), image.At(x, y));
        }
    }
    SegmentationSettings settings;
    settings.minRegionPixels = 1;
    const Segmentation s = Segment(image, settings);
    ASSERT_EQ(s.regions.size(), 3u);
    const RgbaImage artwork = ColouredArtwork(s);
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = artwork.At(x, y);
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const std::array<int, 4> red = at(3, 3);
    const std::array<int, 4> blue = at(4, 7);
    EXPECT_GT(red[0], 200);
    EXPECT_GT(blue[2], 200);
    EXPECT_EQ(red[3], 255);
    EXPECT_EQ(at(6, 4), blue);
    // Line art between two regions, two pixels from the outside and further: the nearer region's colour.
    EXPECT_EQ(at(4, 5), red);
    EXPECT_EQ(at(4, 6), blue);
    // Line art within two pixels of the outside (or of the picture's frame): transparent.
    EXPECT_EQ(at(2, 5)[3], 0);
    EXPECT_EQ(at(3, 2)[3], 0);
    EXPECT_EQ(at(7, 5)[3], 0);
    EXPECT_EQ(at(0, 0)[3], 0);
}
