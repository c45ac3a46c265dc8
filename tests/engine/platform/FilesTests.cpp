/*
 * Checks file operations on real files in temporary folders, with stress on what survives a
 * failure. ReplaceWithBackup goes through a ".new" file and keeps the previous version as ".old",
 * so the tests look for those neighbours as well as the target. Failures are reported through
 * return values: false or an empty optional. Further tests cover concurrent writers, name checks
 * and wildcard matching.
 */
#include "engine/platform/Files.h"
#include "tests/engine/platform/TestSupport.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::Files;
using engine::testsupport::TempDir;

namespace {

std::string Read(const std::filesystem::path& path) {
    return Files::ReadAllText(path).value_or("<missing>");
}

std::vector<std::string> Names(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        names.push_back(std::filesystem::path(path).filename().string());
    }
    return names;
}

// Runs check with the permissions of an ordinary user: root ignores permission bits, so as root it runs
// in a child process that has dropped to "nobody". Returns check's result.
bool AsOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) {
        return check();
    }
    // The child works on a copy of the memory, so variables changed by the check stay unchanged in
    // the parent. The result comes back through the exit code alone.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first: once the user id is dropped, the process may no longer change
        // its group. Exit code 2 also ends up as false below.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(2);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    // A failed fork or wait counts as a failed check, not as a pass.
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return false;
    }
    // A child killed by a signal has no exit code and gives false too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(Files, ReplaceWithBackupKeepsThePreviousVersionAsOld) {
    TempDir dir;
    const auto target = dir / "UserData.save";

    ASSERT_TRUE(Files::ReplaceWithBackup(target, std::string_view("first")));
    EXPECT_EQ(Read(target), "first");
    EXPECT_FALSE(Files::Exists(dir / "UserData.save.old")) << "nothing was replaced yet";

    ASSERT_TRUE(Files::ReplaceWithBackup(target, std::string_view("second")));
    ASSERT_TRUE(Files::ReplaceWithBackup(target, std::string_view("third")));
    EXPECT_EQ(Read(target), "third");
    // One earlier version is kept: after three writes ".old" holds the second, and the first is
    // gone.
    EXPECT_EQ(Read(dir / "UserData.save.old"), "second");
    EXPECT_FALSE(Files::Exists(dir / "UserData.save.new"));
}

TEST(Files, ReplaceWithBackupThatCannotWriteLeavesTheTargetAlone) {
    TempDir dir;
    const auto target = dir / "Settings.save";
    ASSERT_TRUE(Files::ReplaceWithBackup(target, std::string_view("v1")));
    // The second write creates the ".old" file, so the failure below can be checked against both
    // files.
    ASSERT_TRUE(Files::ReplaceWithBackup(target, std::string_view("v2")));

    // A folder in the way of ".new" makes the write fail for every user, root included.
    std::filesystem::create_directory(dir / "Settings.save.new");
    EXPECT_FALSE(Files::ReplaceWithBackup(target, std::string_view("v3")));
    EXPECT_EQ(Read(target), "v2");
    EXPECT_EQ(Read(dir / "Settings.save.old"), "v1");
}

TEST(Files, ReplaceWithBackupOverAFolderFailsAndCleansUp) {
    TempDir dir;
    // The folder has a child, so a plain rename or a removal of an empty folder cannot clear it
    // away.
    std::filesystem::create_directories(dir / "taken" / "child");
    EXPECT_FALSE(Files::ReplaceWithBackup(dir / "taken", std::string_view("x")));
    EXPECT_TRUE(Files::IsDirectory(dir / "taken" / "child"));
    // The new content may have been written before the failure; its file must not stay behind.
    EXPECT_FALSE(Files::Exists(dir / "taken.new"));
}

