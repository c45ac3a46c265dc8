#include "tools/picturebuilder/Catalogue.h"

#include "core/models/CategoriesModel.h"
#include "core/models/ImagesModel.h"
#include "engine/platform/nrbf/Serialization.h"
#include "tools/picturebuilder/GeneratedArt.h"
#include "tools/picturebuilder/PictureBuilder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace picturebuilder {
namespace {

namespace fs = std::filesystem;

bool WriteFile(const fs::path& path, const void* data, std::size_t size, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        error = path.string() + ": write failed";
        return false;
    }
    return true;
}

bool WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    return WriteFile(path, bytes.data(), bytes.size(), error);
}

// A file name from the catalogue description is one path component.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// An integer of a picture entry, its default when absent; false with a reason when it is not an
// integer in min..max.
bool ReadInt(const nlohmann::json& entry, const char* name, int fallback, int min, int max, int& value,
             std::string& error) {
    if (!entry.contains(name)) {
        value = fallback;
        return true;
    }
    const nlohmann::json& field = entry.at(name);
    if (!field.is_number_integer() || field.get<std::int64_t>() < min || field.get<std::int64_t>() > max) {
        error = std::string("\"") + name + "\" must be an integer in " + std::to_string(min) + ".." +
                std::to_string(max);
        return false;
    }
    value = field.get<int>();
    return true;
}

bool WritePicture(const PictureOutput& output, const std::string& key, const fs::path& outDir,
                  std::string& error) {
    const PictureFiles files = PictureFiles::For(key);
    if (!WriteBytes(outDir / "bundles" / "images" / "android" / files.archive, output.archive, error) ||
        !WriteBytes(outDir / "numbers" / files.numbers, output.numbers, error)) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!WriteBytes(outDir / "screenshots" / "default" / files.previews[i], output.previews[i], error)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool BuildOne(const std::string& input, const std::string& key, const std::string& category, int side,
              bool tutorial, const std::string& outDir, std::string& error) {
    if (!IsPlainName(key)) {
        error = "the key must be a plain file name";
        return false;
    }
    RgbaImage artwork;
    if (!LoadArtwork(input, side, artwork, error)) {
        return false;
    }
    PictureSettings settings;
    settings.key = key;
    settings.category = category;
    settings.tutorial = tutorial;
    PictureOutput output;
    if (!BuildPicture(artwork, settings, output, error) || !WritePicture(output, key, outDir, error)) {
        return false;
    }
    std::printf("%s: %dx%d, %d areas, %d colours, archive %zu bytes\n", key.c_str(), artwork.width,
                artwork.height, output.areaCount, output.colourCount, output.archive.size());
    return true;
}

bool BuildCatalogue(const std::string& cataloguePath, const std::string& outDir, std::string& error) {
    std::ifstream in(cataloguePath);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json catalogue = nlohmann::json::parse(text.str(), nullptr, false);
    if (catalogue.is_discarded() || !catalogue.is_object() || !catalogue.contains("pictures") ||
        !catalogue.contains("categories")) {
        error = cataloguePath + ": not a catalogue description";
        return false;
    }
    const fs::path base = fs::path(cataloguePath).parent_path();
    ImagesModel images;
    CategoriesModel categories;
    try {
        for (const auto& [key, entry] : catalogue.at("categories").items()) {
            CategoryModel category;
            category.Prior = entry.value("Prior", "0");
            category.Color = entry.value("Color", "");
            category.Localization = entry.value("Localization", key);
            category.Image = entry.value("Image", "");
            category.Icon = entry.value("Icon", "");
            categories.Categories.Set(key, category);
        }
        for (const auto& entry : catalogue.at("pictures")) {
            const std::string key = entry.at("key").get<std::string>();
            if (!IsPlainName(key)) {
                error = "picture key \"" + key + "\" is not a plain file name";
                return false;
            }
            // Every number is checked before it sizes anything.
            int side = 0;
            int count = 0;
            int seed = 0;
            PictureSettings settings;
            SegmentationSettings& segmentation = settings.segmentation;
            if (!ReadInt(entry, "side", 1024, MinSide, MaxSide, side, error) ||
                !ReadInt(entry, "count", 100, 1, std::numeric_limits<int>::max(), count, error) ||
                !ReadInt(entry, "seed", 1, 0, std::numeric_limits<int>::max(), seed, error) ||
                !ReadInt(entry, "minRegionPixels", segmentation.minRegionPixels, 1, 1 << 20,
                         segmentation.minRegionPixels, error) ||
                !ReadInt(entry, "maxColours", segmentation.maxColours, 1, 40, segmentation.maxColours,
                         error) ||
                !ReadInt(entry, "outlineValue", segmentation.outlineValue, 0, 255, segmentation.outlineValue,
                         error)) {
                error = key + ": " + error;
                return false;
            }
            RgbaImage artwork;
            if (entry.contains("generate")) {
                if (!Generate(entry.at("generate").get<std::string>(), side, count,
                              static_cast<std::uint32_t>(seed), artwork, error)) {
                    error = key + ": " + error;
                    return false;
                }
            } else {
                fs::path source = entry.at("source").get<std::string>();
                if (source.is_relative()) {
                    source = base / source;
                }
                if (!LoadArtwork(source.string(), side, artwork, error)) {
                    return false;
                }
            }
            settings.key = key;
            settings.category = entry.at("category").get<std::string>();
            settings.tutorial = entry.value("tutorial", false);
            PictureOutput output;
            if (!BuildPicture(artwork, settings, output, error)) {
                error = key + ": " + error;
                return false;
            }
            if (!WritePicture(output, key, outDir, error)) {
                return false;
            }
            output.row.Hidden = entry.value("hidden", false);
            images.Images.Set(key, output.row);
            auto* category = categories.Categories.Find(settings.category);
            if (!category) {
                error = key + ": category \"" + settings.category + "\" is not described";
                return false;
            }
            category->Items.push_back(key);
            std::printf("%s: %dx%d, %d areas, %d colours, archive %zu bytes\n", key.c_str(), artwork.width,
                        artwork.height, output.areaCount, output.colourCount, output.archive.size());
        }
    } catch (const std::exception& e) {
        error = cataloguePath + ": " + e.what();
        return false;
    }
    auto imagesJson = engine::nrbf::WriteJson(images, 2);
    auto categoriesJson = engine::nrbf::WriteJson(categories, 2);
    if (!imagesJson || !categoriesJson) {
        error = "the catalogue tables could not be written";
        return false;
    }
    return WriteFile(fs::path(outDir) / "data" / "Images.save.json", imagesJson->data(), imagesJson->size(),
                     error) &&
           WriteFile(fs::path(outDir) / "data" / "Categories.save.json", categoriesJson->data(),
                     categoriesJson->size(), error);
}

} // namespace picturebuilder
