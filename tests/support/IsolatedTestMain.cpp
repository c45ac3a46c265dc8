// The main of every test program. Each test case runs in its own process, many at once, so each
// process gets its own empty folder for what the game keeps between runs (preferences, saves, exported
// pictures): cases must not see each other's files, nor the files of a player on this machine.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <system_error>

namespace {

// A fresh folder under the temporary directory; empty when none could be made.
std::filesystem::path MakePrivateRoot() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    std::string pattern = (base / "colouring-tests-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path root = MakePrivateRoot();
    if (root.empty()) {
        std::cerr << "could not make a private data folder for the tests\n";
        return EXIT_FAILURE;
    }
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_PICTURES_DIR", (root / "Pictures").c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