TEST(Files, WritesIntoAReadOnlyFolderReportFalseAndKeepTheOldFile) {
    TempDir dir;
    const auto folder = dir / "locked";
    ASSERT_TRUE(Files::CreateDirectories(folder));
    const auto target = folder / "Images.save";
    // Has to happen while the folder can still be written to.
    ASSERT_TRUE(Files::WriteAllText(target, "old"));
    // The other user must be able to pass through the outer folder. Otherwise the writes would
    // fail for that reason and not because of the locked folder.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // Without write permission on the folder, no entry can be created, renamed or removed in it.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    const bool bothRefused = AsOrdinaryUser([&] {
        // The target's own permissions are untouched, so its owner could still write to it in
        // place. The refusal shows that WriteAllText needs to create another file beside it.
        return !Files::WriteAllText(target, "new") &&
               !Files::ReplaceWithBackup(target, std::string_view("new"));
    });
    EXPECT_TRUE(bothRefused);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Names(Files::ListFiles(folder, "*")), std::vector<std::string>{"Images.save"})
        << "no .new, .old or temporary file left";
    ::chmod(folder.c_str(), 0755);
}

TEST(Files, WriteAllBytesReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto target = dir / "blob.bin";
    // Zero bytes at the start and end show that the length is carried along and the data is not
    // treated as a C string.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0};
    ASSERT_TRUE(Files::WriteAllBytes(target, bytes));
    ASSERT_TRUE(Files::WriteAllText(target, "short"));
    EXPECT_EQ(Read(target), "short");
    ASSERT_TRUE(Files::WriteAllBytes(target, bytes));
    EXPECT_EQ(Files::ReadAllBytes(target), bytes);
    EXPECT_EQ(Files::Length(target), 5u);
    EXPECT_EQ(Names(Files::ListFiles(dir.path(), "*")), std::vector<std::string>{"blob.bin"});

    EXPECT_FALSE(Files::WriteAllText(dir / "missing" / "x", "x")) << "the folder is not created";
}

