/*
 * Runs the save-file command line in-process with string streams and checks its exit codes, its
 * messages and the files it leaves. Each test works in its own temporary directory, which goes
 * away with the fixture. Files are prepared and read back through the engine's own file and stream
 * functions, so a result is compared as a model and not as text. Exit code 0 means done, 1 that
 * the input or class could not be used, and 2 that the command line itself was incomplete or
 * unclear.
 */
#include "core/models/ImagesModel.h"
#include "core/models/UserDataModel.h"
#include "engine/platform/Files.h"
#include "engine/platform/nrbf/Serialization.h"
#include "tools/savefile/SaveFileTool.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using SavedImageModel = UserDataModel::ProgressImagesModel::SavedImageModel;

class SaveFileToolTest : public ::testing::Test {
protected:
    SaveFileToolTest() {
        std::string pattern = (fs::temp_directory_path() / "savefile-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so it needs the string's
        // own mutable buffer, and pattern holds the real directory only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        dir = pattern;
    }
    ~SaveFileToolTest() override {
        // With an error code remove_all reports a failed deletion there instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(dir, error);
    }

    // Both streams are emptied first, so out and err describe only the latest command and must be
    // checked before the next call. The input text stands in for standard input.
    int Run(std::vector<std::string> arguments, const std::string& input = "") {
        std::istringstream in(input);
        out.str("");
        err.str("");
        return SaveFileTool::Run(arguments, in, out, err);
    }

    fs::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SaveFileToolTest, PrintsAProgressRecordAndWritesItBackFromThatJson) {
    SavedImageModel record;
    record.CountTry = 3;
    record.Completed = true;
    // Key 9 goes in before key 2, so insertion order differs from sorted order and the check on
    // the first key can tell them apart.
    record.Mask.Set(9, {1.5f, -2.0f, 0.0f});
    record.Mask.Set(2, {0.25f, 4.0f, 0.0f});
    const fs::path file = dir / "512.save";
    ASSERT_TRUE(engine::Files::WriteAllBytes(file, engine::nrbf::WriteBinary(record).value()));

    ASSERT_EQ(Run({"print", file.string()}), 0) << err.str();
    // ordered_json keeps members as they were printed; the plain json type sorts its keys and
    // would put "2" first.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(out.str());
    EXPECT_EQ(json["CountTry"], 3);
    EXPECT_EQ(json["Mask"].begin().key(), "9") << "fill order kept";
    EXPECT_NE(err.str().find(std::string(SavedImageModel::TypeName)), std::string::npos);

    // Edited JSON goes back through the same field list; the previous file stays as ".old".
    nlohmann::ordered_json edited = json;
    edited["CountTry"] = 4;
    // The dash reads the JSON from the input stream. No type is given, so the class has to follow
    // from the numeric target name.
    ASSERT_EQ(Run({"write", "-", file.string()}, edited.dump()), 0) << err.str();
    auto written = engine::nrbf::ReadBinary<SavedImageModel>(*engine::Files::ReadAllBytes(file));
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(written->CountTry, 4);
    EXPECT_EQ(written->Mask, record.Mask);
    EXPECT_TRUE(fs::exists(dir / "512.save.old"));
}

TEST_F(SaveFileToolTest, TheTargetNameOrTypeOptionChoosesTheClass) {
    const fs::path source = dir / "images.json";
    // A text does not fit the Hidden member: it is skipped with a message, while the rest of the
    // image is still written and the exit code stays 0.
    ASSERT_TRUE(engine::Files::WriteAllText(source, R"({"Images": {"7": {"Key": "7", "Hidden": "nope"}}})"));
    ASSERT_EQ(Run({"write", source.string(), (dir / "Images.save").string()}), 0) << err.str();
    EXPECT_NE(err.str().find("skipped"), std::string::npos) << "members that do not fit are reported";
    auto images = engine::nrbf::ReadBinary<ImagesModel>(*engine::Files::ReadAllBytes(dir / "Images.save"));
    ASSERT_TRUE(images);
    EXPECT_NE(images->GetImage("7"), nullptr);

    EXPECT_EQ(SaveFileTool::TypeForFileName("UserData.save"), "UserDataModel");
    EXPECT_EQ(SaveFileTool::TypeForFileName("Configs.save"), "VersionsModel+ConfigModel");
    EXPECT_EQ(SaveFileTool::TypeForFileName("notes.txt"), "");
    // The .bin name maps to no class, so the same command fails until the type option names one.
    EXPECT_EQ(Run({"write", source.string(), (dir / "images.bin").string()}), 2);
    ASSERT_EQ(Run({"write", source.string(), (dir / "images.bin").string(), "--type", "ImagesModel"}), 0);

    // Printing as another class than the file holds is refused.
    EXPECT_EQ(Run({"print", (dir / "Images.save").string(), "--type", "SettingsModel"}), 1);
    EXPECT_NE(err.str().find("root"), std::string::npos) << err.str();
}

TEST_F(SaveFileToolTest, RefusesWhatItCannotRead) {
    const fs::path garbage = dir / "broken.save";
    ASSERT_TRUE(engine::Files::WriteAllText(garbage, "not a stream"));
    EXPECT_EQ(Run({"print", garbage.string()}), 1);
    EXPECT_NE(err.str().find("not a save file"), std::string::npos);
    EXPECT_EQ(Run({"print", (dir / "missing.save").string()}), 1);
    // The JSON is well formed but its root is an array, not an object; the check after it makes
    // sure that no target file is left behind.
    EXPECT_EQ(Run({"write", "-", (dir / "x.save").string()}, "[1, 2]"), 1);
    EXPECT_FALSE(fs::exists(dir / "x.save"));
    EXPECT_EQ(Run({"write", "-", (dir / "x.save").string(), "--type", "NoSuchModel"}, "{}"), 1);
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"frobnicate"}), 2);
    // The option is the last argument and has no value, which counts as a usage error.
    EXPECT_EQ(Run({"print", "--type"}), 2);
    ASSERT_EQ(Run({"types"}), 0);
    EXPECT_NE(out.str().find("ImagesModel (Images.save)"), std::string::npos);
}

} // namespace
