/*
 * Checks a static key-value store of ints, floats and strings that lives in memory and reaches
 * prefs.json through Save or the quit hooks. The usual path is set, save, Restart and get, so that
 * the values compared come from the file and not from memory. Other tests put damaged text in the
 * file, block the write or save from several threads, and then check what the store still returns.
 * The fixture's sandbox gives each test its own data folder.
 */
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

using engine::Application;
using engine::Files;
using engine::PlayerPrefs;
using engine::Subscription;

namespace {

// A restart as far as the store is concerned: memory forgotten, the file read again on next use.
void Restart() {
    // Writes nothing first, so changes that were not saved are gone; the file is read at the next
    // access, which lets a test alter it in between.
    PlayerPrefs::ResetToDefaults();
}

} // namespace

class PlayerPrefsTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so no prefs file is carried from one test to
    // the next.
    engine::testsupport::PlatformSandbox sandbox;
    std::filesystem::path prefsFile() const { return sandbox.dataPath() / "prefs.json"; }
};

TEST_F(PlayerPrefsTest, ValuesSurviveASaveAndReload) {
    EXPECT_EQ(PlayerPrefs::filePath(), prefsFile().string());
    PlayerPrefs::SetInt("skip_rateus", 3);
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("impression_revenue_sum", 0.1f);
    // JSON has no literal for NaN or infinity, so these two need a form of their own in the file
    // to come back.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("last_assets_folder", "/data/user/0/ä \"quoted\"\n");
    PlayerPrefs::SetString("", "empty key");
    ASSERT_TRUE(PlayerPrefs::Save());

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("skip_rateus"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    // Compared with EXPECT_EQ on purpose: 0.1f has no finite binary form equal to 0.1, so the text
    // must carry enough digits to give the same float again.
    EXPECT_EQ(PlayerPrefs::GetFloat("impression_revenue_sum"), 0.1f) << "floats round-trip exactly";
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetString("last_assets_folder"), "/data/user/0/ä \"quoted\"\n");
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
}

TEST_F(PlayerPrefsTest, UnsavedWritesAreLostAtRestart) {
    PlayerPrefs::SetInt("saved", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 1);
    // Changes memory only; the file still holds 1, which is what the read after Restart finds.
    PlayerPrefs::SetInt("saved", 2);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
    PlayerPrefs::SetFloat("value", 2.5f);
    // No conversion between types: the stored 2.5 does not become 2, the caller's default comes
    // back.
    EXPECT_EQ(PlayerPrefs::GetInt("value", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("value", "x"), "x");
    PlayerPrefs::SetInt("value", 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("value", 0.5f), 0.5f) << "setting another type replaced the float";
    EXPECT_EQ(PlayerPrefs::GetInt("value"), 4);
}

TEST_F(PlayerPrefsTest, DeletesArePersisted) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    // The save after this leaves an empty store in the file. That has to read as a good file:
    // taken for a damaged one, it would bring b back from the copy of the save before.
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, CorruptFilesGiveDefaults) {
    // Text that is no JSON, JSON cut off halfway, and complete JSON whose top level is not an
    // object. The last sample passes its length because it starts with a zero byte, which would
    // otherwise end the string at once.
    const std::vector<std::string> contents = {
        "",          "not json at all", "{\"ints\": {\"a\": 1",
        "[1, 2, 3]", "\"text\"",        std::string("\x00\xff\xfe", 3),
    };
    for (const std::string& content : contents) {
        ASSERT_TRUE(Files::CreateDirectories(sandbox.dataPath()));
        ASSERT_TRUE(Files::WriteAllText(prefsFile(), content));
        Restart();
        engine::testsupport::LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("a", 42), 42) << content;
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        // The store stays usable and replaces the broken file on the next save.
        PlayerPrefs::SetInt("a", 5);
        // The only save in a round, and it replaces a damaged file, so no ".old" copy arises. A
        // copy holding a = 5 would make the next round read 5 instead of 42.
        ASSERT_TRUE(PlayerPrefs::Save());
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    }
}

