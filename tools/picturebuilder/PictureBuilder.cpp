/*
 * Builds the content of a colouring picture from one artwork image, all in memory. The
 * segmentation feeds the label spots, the traced outlines, the art layers and the previews; from
 * these come the archive, the number model and the row that names the files. Two indices tie the
 * parts together: the region index links area objects, label spots and number entries, and the
 * palette entry links areas to symbols. Label numbers follow a third order, computed only after
 * the areas have been measured.
 */
#include "tools/picturebuilder/PictureBuilder.h"

#include "engine/platform/archive/ContentArchiveWriter.h"
#include "engine/platform/lzf/Lzf.h"
#include "engine/platform/nrbf/Serialization.h"
#include "tools/picturebuilder/AreaMesh.h"
#include "tools/picturebuilder/ColouredArtwork.h"
#include "tools/picturebuilder/LabelPlacement.h"
#include "tools/picturebuilder/LineArtField.h"
#include "tools/picturebuilder/NumberFont.h"
#include "tools/picturebuilder/PictureOutlines.h"

#include <algorithm>
#include <numeric>

namespace picturebuilder {

using engine::ContentArchiveWriter;
using nlohmann::json;

// The previews run from full to mini, and BuildPicture copies them to the row by index, so the
// order here must match that of the preview sides in the settings. Key "cat" gives "cat.archive",
// "cat.numbers" and "cat_full.preview" first.
PictureFiles PictureFiles::For(const std::string& key) {
    return {key + ".archive",
            key + ".numbers",
            {key + "_full.preview", key + "_medium.preview", key + "_mini.preview"}};
}

// Centres the picture in a white square as wide as its longer side and shrinks that to `side`
// pixels, three equal bytes each. A 1000 by 600 picture at side 100 has scale 10 and offsetY 200,
// so preview rows 0 to 19 and 80 to 99 stay white. `side` must be positive because it divides.
std::vector<std::uint8_t> RenderPreview(const Segmentation& segmentation, int side) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(side) * side * 3, 255);
    const int longest = std::max(segmentation.width, segmentation.height);
    const float scale = static_cast<float>(longest) / side;
    const int offsetX = (longest - segmentation.width) / 2;
    const int offsetY = (longest - segmentation.height) / 2;
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            // Box filter over the source pixels this preview pixel covers: the share of line art.
            const int x0 = static_cast<int>(px * scale) - offsetX;
            const int y0 = static_cast<int>(py * scale) - offsetY;
            // Each box is at least one source pixel wide and high. With a picture smaller than the
            // preview, say scale 0.5, pixel 0 would otherwise run from 0 to 0 and stay white.
            const int x1 = std::max(x0 + 1, static_cast<int>((px + 1) * scale) - offsetX);
            const int y1 = std::max(y0 + 1, static_cast<int>((py + 1) * scale) - offsetY);
            int lines = 0;
            int total = 0;
            for (int y = std::max(0, y0); y < std::min(segmentation.height, y1); ++y) {
                for (int x = std::max(0, x0); x < std::min(segmentation.width, x1); ++x) {
                    ++total;
                    lines += segmentation.LabelAt(x, y) == Segmentation::Outline ? 1 : 0;
                }
            }
            // The box lies wholly in the margin beside the picture: the white fill stands, and the
            // division below never sees a zero total.
            if (total == 0) {
                continue;
            }
            // Multiplying before dividing keeps the share in integers: 25 line pixels of 100 give
            // 255 - 63 = 192.
            const auto value = static_cast<std::uint8_t>(255 - 255 * lines / total);
            // Raw texture data starts at the bottom row.
            auto* out = &rgb[(static_cast<std::size_t>(side - 1 - py) * side + px) * 3];
            out[0] = out[1] = out[2] = value;
        }
    }
    return rgb;
}

namespace {

json Colour(const std::array<std::uint8_t, 3>& c) {
    return json::array({c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f});
}

} // namespace

