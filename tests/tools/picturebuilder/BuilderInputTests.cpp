/*
 * Feeds the picture builder catalogues, generated art, SVG and PNG files and a font, and checks
 * both what it refuses and what it produces. The builder's functions report failure by returning
 * false and filling an error string, so the refusal tests often look for a telling word in that
 * string as well. File-based tests write their input into a temporary folder that lives as long as
 * the test's TempDir. The last tests compare encoded pixels with the engine's decoder and a
 * checked-in digit table with the font it is generated from.
 */
#include "engine/render/PngRgbaDecoder.h"
#include "tools/picturebuilder/Catalogue.h"
#include "tools/picturebuilder/GeneratedArt.h"
#include "tools/picturebuilder/NumberFont.h"
#include "tools/picturebuilder/RgbaImage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace picturebuilder;

namespace {

namespace fs = std::filesystem;

// Owns a folder named after the process id. Two instances alive in one process would share it, and
// the first destroyed would delete the other's files, so each test keeps to one.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("picturebuilder-input-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller opens it by the returned path. Writing a name again replaces
        // the file.
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

// Splices the entries in unescaped: the argument must already be valid JSON, with commas between
// several entries. They must use the category "patterns", the only one declared.
std::string Catalogue(const std::string& picture) {
    return R"({"categories": {"patterns": {"Prior": "1"}}, "pictures": [)" + picture + "]}";
}

} // namespace

