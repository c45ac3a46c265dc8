/*
 * Builds pictures from artwork and writes their files, one at a time or as a whole catalogue
 * described in JSON. BuildCatalogue works in stages: it reads the categories, has PlanPicture
 * check each entry into a plan, lets worker threads turn plans into results through Build, and
 * gathers the results into two data tables, written last and only if each picture succeeded. The
 * threads share the plans, which they only read, an atomic index, and one result slot per picture.
 * BuildOne does the same work for a single picture, without plan or tables.
 */
#include "tools/picturebuilder/Catalogue.h"

#include "core/models/CategoriesModel.h"
#include "core/models/ImagesModel.h"
#include "engine/platform/nrbf/Serialization.h"
#include "tools/picturebuilder/GeneratedArt.h"
#include "tools/picturebuilder/PictureBuilder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

namespace picturebuilder {
namespace {

namespace fs = std::filesystem;

// Creates missing parent directories and replaces an existing file. A failed open is not tested at
// once: it leaves the stream in a failed state, which the check at the end reports.
bool WriteFile(const fs::path& path, const void* data, std::size_t size, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closed before the check, because buffered bytes may reach the disk only here and a full disk
    // would otherwise go unnoticed.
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
    // Both kinds of slash are refused, so a key cannot name a file in another directory. A NUL
    // would end the name early once it is passed on as a C string.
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
    // A number such as 5.0 is a float to the JSON library and is refused. The range is compared in
    // 64 bits before narrowing: 4294967297 would otherwise become 1 as an int.
    if (!field.is_number_integer() || field.get<std::int64_t>() < min || field.get<std::int64_t>() > max) {
        error = std::string("\"") + name + "\" must be an integer in " + std::to_string(min) + ".." +
                std::to_string(max);
        return false;
    }
    value = field.get<int>();
    return true;
}

// Writes the archive, the numbers and the three previews, stopping at the first failure. Files
// written before it stay on disk.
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

std::string Summary(const std::string& key, const RgbaImage& artwork, const PictureOutput& output) {
    // snprintf cuts a longer line to 159 characters and still ends it with a NUL.
    char line[160];
    std::snprintf(line, sizeof line, "%s: %dx%d, %d areas, %d colours, %d triangles, archive %zu bytes",
                  key.c_str(), artwork.width, artwork.height, output.areaCount, output.colourCount,
                  output.triangleCount, output.archive.size());
    return line;
}

} // namespace

// Segmentation settings keep their defaults here; only catalogue entries can change them. The key
// is checked before the artwork is loaded, and the line is printed only after all files are
// written.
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
    std::printf("%s\n", Summary(key, artwork, output).c_str());
    return true;
}

namespace {

// One catalogue entry, checked: everything a worker needs to build it on its own.
struct PlannedPicture {
    std::string key;
    PictureSettings settings;
    bool hidden = false;
    // A name here sends Build to Generate, and `source` stays empty; otherwise `source` is the
    // path given to LoadArtwork. `count` and `seed` matter only to generated artwork.
    std::string generate;
    std::string source;
    int side = 0;
    int count = 0;
    int seed = 0;
};

// The slot one worker fills for one picture. `summary` and `row` are filled only on success, and
// `ok` is set last, so each early return in Build counts as a failure.
struct BuiltPicture {
    bool ok = false;
    std::string error;
    std::string summary;
    ImageModel row;
};

// Reports bad numbers and names through `error`, but a missing key or a value of the wrong JSON
// type throws from the library; BuildCatalogue catches that.
bool PlanPicture(const nlohmann::json& entry, const fs::path& base, PlannedPicture& plan,
                 std::string& error) {
    plan.key = entry.at("key").get<std::string>();
    if (!IsPlainName(plan.key)) {
        error = "picture key \"" + plan.key + "\" is not a plain file name";
        return false;
    }
    // Every number is checked before it sizes anything.
    SegmentationSettings& segmentation = plan.settings.segmentation;
    // The first failing ReadInt stops the chain, so its reason is the one kept. The segmentation
    // fields are both default and target: the default is passed by value, so an absent entry
    // leaves the field as it was.
    if (!ReadInt(entry, "side", 1024, MinSide, MaxSide, plan.side, error) ||
        !ReadInt(entry, "count", 100, 1, std::numeric_limits<int>::max(), plan.count, error) ||
        !ReadInt(entry, "seed", 1, 0, std::numeric_limits<int>::max(), plan.seed, error) ||
        !ReadInt(entry, "minRegionPixels", segmentation.minRegionPixels, 1, 1 << 20,
                 segmentation.minRegionPixels, error) ||
        !ReadInt(entry, "maxColours", segmentation.maxColours, 1, 40, segmentation.maxColours, error) ||
        !ReadInt(entry, "outlineValue", segmentation.outlineValue, 0, 255, segmentation.outlineValue,
                 error)) {
        error = plan.key + ": " + error;
        return false;
    }
    if (entry.contains("generate")) {
        plan.generate = entry.at("generate").get<std::string>();
    } else {
        fs::path source = entry.at("source").get<std::string>();
        // A relative source is taken from the catalogue file's directory, not from the working
        // directory.
        plan.source = (source.is_relative() ? base / source : source).string();
    }
    plan.settings.key = plan.key;
    plan.settings.category = entry.at("category").get<std::string>();
    plan.settings.tutorial = entry.value("tutorial", false);
    plan.hidden = entry.value("hidden", false);
    return true;
}

// Runs on several threads at once, so it touches only its own locals, the shared plan, which it
// reads, and files named after the plan's key.
BuiltPicture Build(const PlannedPicture& plan, const fs::path& outDir) {
    BuiltPicture built;
    RgbaImage artwork;
    if (!plan.generate.empty()) {
        if (!Generate(plan.generate, plan.side, plan.count, static_cast<std::uint32_t>(plan.seed), artwork,
                      built.error)) {
            built.error = plan.key + ": " + built.error;
            return built;
        }
    } else if (!LoadArtwork(plan.source, plan.side, artwork, built.error)) {
        return built;
    }
    PictureOutput output;
    if (!BuildPicture(artwork, plan.settings, output, built.error)) {
        built.error = plan.key + ": " + built.error;
        return built;
    }
    if (!WritePicture(output, plan.key, outDir, built.error)) {
        return built;
    }
    built.row = output.row;
    // BuildPicture knows nothing of `hidden`, since the settings do not carry it; it is added to
    // the row here.
    built.row.Hidden = plan.hidden;
    built.summary = Summary(plan.key, artwork, output);
    built.ok = true;
    return built;
}

} // namespace