// The output is filled step by step, so after a false return it may hold a mix of new and earlier
// content; use it only when the result is true. A failure leaves its reason in `error`.
bool BuildPicture(const RgbaImage& artwork, const PictureSettings& settings, PictureOutput& output,
                  std::string& error) {
    if (artwork.width <= 0 || artwork.height <= 0) {
        error = "the artwork is empty";
        return false;
    }
    // The font is needed only for the label sizes near the end, but checking it here fails before
    // the costly segmentation and tracing.
    const NumberFont* font = NumberFont::Shared();
    if (font == nullptr) {
        error = std::string("the number font cannot be read: ") + NumberFont::DefaultPath;
        return false;
    }
    const Segmentation segmentation = Segment(artwork, settings.segmentation);
    if (segmentation.regions.empty()) {
        error = "the artwork has no fillable region";
        return false;
    }
    const PictureSpace space{segmentation.width, segmentation.height, settings.pixelSize};
    const std::vector<LabelSpot> spots = PlaceLabels(segmentation);
    const PictureOutlines outlines = PictureOutlines::Trace(segmentation);

    // Palette entries in stored order: colours by first use in area order; unused colours are left out.
    std::vector<int> entryOfColour(segmentation.palette.size(), -1);
    // The two tables are inverse to each other: regions with colours 4, 1, 4 give colourOfEntry
    // {4, 1}, entryOfColour[4] = 0 and entryOfColour[1] = 1. Colours left at -1 are never looked
    // up later, as each lookup goes through a region's colour.
    std::vector<int> colourOfEntry;
    for (const Region& region : segmentation.regions) {
        if (entryOfColour[static_cast<std::size_t>(region.colour)] < 0) {
            entryOfColour[static_cast<std::size_t>(region.colour)] = static_cast<int>(colourOfEntry.size());
            colourOfEntry.push_back(region.colour);
        }
    }

    // Art layers: the coloured artwork beneath the covers, the line art above them.
    const RgbaImage coloured = ColouredArtwork(segmentation);
    const RgbaImage lines = LineArtDistanceField(segmentation, outlines);
    std::vector<std::uint8_t> colouredPng;
    std::vector<std::uint8_t> linesPng;
    // The second image is encoded only if the first succeeded, so `error` keeps the message of the
    // one that failed.
    if (!EncodePng(coloured, colouredPng, error) || !EncodePng(lines, linesPng, error)) {
        return false;
    }

    ContentArchiveWriter writer;
    // The inverse of the pixel size: at 0.01 units a pixel the sprites get 100 pixels per unit,
    // the same scale as the area positions.
    const float pixelsPerUnit = 1.0f / settings.pixelSize;
    const int root = writer.AddObject("Picture");
    writer.SetTransform(root, {0, 0, 0});
    const int artworkTexture = writer.AddTexture(std::move(colouredPng), coloured.width, coloured.height);
    const int linesTexture = writer.AddTexture(std::move(linesPng), lines.width, lines.height);
    const int artLayer = writer.AddObject("Artwork", root);
    writer.SetTransform(artLayer, {0, 0, 1});
    writer.AddComponent(artLayer, "SpriteRenderer",
                        {{"texture", artworkTexture}, {"pixelsPerUnit", pixelsPerUnit}});
    const int lineArt = writer.AddObject("LineArt", root);
    writer.SetTransform(lineArt, {0, 0, -1});
    writer.AddComponent(lineArt, "SpriteRenderer",
                        {{"texture", linesTexture},
                         {"pixelsPerUnit", pixelsPerUnit},
                         {"sortingOrder", 10},
                         {"distanceField", true}});

    const int palette = writer.AddObject("Palette", root);
    // Indexed by palette entry; the areas below and the root component both refer to symbols
    // through it. Names and keys count from 1 while TextureId counts from 0.
    std::vector<json> symbolRefs;
    for (std::size_t entry = 0; entry < colourOfEntry.size(); ++entry) {
        const int object = writer.AddObject("Symbol " + std::to_string(entry + 1), palette);
        const int component = writer.AddComponent(
            object, "LayerSymbolItem",
            {{"Key", settings.key + "_" + std::to_string(entry + 1)},
             {"Color", Colour(segmentation.palette[static_cast<std::size_t>(colourOfEntry[entry])])},
             {"TextureId", static_cast<int>(entry)},
             {"ItemType", 0}});
        symbolRefs.push_back(ContentArchiveWriter::ComponentRef(object, component));
    }

    // Areas, and each colour's largest squared half-diagonal (what the set-up sorts the palette by).
    const int areas = writer.AddObject("Areas", root);
    output.triangleCount = 0;
    std::vector<float> maxSize(colourOfEntry.size(), 0.0f);
    std::vector<engine::Vector3> positions;
    for (std::size_t r = 0; r < segmentation.regions.size(); ++r) {
        const Region& region = segmentation.regions[r];
        // World y runs up while rows run down, so the lower corner takes the largest row. The box
        // is inclusive, hence the + 1: columns 2 to 4 span corners 2 to 5, three pixels.
        const engine::Vector3 lo = space.PixelCorner(region.minX, region.maxY + 1);
        const engine::Vector3 hi = space.PixelCorner(region.maxX + 1, region.minY);
        const engine::Vector3 centre = (lo + hi) * 0.5f;
        // Pushed once per region in order, so positions[r] is region r's centre when the labels
        // are placed below.
        positions.push_back(centre);
        // The mesh builder, the object's transform and the label offsets all use this same centre
        // and must change together.
        const AreaMeshData mesh = BuildAreaMesh(outlines, static_cast<int>(r), space, centre);
        output.triangleCount += static_cast<int>(mesh.triangles.size() / 3);
        const int meshIndex = writer.AddMesh(mesh.vertices, mesh.triangles, mesh.uvs);
        const int entry = entryOfColour[static_cast<std::size_t>(region.colour)];
        const engine::Vector3 extents = (hi - lo) * 0.5f;
        // The largest area counts, not the sum: a box of 30 by 40 units gives 15 * 15 + 20 * 20 =
        // 625, and many small areas of a colour do not add up. Squares are enough, as the values
        // are only compared.
        maxSize[static_cast<std::size_t>(entry)] =
            std::max(maxSize[static_cast<std::size_t>(entry)], extents.SqrMagnitude());

        const int object = writer.AddObject("Area " + std::to_string(r), areas, true, settings.areaLayer);
        writer.SetTransform(object, centre);
        // The component indices returned here go into the references of LayerImageItem, so these
        // three have to be added before it. Drawing and collision share one mesh.
        const int filter = writer.AddComponent(object, "MeshFilter", {{"mesh", meshIndex}});
        const int renderer = writer.AddComponent(object, "MeshRenderer");
        const int collider = writer.AddComponent(object, "MeshCollider", {{"mesh", meshIndex}});
        writer.AddComponent(object, "LayerImageItem",
                            {{"_meshFilter", ContentArchiveWriter::ComponentRef(object, filter)},
                             {"_colliderMeshFilter", ContentArchiveWriter::ComponentRef(object, collider)},
                             {"_meshRenderer", ContentArchiveWriter::ComponentRef(object, renderer)},
                             {"_symbolItem", symbolRefs[static_cast<std::size_t>(entry)]}});
    }
    // Added once symbolRefs is complete and the line art object exists, since it refers to both;
    // the symbols stay in stored order here, not in the sorted order of the numbers.
    writer.AddComponent(root, "AssetImage",
                        {{"_generateSymbols", symbolRefs}, {"_borders", json::array({lineArt})}});
    auto archive = writer.Write();
    if (!archive) {
        error = archive.error();
        return false;
    }
    output.archive = std::move(archive).value();

    // Palette positions as the set-up numbers them: largest first (stable), tutorial in stored order.
    std::vector<int> order(colourOfEntry.size());
    std::iota(order.begin(), order.end(), 0);
    // A tutorial picture keeps the identity order, so its numbers follow the stored entries. The
    // strict comparison makes equal sizes count as ties, which the stable sort leaves in stored
    // order.
    if (!settings.tutorial) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return maxSize[static_cast<std::size_t>(a)] > maxSize[static_cast<std::size_t>(b)];
        });
    }
    // `order` lists entries by position and this is its inverse, position by entry. Sizes {4, 9,
    // 9} give order {1, 2, 0} and position {2, 0, 1}, so the first entry is numbered 3.
    std::vector<int> position(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        position[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    }
    output.numberModel = NumbersModel{};
    for (std::size_t r = 0; r < segmentation.regions.size(); ++r) {
        const LabelSpot& spot = spots[r];
        // The spot is in pixels from the picture's top left corner with y down; the minus sign
        // turns it to world y.
        const engine::Vector3 world =
            space.PixelCorner(0, 0) +
            engine::Vector3(spot.x * settings.pixelSize, -spot.y * settings.pixelSize, 0);
        NumbersModel::NumberModel label;
        // Stored relative to the area's centre, which is where its object stands.
        label.PositionX = world.x - positions[r].x;
        label.PositionY = world.y - positions[r].y;
        // Numbers shown start at 1. This is set before the scale, which depends on how wide the
        // written number is: a wider one gets a smaller height in the same circle.
        label.Number = position[static_cast<std::size_t>(
                           entryOfColour[static_cast<std::size_t>(segmentation.regions[r].colour)])] +
                       1;
        // The label mesh is one unit tall: the number written out fits inside the area's largest
        // circle, however small that is.
        label.Scale = LabelHeight(spot, font->InkWidth(label.Number)) * settings.pixelSize;
        // The key is the region index, the same r as in the object name "Area r".
        output.numberModel.Numbers.Set(static_cast<int32_t>(r), label);
    }
    auto numbers = engine::nrbf::WriteBinary(output.numberModel);
    if (!numbers) {
        error = "number file: " + numbers.error();
        return false;
    }
    output.numbers = std::move(numbers).value();

    for (std::size_t i = 0; i < 3; ++i) {
        const auto raw = RenderPreview(segmentation, settings.previewSides[i]);
        // Each preview is packed from raw pixels without its side length, so a reader has to get
        // the size from elsewhere.
        auto packed = engine::Lzf::Compress(raw);
        if (!packed) {
            error = "preview could not be packed";
            return false;
        }
        output.previews[i] = std::move(*packed);
    }

    // Nothing is written to disk here; the row only carries names derived from the key, and
    // whoever saves the buffers must use the same ones.
    const PictureFiles files = PictureFiles::For(settings.key);
    output.row = ImageModel{};
    output.row.Key = settings.key;
    output.row.Image = files.previews[0];
    output.row.MediumImage = files.previews[1];
    output.row.MiniImage = files.previews[2];
    // One archive serves all three platforms.
    output.row.Android = files.archive;
    output.row.Ios = files.archive;
    output.row.Web = files.archive;
    output.row.Categories = engine::nrbf::Array<std::string>(std::vector<std::string>{settings.category});
    output.row.Numbers = true;
    output.row.NumbersFile = files.numbers;
    output.row.UpdateDate();
    output.areaCount = static_cast<int>(segmentation.regions.size());
    output.colourCount = static_cast<int>(colourOfEntry.size());
    return true;
}

} // namespace picturebuilder
