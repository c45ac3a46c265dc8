// Writing and reading the largest save files: one picture's progress record with 3,000 filled areas and a
// catalogue of 5,000 pictures. "Serialize"/"Deserialize" are the record format alone (what the main thread
// pays for an asynchronous save); "Write"/"Read" add the file work of the model store (".new", fsync,
// rename to ".old", rename over the target; length check, read, decode). Beside our figures each
// Serialize/Deserialize run prints the platform's own serialiser on the same data ("platform_bytes",
// "platform_us"), as tests/fixtures/nrbf/generator/GameModels.cs measured it into platform-figures.txt.
#include "core/models/ImagesModel.h"
#include "core/models/UserDataModel.h"
#include "core/store/ModelFiles.h"
#include "engine/platform/Files.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using SavedImageModel = UserDataModel::ProgressImagesModel::SavedImageModel;

// A fresh folder for the files, removed when the program ends.
class BenchFolderHolder {
public:
    BenchFolderHolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "savefiles-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer, and the path is taken only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path = pattern;
    }
    ~BenchFolderHolder() {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor at program exit.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

// The folder is made on the first call, so a run limited to the Serialize and Deserialize cases
// creates none. Write and Read share the one folder.
const std::filesystem::path& BenchFolder() {
    static const BenchFolderHolder folder;
    return folder.path;
}

// One line of the generator's figures: "<name> bytes=<n> serialize_us=<t> deserialize_us=<t>".
struct PlatformFigures {
    // A figure that its line leaves out stays 0 and is printed as 0; only a missing name fails the
    // run.
    double bytes = 0;
    double serializeMicroseconds = 0;
    double deserializeMicroseconds = 0;
};

// Parses the file once per process, on first use, and keeps the result, since the library may call
// a benchmark function several times while it settles the iteration count. A file that can't be
// opened gives an empty map, which AddPlatformFigures then reports as missing figures.
const std::map<std::string, PlatformFigures>& PlatformFiguresByName() {
    static const std::map<std::string, PlatformFigures> figures = [] {
        std::map<std::string, PlatformFigures> read;
        std::ifstream file(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/nrbf/models/platform-figures.txt");
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream fields(line);
            std::string name;
            std::string field;
            fields >> name;
            PlatformFigures& entry = read[name];
            while (fields >> field) {
                // Splits at the first equals sign: "bytes=120" gives the key "bytes" and the value
                // 120. Words without one are skipped, and so are unknown keys further down.
                const size_t equals = field.find('=');
                if (equals == std::string::npos) {
                    continue;
                }
                const std::string key = field.substr(0, equals);
                const double value = std::strtod(field.c_str() + equals + 1, nullptr);
                if (key == "bytes") {
                    entry.bytes = value;
                } else if (key == "serialize_us") {
                    entry.serializeMicroseconds = value;
                } else if (key == "deserialize_us") {
                    entry.deserializeMicroseconds = value;
                }
            }
        }
        return read;
    }();
    return figures;
}

// The platform's figures for the same data beside ours; missing figures fail the run rather than
// printing a comparison with nothing.
void AddPlatformFigures(benchmark::State& state, const std::string& name, bool serialize) {
    // Called after the timed loop has ended, so neither the lookup nor the first parse of the file
    // counts towards our figures.
    const auto& figures = PlatformFiguresByName();
    const auto found = figures.find(name);
    if (found == figures.end()) {
        state.SkipWithError(("no platform figures for " + name).c_str());
        return;
    }
    state.counters["platform_bytes"] = found->second.bytes;
    state.counters["platform_us"] =
        serialize ? found->second.serializeMicroseconds : found->second.deserializeMicroseconds;
}

// Builds the same record on each call, with no random values, so sizes and times can be compared
// between runs.
SavedImageModel ProgressRecord() {
    SavedImageModel record;
    record.Timestamp = 638'000'000'000'000'000;
    record.Time = 1234.5f;
    record.CountTry = 3000;
    for (int area = 0; area < 3000; ++area) {
        // Fill order differs from area order, as in play.
        const int index = (area * 7919) % 3000;
        // 7919 shares no factor with 3000, so the indices 0 to 2999 each come up exactly once:
        // area 0 gives 0, area 1 gives 1919, area 2 gives 838. A multiplier with a common factor
        // would repeat indices and leave fewer than 3,000 distinct areas.
        record.Mask.Set(index, {index * 0.37f - 250.0f, area * 0.11f - 160.0f, 0.0f});
    }
    return record;
}

ImagesModel Catalogue() {
    ImagesModel catalogue;
    catalogue.Timestamp = 42;
    for (int i = 0; i < 5000; ++i) {
        // Steps of 97 keep the keys distinct and ten digits long; the last is 1,700,484,903, which
        // still fits a 32-bit int.
        const std::string key = std::to_string(1'700'000'000 + i * 97);
        ImageModel image;
        image.Key = key;
        image.Image = key + ".jpg";
        image.Ios = key + "_ios.bundle";
        image.Android = key + "_android.bundle";
        image.MiniImage = key + "_mini.jpg";
        image.MediumImage = key + "_medium.jpg";
        // The remainders mix the flags in fixed proportions: 1,000 popular, 556 premium and 100
        // hidden pictures. Picture 45, for example, is popular and premium but not hidden, and
        // falls in "cat15" and "col9".
        image.Popular = i % 5 == 0;
        image.Premium = i % 9 == 0;
        image.Hidden = i % 50 == 0;
        image.Timestamp = 1'700'000'000 + i;
        image.Categories = {"animals", "cat" + std::to_string(i % 30)};
        image.Collections = {"col" + std::to_string(i % 12)};
        image.Numbers = true;
        image.NumbersFile = key + ".numbers";
        if (i % 3 == 0) {
            image.ColoringAlgorithm = "disappearing_borders";
        }
        catalogue.Images.Set(key, image);
    }
    return catalogue;
}

template <class T>
void Serialize(benchmark::State& state, const T& model) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto written = ModelFiles::Serialize(model);
        // The model is const, so each pass yields the same size and the last one stands for all of
        // them.
        bytes = written->size();
        benchmark::DoNotOptimize(written);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

template <class T>
void Deserialize(benchmark::State& state, const T& model) {
    // Encoded once, outside the loop, so that only decoding is timed.
    const std::vector<std::uint8_t> bytes = *ModelFiles::Serialize(model);
    for (auto _ : state) {
        auto read = engine::nrbf::ReadBinary<T>(bytes);
        if (!read) {
            state.SkipWithError(read.error().c_str());
            // SkipWithError doesn't leave a range-based loop by itself, so the break is needed,
            // here and in the loops below.
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <class T>
void Write(benchmark::State& state, const T& model, const std::string& name) {
    const std::string path = (BenchFolder() / name).string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Encoded again on each pass because WriteBytes is given the buffer by move; the time
        // therefore covers both encoding and file work.
        auto written = ModelFiles::Serialize(model);
        // The size has to be read before the move below gives the buffer away.
        bytes = written->size();
        if (!ModelFiles::WriteBytes(path, std::move(*written))) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

template <class T>
void Read(benchmark::State& state, const T& model, const std::string& name) {
    const std::string path = (BenchFolder() / name).string();
    // Writes its own file first, so this case also works when a filter leaves out the matching
    // Write case.
    ModelFiles::WriteBytes(path, *ModelFiles::Serialize(model));
    // The length of the file on disk, not of the encoded model, is what the throughput is based
    // on.
    const std::size_t bytes = *engine::Files::Length(path);
    for (auto _ : state) {
        // The model is freed at the end of each pass, inside the timed loop, so its destruction is
        // part of the figure.
        std::unique_ptr<T> read = ModelFiles::ReadModel<T>(path);
        if (!read) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Built on first use and then shared read-only. It is evaluated as an argument, before the
// helper's loop starts, so building it is never timed.
const SavedImageModel& Record() {
    static const SavedImageModel record = ProgressRecord();
    return record;
}

const ImagesModel& Images() {
    static const ImagesModel images = Catalogue();
    return images;
}

void BM_ProgressRecord3000_Serialize(benchmark::State& state) {
    Serialize(state, Record());
    // The name must equal the first word of a line in platform-figures.txt; the flag picks the
    // serialising time, and false the deserialising one.
    AddPlatformFigures(state, "progress3000", true);
}
void BM_ProgressRecord3000_Deserialize(benchmark::State& state) {
    Deserialize(state, Record());
    AddPlatformFigures(state, "progress3000", false);
}
void BM_ProgressRecord3000_Write(benchmark::State& state) {
    Write(state, Record(), "512.save");
}
void BM_ProgressRecord3000_Read(benchmark::State& state) {
    // The same file name as the Write case, so whichever runs later replaces the file.
    Read(state, Record(), "512.save");
}
void BM_Catalogue5000_Serialize(benchmark::State& state) {
    Serialize(state, Images());
    AddPlatformFigures(state, "catalogue5000", true);
}
void BM_Catalogue5000_Deserialize(benchmark::State& state) {
    Deserialize(state, Images());
    AddPlatformFigures(state, "catalogue5000", false);
}
void BM_Catalogue5000_Write(benchmark::State& state) {
    Write(state, Images(), "Images.save");
}
void BM_Catalogue5000_Read(benchmark::State& state) {
    Read(state, Images(), "Images.save");
}

} // namespace

BENCHMARK(BM_ProgressRecord3000_Serialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgressRecord3000_Deserialize)->Unit(benchmark::kMicrosecond);
// Without UseRealTime the iteration count and the bytes per second follow CPU time; waiting for
// the disk shows up in the wall time column.
BENCHMARK(BM_ProgressRecord3000_Write)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgressRecord3000_Read)->Unit(benchmark::kMicrosecond);
// The catalogue's own times are printed in milliseconds, but "platform_us" stays in microseconds:
// 2,500 there equals 2.5 here.
BENCHMARK(BM_Catalogue5000_Serialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue5000_Deserialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue5000_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue5000_Read)->Unit(benchmark::kMillisecond);