// A save keeps the replaced file as ".old"; a damaged, half-written or missing file is read from there,
// and is never moved onto it: the copy stays until a new good file is on disk.
TEST_F(PlayerPrefsTest, ADamagedFileIsReadFromTheCopyThatItNeverReplaces) {
    const std::filesystem::path backup = prefsFile().string() + ".old";
    // Each damage gets the current text of the file, which only the half-written case uses.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> damages = {
        {"half written",
         [this](const std::string& text) {
             ASSERT_TRUE(Files::WriteAllText(prefsFile(), text.substr(0, text.size() / 2)));
         }},
        {"garbage",
         [this](const std::string&) {
             ASSERT_TRUE(Files::WriteAllText(prefsFile(), "\x01\x02"));
         }},
        {"empty",
         [this](const std::string&) {
             ASSERT_TRUE(Files::WriteAllText(prefsFile(), ""));
         }},
        {"missing",
         [this](const std::string&) {
             ASSERT_TRUE(Files::Delete(prefsFile()));
         }},
    };
    for (const auto& [label, damage] : damages) {
        // Drops the previous round's keys, so that a value found later comes from this round.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("custom_install_date", "1700000000");
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetInt("skip_rateus", 2);
        // The second save moves the first file to ".old". The copy is thus one save behind: it has
        // the install date but not skip_rateus.
        ASSERT_TRUE(PlayerPrefs::Save());
        const auto copy = Files::ReadAllText(backup);
        ASSERT_TRUE(copy) << label;
        damage(*Files::ReadAllText(prefsFile()));

        Restart();
        EXPECT_EQ(PlayerPrefs::GetString("custom_install_date"), "1700000000") << label;
        EXPECT_FALSE(PlayerPrefs::HasKey("skip_rateus")) << label << ": newer than the copy";
        PlayerPrefs::SetInt("daily_reward_count", 1);
        ASSERT_TRUE(PlayerPrefs::Save()) << label;
        // The save just made must write the new file without keeping the damaged one; otherwise
        // the last good copy would be lost.
        EXPECT_EQ(Files::ReadAllText(backup), copy) << label << ": the damaged file went onto the copy";

        Restart();
        EXPECT_EQ(PlayerPrefs::GetString("custom_install_date"), "1700000000") << label;
        EXPECT_EQ(PlayerPrefs::GetInt("daily_reward_count"), 1) << label;
        // The new file read: the next save keeps it as the copy.
        PlayerPrefs::SetInt("daily_reward_count", 2);
        // Now the file being replaced is good, so it becomes the copy with count 1, while the new
        // file holds 2.
        ASSERT_TRUE(PlayerPrefs::Save()) << label;
        Restart();
        // Deleted between Restart and the first read, so the store finds no file and falls back to
        // the copy; hence 1 and not 2.
        ASSERT_TRUE(Files::Delete(prefsFile()));
        EXPECT_EQ(PlayerPrefs::GetInt("daily_reward_count"), 1) << label;
        Restart();
    }
}

TEST_F(PlayerPrefsTest, MalformedEntriesAreSkippedAndTheRestIsKept) {
    ASSERT_TRUE(Files::CreateDirectories(sandbox.dataPath()));
    ASSERT_TRUE(Files::WriteAllText(prefsFile(), R"({
        "ints": {"good": 3, "text": "x", "fraction": 1.5, "huge": 99999999999},
        "floats": {"f": 1.25, "bad": true},
        "strings": {"s": "ok", "n": 5},
        "unknown": 1
    })"));
    // Must exist before the first get, since that call reads the file and logs the warning.
    engine::testsupport::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "ok");
    for (const char* key : {"text", "fraction", "huge", "bad", "n"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    // Three entries from ints (text, 1.5, and 99999999999, which exceeds an int's 2147483647), one
    // from floats and one from strings make 5. The unknown top-level key is not counted.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "skipped 5"));
}

TEST_F(PlayerPrefsTest, QuitFlushesAfterTheOtherQuitHooks) {
    PlayerPrefs::SetInt("session_id_key", 1);
    // A quit hook registered later than the store's still runs before the flush.
    Subscription hook =
        Application::AddQuitHook([] { PlayerPrefs::SetString("last_assets_folder", "/old"); });
    // Save is not called in this test, so both values can reach the file only through the quit
    // sequence.
    Application::Quit();
    Application::RunQuitHooks();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("session_id_key"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("last_assets_folder"), "/old");
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheChangesPending) {
    // A file where the data folder should be makes the write fail.
    ASSERT_TRUE(Files::WriteAllText(sandbox.dataPath(), "in the way"));
    engine::testsupport::LogCapture log;
    PlayerPrefs::SetInt("daily_reward_count", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not save"));
    EXPECT_EQ(PlayerPrefs::GetInt("daily_reward_count"), 2);

    ASSERT_TRUE(Files::Delete(sandbox.dataPath()));
    // Nothing was set since the failed save, so that failure must have left the change marked as
    // unsaved; a store that took it for written would have nothing to write here, and Restart
    // would lose the value.
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("daily_reward_count"), 2);
}

TEST_F(PlayerPrefsTest, ConcurrentWritersAndSavesLoseNothing) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                // Each thread has its own keys, 400 in all, so a missing one means a lost write
                // and not an overwrite. Saves at i = 0, 25, 50 and 75 run while the other threads
                // are writing.
                PlayerPrefs::SetInt("k" + std::to_string(t) + "_" + std::to_string(i), i);
                if (i % 25 == 0) {
                    PlayerPrefs::Save();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 100; ++i) {
            // The default is -1 because 0 is a stored value: with a default of 0, a lost k0_0
            // would pass unnoticed.
            ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(t) + "_" + std::to_string(i), -1), i);
        }
    }
}
