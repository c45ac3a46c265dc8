// The sample model files under tests/fixtures/nrbf/models were written by the platform's own serialiser
// (tests/fixtures/nrbf/generator/GameModels.cs), with nulls in texts, string arrays, lists, a dictionary
// and nested records, and with strings that several members share. Printed as JSON and written
// back, each must come out byte for byte as the platform wrote it.

#include "engine/platform/Files.h"
#include "tools/savefile/SaveFileTool.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Samples() {
    std::vector<fs::path> files;
    for (const auto& entry :
         fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "tests/fixtures/nrbf/models")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".save" || extension == ".numbers") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same]) {
        ++same;
    }
    return same;
}

} // namespace

TEST(SaveFilePlatformSamples, PrintedAndWrittenBackAsThePlatformWroteThem) {
    const std::vector<fs::path> samples = Samples();
    ASSERT_GE(samples.size(), 20u);
    for (const fs::path& sample : samples) {
        SCOPED_TRACE(sample.filename().string());
        const std::optional<std::vector<uint8_t>> original = engine::Files::ReadAllBytes(sample.string());
        ASSERT_TRUE(original.has_value());
        std::string error;
        std::string type;
        const std::optional<std::string> json = SaveFileTool::ToJson(*original, "", &error, &type);
        ASSERT_TRUE(json.has_value()) << error;
        std::vector<std::string> skipped;
        const std::optional<std::vector<uint8_t>> written =
            SaveFileTool::FromJson(*json, type, &error, &skipped);
        ASSERT_TRUE(written.has_value()) << error;
        EXPECT_TRUE(skipped.empty()) << skipped.front();
        EXPECT_EQ(*written, *original)
            << "first difference at offset " << FirstDifference(*written, *original) << "\n"
            << *json;
    }
}
