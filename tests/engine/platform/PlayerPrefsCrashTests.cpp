#include "TestSupport.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// A value flushed by Save is on disk: a process killed right after the flush loses nothing, and what
// it wrote after the flush without saving is simply absent.
TEST(PlayerPrefsCrash, AFlushedValueSurvivesAKillRightAfterTheFlush) {
    testsupport::PlatformSandbox sandbox;
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PlayerPrefs::SetInt("flushed", 42);
        PlayerPrefs::SetString("text", "written");
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("unsaved", 7);
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Read again from the file, as the next run does.
    const std::string dataPath = Application::persistentDataPath();
    PlayerPrefs::ResetToDefaults();
    Application::SetPersistentDataPath(dataPath);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("flushed"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "written");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

} // namespace
} // namespace engine