// Numbers from a catalogue are checked before they size anything; each case would otherwise run out
// of memory, overflow or crash.
TEST(BuilderInputTest, CatalogueNumbersOutOfRangeAreRefused) {
    const TempDir dir;
    const struct {
        const char* entry;
        // A word the error must contain, so that an entry refused for some other fault does not
        // pass.
        const char* reason;
    } cases[] = {
        {R"({"key": "1", "category": "patterns", "side": 30000, "generate": "stained-glass", "count": 10})",
         "side"},
        {R"({"key": "1", "category": "patterns", "side": 256, "generate": "mandala", "count": 30000})",
         "count"},
        {R"({"key": "1", "category": "patterns", "side": 256, "generate": "mandala", "count": 1000000})",
         "count"},
        {R"({"key": "1", "category": "patterns", "side": 256, "generate": "stained-glass", "count": 0})",
         "count"},
        {R"({"key": "1", "category": "patterns", "side": 256, "generate": "stained-glass", "count": 1e9})",
         "count"},
        {R"({"key": "1", "category": "patterns", "side": -5, "generate": "mandala", "count": 3})", "side"},
        {R"({"key": "1", "category": "patterns", "side": "big", "generate": "mandala", "count": 3})", "side"},
        {R"({"key": "1", "category": "patterns", "side": 256, "generate": "mandala", "count": 3, "seed": -1})",
         "seed"},
        {R"({"key": "1", "category": "patterns", "side": 256, "generate": "mandala", "count": 3, "maxColours": 900})",
         "maxColours"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message left by an earlier case cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(BuildCatalogue(dir.Write("catalogue.json", Catalogue(c.entry)).string(),
                                    (dir.path / "out").string(), 1, error))
            << c.entry;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.entry << ": " << error;
    }
    // Numbers in range build.
    std::string error;
    EXPECT_TRUE(BuildCatalogue(
        dir.Write(
               "catalogue.json",
               Catalogue(
                   R"({"key": "1", "category": "patterns", "side": 128, "generate": "mandala", "count": 4})"))
            .string(),
        (dir.path / "out").string(), 1, error))
        << error;
}

std::string ReadAll(const fs::path& path) {
    // A file that cannot be opened reads as empty text, so callers that compare two files must
    // also check for emptiness.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pictures built side by side give the very files and tables a one-at-a-time build gives, rows in
// catalogue order; a failing entry fails the whole catalogue with its own reason.
TEST(CatalogueTest, ParallelBuildMatchesSequentialBuild) {
    const TempDir dir;
    const std::string pictures =
        R"({"key": "30", "category": "patterns", "side": 96, "generate": "mandala", "count": 3},
           {"key": "10", "category": "patterns", "side": 128, "generate": "stained-glass", "count": 20, "seed": 3},
           {"key": "20", "category": "patterns", "side": 112, "generate": "mandala", "count": 5})";
    const fs::path catalogue = dir.Write("catalogue.json", Catalogue(pictures));
    std::string error;
    ASSERT_TRUE(BuildCatalogue(catalogue.string(), (dir.path / "one").string(), 1, error)) << error;
    ASSERT_TRUE(BuildCatalogue(catalogue.string(), (dir.path / "three").string(), 3, error)) << error;
    for (const char* file :
         {"data/Images.save.json", "data/Categories.save.json", "bundles/images/android/10.archive",
          "bundles/images/android/20.archive", "bundles/images/android/30.archive", "numbers/20.numbers"}) {
        const std::string one = ReadAll(dir.path / "one" / file);
        // Without this, a file missing from both builds would compare equal.
        EXPECT_FALSE(one.empty()) << file;
        EXPECT_EQ(one, ReadAll(dir.path / "three" / file)) << file;
    }
    const std::string categories = ReadAll(dir.path / "three" / "data/Categories.save.json");
    // The catalogue's order 30, 10, 20 is neither ascending nor descending, so rows sorted by key
    // would fail here.
    EXPECT_LT(categories.find("\"30\""), categories.find("\"10\""));
    EXPECT_LT(categories.find("\"10\""), categories.find("\"20\""));

    // The three good entries come first, so the failure has to surface from among pictures that
    // build.
    const fs::path broken = dir.Write(
        "broken.json",
        Catalogue(pictures + R"(, {"key": "40", "category": "patterns", "source": "missing.svg"})"));
    EXPECT_FALSE(BuildCatalogue(broken.string(), (dir.path / "broken").string(), 3, error));
    EXPECT_NE(error.find("missing.svg"), std::string::npos) << error;
}

TEST(BuilderInputTest, GeneratedArtCountsAreBounded) {
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(Generate("mandala", 4096, 30000, 1, image, error));
    // A count just one above the side of 64.
    EXPECT_FALSE(Generate("stained-glass", 64, 65, 1, image, error));
    // An unknown kind of art is refused too.
    EXPECT_FALSE(Generate("spiral", 64, 4, 1, image, error));
    EXPECT_TRUE(Generate("mandala", 64, 8, 1, image, error)) << error;
    EXPECT_EQ(image.width, 64);
}

TEST(BuilderInputTest, ArtworkThatWouldExhaustMemoryIsRefused) {
    const TempDir dir;
    std::string error;
    RgbaImage image;
    // A billion laughs in a few hundred bytes: refused before the XML library expands it.
    const std::string laughs = R"(<?xml version="1.0"?>
<!DOCTYPE svg [<!ENTITY a "aaaaaaaaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;">]>
<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>&c;&c;&c;&c;</text></svg>)";
    EXPECT_FALSE(LoadSvg(dir.Write("laughs.svg", laughs).string(), 256, image, error));
    // Each entity level repeats the one below eight times, so &c; stands for 64 copies of &a; and
    // the text for 256. Looking for this word ties the refusal to the entities.
    EXPECT_NE(error.find("entities"), std::string::npos) << error;
    // A plain SVG loads, at a side within the cap only.
    const auto plain =
        dir.Write("plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                               R"(<rect width="10" height="10" fill="red"/></svg>)");
    EXPECT_TRUE(LoadSvg(plain.string(), 64, image, error)) << error;
    EXPECT_EQ(image.width, 64);
    EXPECT_FALSE(LoadSvg(plain.string(), MaxSide + 1, image, error));
    // A PNG over the side cap is refused from its header, before its pixels are allocated.
    RgbaImage wide(MaxSide + 1, 1);
    std::vector<std::uint8_t> png;
    // The encoder must accept the oversized width, or there would be no file to try the loader on.
    // One row keeps the image small.
    ASSERT_TRUE(EncodePng(wide, png, error)) << error;
    dir.Write("wide.png", std::string(png.begin(), png.end()));
    EXPECT_FALSE(LoadPng((dir.path / "wide.png").string(), image, error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
}

// The builder's PNGs hold the pixels exactly and give the game's decoder rows to start bands at (one
// every 128 rows, besides any libpng picks), so that a large texture unfilters on several threads.
TEST(BuilderInputTest, EncodedPngsDecodeInBandsToTheSamePixels) {
    RgbaImage image(300, 300);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // A row is 1200 bytes, so i / 1200 is the row and i % 4 the channel. The squared row makes
        // neighbouring rows differ, which exposes a shifted row. The first pixel is 0, 67, 134,
        // 201: its alpha is partial, so premultiplied colours would show up as well.
        image.pixels[i] = static_cast<std::uint8_t>((i * 7 + (i / 1200) * (i / 1200) + (i % 4) * 60) & 0xff);
    }
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodePng(image, png, error)) << error;
    std::size_t bands = 0;
    // Runs the bands on this thread from last to first, so a band that relied on an earlier one
    // being finished would give wrong pixels. It also keeps the largest count it was asked for.
    const engine::BandRunner counted = [&bands](std::size_t count,
                                                const std::function<void(std::size_t)>& band) {
        bands = std::max(bands, count);
        // The test comes before the decrement, so the unsigned index stops at 0: a count of 3 runs
        // 2, 1, 0, and a count of 0 runs nothing.
        for (std::size_t i = count; i-- > 0;) {
            band(i);
        }
    };
    engine::DecodedImage decoded;
    std::vector<std::uint8_t> scratch;
    ASSERT_TRUE(engine::PngRgbaDecoder::Decode(
        png, [](std::uint32_t, std::uint32_t) { return true; }, decoded, scratch, counted));
    // Bands starting at rows 0, 128 and 256 make three for 300 rows; libpng's own choices can only
    // add to them.
    EXPECT_GE(bands, 3u);
    ASSERT_EQ(decoded.pixels.size(), 300u * 300u);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            // The source counts rows from the top and the decoded image from the bottom: source
            // row 0 is decoded row 299, starting at index 89700.
            const std::uint8_t* p = image.At(x, y);
            // Bottom row first in the game.
            const engine::Color32 got = decoded.pixels[static_cast<std::size_t>(299 - y) * 300 + x];
            ASSERT_EQ(got, engine::Color32(p[0], p[1], p[2], p[3])) << x << ", " << y;
        }
    }
}