bool BuildCatalogue(const std::string& cataloguePath, const std::string& outDir, int jobs,
                    std::string& error) {
    std::ifstream in(cataloguePath);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON gives a discarded value. A file that cannot be opened leaves
    // the text empty, which ends the same way.
    const nlohmann::json catalogue = nlohmann::json::parse(text.str(), nullptr, false);
    if (catalogue.is_discarded() || !catalogue.is_object() || !catalogue.contains("pictures") ||
        !catalogue.contains("categories")) {
        error = cataloguePath + ": not a catalogue description";
        return false;
    }
    const fs::path base = fs::path(cataloguePath).parent_path();
    ImagesModel images;
    CategoriesModel categories;
    std::vector<PlannedPicture> plans;
    try {
        // Categories come first, so that each picture's category can be looked up while planning.
        // A category without a Localization uses its own key.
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
            PlannedPicture plan;
            if (!PlanPicture(entry, base, plan, error)) {
                return false;
            }
            if (!categories.Categories.Find(plan.settings.category)) {
                error = plan.key + ": category \"" + plan.settings.category + "\" is not described";
                return false;
            }
            plans.push_back(std::move(plan));
        }
    } catch (const std::exception& e) {
        error = cataloguePath + ": " + e.what();
        return false;
    }

    // Pictures are independent: workers take the next one until none is left; results keep catalogue order.
    std::vector<BuiltPicture> built(plans.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The post-increment hands each index to exactly one worker; a value past the end makes
        // that worker stop.
        for (std::size_t i = next++; i < plans.size(); i = next++) {
            built[i] = Build(plans[i], outDir);
        }
    };
    std::vector<std::thread> workers;
    const std::size_t workerCount =
        std::min(plans.size(), static_cast<std::size_t>(std::clamp(jobs, 1, MaxJobs)));
    // Starts at 1 because the calling thread is a worker too: 3 pictures with 8 jobs give two
    // threads plus this one. With no pictures, no thread starts and the call to work returns at
    // once.
    for (std::size_t i = 1; i < workerCount; ++i) {
        workers.emplace_back(work);
    }
    work();
    // The slots may be read only after the joins, which also make the workers' writes visible
    // here.
    for (std::thread& worker : workers) {
        worker.join();
    }

    // By now each picture has been tried, so a failure here ends the call without tables while
    // files of other pictures remain.
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (!built[i].ok) {
            error = built[i].error;
            return false;
        }
        std::printf("%s\n", built[i].summary.c_str());
        images.Images.Set(plans[i].key, built[i].row);
        // Find is dereferenced unchecked because planning has already refused unknown categories.
        categories.Categories.Find(plans[i].settings.category)->Items.push_back(plans[i].key);
    }
    // Both tables are turned into text before either is written, so a failure here leaves the
    // table files untouched.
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