TEST(Files, ConcurrentReplacesOfOnePathNeverMixContents) {
    TempDir dir;
    const auto target = dir / "ProgressImages.save";
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        // The number t is captured by value, since the loop changes it while the threads run.
        writers.emplace_back([&, t] {
            // Each writer fills its content with one letter of its own, so a mixture can be
            // recognised from the file alone.
            const std::string content(4096, static_cast<char>('a' + t));
            for (int i = 0; i < 25; ++i) {
                if (!Files::ReplaceWithBackup(target, std::string_view(content))) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        // Joined before the files are read, and before the temporary folder and the counter go out
        // of scope.
        writer.join();
    }
    EXPECT_EQ(failures.load(), 0);
    // Any writer may finish last, so the test does not expect a certain letter, just a single one
    // throughout. The backup must be whole as well.
    for (const auto& path : {target, dir / "ProgressImages.save.old"}) {
        const std::string content = Read(path);
        // Stops the test on a wrong size, so that content[0] below is not taken from an empty
        // string.
        ASSERT_EQ(content.size(), 4096u) << path;
        EXPECT_EQ(content.find_first_not_of(content[0]), std::string::npos) << "mixed content in " << path;
    }
    EXPECT_FALSE(Files::Exists(dir / "ProgressImages.save.new"));
}

TEST(Files, ReadsOfMissingOrNonRegularPathsGiveNothing) {
    TempDir dir;
    EXPECT_FALSE(Files::ReadAllBytes(dir / "nope").has_value());
    EXPECT_FALSE(Files::ReadAllBytes(dir.path()).has_value());
    EXPECT_FALSE(Files::Length(dir.path()).has_value());
    ASSERT_TRUE(Files::CreateOrTruncate(dir / "empty"));
    // An empty file gives an empty vector, which is a value, while a missing file or a folder
    // gives none.
    EXPECT_EQ(Files::ReadAllBytes(dir / "empty"), std::vector<std::uint8_t>{});
}

TEST(Files, DeleteMoveAndFolders) {
    TempDir dir;
    const auto a = dir / "a.txt";
    const auto b = dir / "b.txt";
    ASSERT_TRUE(Files::WriteAllText(a, "A"));
    ASSERT_TRUE(Files::WriteAllText(b, "B"));

    EXPECT_FALSE(Files::Move(a, b)) << "no overwrite unless asked";
    // The refused move must also leave the destination's content as it was.
    EXPECT_EQ(Read(b), "B");
    EXPECT_TRUE(Files::Move(a, b, true));
    EXPECT_EQ(Read(b), "A");
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_FALSE(Files::Move(dir / "gone", dir / "c.txt"));

    EXPECT_TRUE(Files::Delete(b));
    EXPECT_FALSE(Files::Exists(b));
    EXPECT_TRUE(Files::Delete(b)) << "an absent file counts as deleted";

    ASSERT_TRUE(Files::CreateDirectories(dir / "x" / "y"));
    EXPECT_TRUE(Files::CreateDirectories(dir / "x" / "y")) << "an existing folder is fine";
    ASSERT_TRUE(Files::WriteAllText(dir / "x" / "y" / "f", "f"));
    // The folder is not empty here; DeleteDirectory is the call that removes it with its contents.
    EXPECT_FALSE(Files::Delete(dir / "x")) << "Delete does not remove folders";
    EXPECT_TRUE(Files::DeleteDirectory(dir / "x"));
    EXPECT_FALSE(Files::Exists(dir / "x"));

    ASSERT_TRUE(Files::WriteAllText(dir / "file", "f"));
    EXPECT_FALSE(Files::CreateDirectories(dir / "file")) << "a file in the way";
}

TEST(Files, IsSinglePathComponent) {
    struct Case {
        // A std::string rather than a char pointer, because one case has a zero byte in the middle
        // and needs an explicit length of 10.
        std::string name;
        bool expected;
    };
    // Dots are refused when they are the whole name, "." or "..", and allowed inside one, as in
    // "a..b". Backslashes are refused like slashes, although Linux permits them in file names.
    const std::vector<Case> cases = {
        {"Images.save", true},
        {"picture_01.zip", true},
        {"a..b", true},
        {".hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../UserData.save", false},
        {"folder/file", false},
        {"/etc/passwd", false},
        {"..\\..\\x", false},
        {"trailing/", false},
        {std::string("name\0.save", 10), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::IsSinglePathComponent(c.name), c.expected) << "'" << c.name << "'";
    }
}

TEST(Files, ListFilesMatchesNamesOfRegularFilesOnly) {
    TempDir dir;
    // Written out of order on purpose; the lists below are expected sorted by name.
    for (const char* name : {"b.save", "a.save", "a.save.old", "a.save.new", "notes.txt", "x.SAVE"}) {
        ASSERT_TRUE(Files::WriteAllText(dir / name, "x"));
    }
    // The name fits the pattern, but a folder must not be listed.
    ASSERT_TRUE(Files::CreateDirectories(dir / "folder.save"));

    const auto saves = Files::ListFiles(dir.path(), "*.save");
    // The pattern has to cover the whole name and respects case, so "a.save.old" and "x.SAVE" are
    // left out.
    EXPECT_EQ(Names(saves), (std::vector<std::string>{"a.save", "b.save"}));
    EXPECT_EQ(saves.front(), (dir / "a.save").string()) << "full paths";
    EXPECT_EQ(Names(Files::ListFiles(dir.path(), "?.save*")),
              (std::vector<std::string>{"a.save", "a.save.new", "a.save.old", "b.save"}));
    EXPECT_TRUE(Files::ListFiles(dir / "missing", "*").empty());
}

TEST(Files, MatchesPattern) {
    struct Case {
        const char* name;
        const char* pattern;
        bool expected;
    };
    // A star matches any run of characters, including none, and a question mark exactly one. For
    // "abcabd" against "*abd", the match begun at the first "ab" fails on "c", so the matcher has
    // to go back and let the star take "abc".
    const Case cases[] = {
        {"clip.mp4", "*.mp4", true},
        {"clip.mp4.part", "*.mp4", false},
        {".mp4", "*.mp4", true},
        {"a", "?", true},
        {"", "?", false},
        {"", "*", true},
        {"", "", true},
        {"x", "", false},
        {"aXbYb", "*a*b", true},
        {"abcabd", "*abd", true},
        {"abcabe", "*abd", false},
        {"name", "n*e*", true},
        {"name", "N*", false},
        {"a*b", "a*b", true},
        {"ab", "a**b", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern), c.expected) << c.name << " ~ " << c.pattern;
    }
}
