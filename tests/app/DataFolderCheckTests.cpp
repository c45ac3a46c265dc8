/*
 * Tests DataFolderProblem directly on good and bad folders, then runs the game binary on a bad one
 * and reads its exit code and error output. Both tests work under a temporary root that the
 * fixture makes and removes.
 */
#include "app/DataFolderCheck.h"
#include "engine/platform/Files.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The process id in the folder's name keeps test processes running at the same time apart. The
// constructor clears what an earlier process with the same id may have left.
class DataFolderCheckTest : public ::testing::Test {
protected:
    DataFolderCheckTest() {
        root = fs::temp_directory_path() / ("data-folder-check-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~DataFolderCheckTest() override {
        std::error_code error;
        // Owner rights come back first, since a folder without write permission can block its own
        // clean-up. The error codes keep the destructor from throwing, also when the folder was
        // never made.
        fs::permissions(root / "read-only", fs::perms::owner_all, error);
        fs::remove_all(root, error);
    }
    fs::path root;
};

TEST_F(DataFolderCheckTest, AFolderThatCannotHoldDataIsNamedAndAGoodOneIsLeftClean) {
    EXPECT_EQ(DataFolderProblem((root / "good").string()), std::nullopt);
    EXPECT_EQ(DataFolderProblem((root / "new" / "nested").string()), std::nullopt) << "made when missing";
    EXPECT_TRUE(fs::is_empty(root / "good")) << "the check leaves nothing behind";

    ASSERT_TRUE(engine::Files::WriteAllText(root / "a-file", "x"));
    fs::create_directories(root / "read-only");
    fs::permissions(root / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    const bool privileged = ::geteuid() == 0; // permissions do not hold back root
    struct Case {
        fs::path folder;
        bool cannotHoldData;
    };
    for (const Case& c :
         {Case{root / "a-file", true}, Case{"/dev/null", true}, Case{root / "a-file" / "below", true},
          Case{"/proc", true}, Case{root / "read-only", !privileged}, Case{"", true}}) {
        const auto problem = DataFolderProblem(c.folder.string());
        EXPECT_EQ(problem.has_value(), c.cannotHoldData) << c.folder << ": " << problem.value_or("none");
    }
}

// The game says so at start-up and ends with a failure instead of running without saves.
TEST_F(DataFolderCheckTest, TheGameRefusesToRunOnAFolderThatCannotHoldData) {
    const fs::path output = root / "stderr.txt";
    // The shell's status is a wait status, so it is checked for a normal exit before the exit code
    // is taken from it.
    const int status = std::system(
        ("'" GAME_BINARY "' --headless --frames 1 --data /dev/null 2> '" + output.string() + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    const auto text = engine::Files::ReadAllText(output);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("The data folder \"/dev/null\" cannot hold the game's data"), std::string::npos)
        << *text;
}

} // namespace