// The game draws numbers with the table generated from the font; it must be what the font gives.
TEST(NumberFontTest, GeneratedDigitTableMatchesTheFont) {
    const NumberFont* font = NumberFont::Shared();
    ASSERT_NE(font, nullptr);
    std::ifstream in(fs::path(GAME_SOURCE_DIR) / "colouring" / "picture" / "DigitGlyphs.h");
    std::stringstream committed;
    committed << in.rdbuf();
    // The whole text is compared, so even a hand edit to a comment or to spacing in the checked-in
    // header fails.
    EXPECT_EQ(committed.str(), font->GeneratedHeader())
        << "regenerate: picturebuilder digits " << NumberFont::DefaultPath
        << " colouring/picture/DigitGlyphs.h";
    // Digits are at most one unit tall, clockwise, and leave their holes and counters open.
    for (int d = 0; d < 10; ++d) {
        const DigitGlyph& glyph = font->Digit(d);
        float area = 0;
        float top = 0;
        // Written as t + 2 < size() because size() - 2 would wrap round for an empty list. Such a
        // glyph ends with area 0 and fails the lower bound below.
        for (std::size_t t = 0; t + 2 < glyph.triangles.size(); t += 3) {
            const auto& a = glyph.points[static_cast<std::size_t>(glyph.triangles[t])];
            const auto& b = glyph.points[static_cast<std::size_t>(glyph.triangles[t + 1])];
            const auto& c = glyph.points[static_cast<std::size_t>(glyph.triangles[t + 2])];
            // Half the cross product, negative for clockwise corners with y up: (0,0), (0,1),
            // (1,0) gives -0.5. Subtracting it below makes the total area positive.
            const float signedArea = ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
            EXPECT_LE(signedArea, 0) << d;
            area -= signedArea;
            top = std::max({top, a[1], b[1], c[1]});
        }
        EXPECT_LE(top, 1.0001f) << d;
        EXPECT_GT(area, 0.1f) << d;
        // A solid box one unit tall would have an area equal to its ink width. Staying under 0.8
        // of that leaves at least a fifth of the box empty, which a filled counter or overlapping
        // triangles would use up.
        EXPECT_LT(area, (glyph.inkRight - glyph.inkLeft) * 0.8f) << d;
    }
    // Two digits must measure nearly twice as wide as one, so a width taken from a single digit of
    // the number fails.
    EXPECT_GT(font->InkWidth(40), font->InkWidth(4) * 1.8f);
}
