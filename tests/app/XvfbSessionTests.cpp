/*
 * Checks that a virtual display session and a program started on it leave no running process
 * behind. One test ends them through their destructors; the other forks a child that builds both,
 * sends their group ids through a pipe and kills itself with SIGKILL. Each keeps plain group ids,
 * because the objects that held them are gone when GroupAlive is asked.
 */
#include "tests/app/XvfbSession.h"

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) {
    // The process id keeps concurrent runs apart. A leftover folder is removed first, since an old
    // display.env in it would satisfy the session's wait at once.
    const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    return folder;
}

class XvfbSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb::OnPath("xvfb-run")) {
            GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps.sh installs it)";
        }
    }
};

// The window tests remove their folder before the session ends; the display and the program on it end
// all the same.
TEST_F(XvfbSessionTest, EndingTheSessionLeavesNoProcessEvenWithItsFolderGone) {
    const fs::path folder = FreshFolder("xvfb-session");
    pid_t displayGroup = -1;
    pid_t programGroup = -1;
    {
        xvfb::Session session(folder);
        ASSERT_TRUE(session.ok());
        displayGroup = session.group();
        // Declared after the session, so it is destroyed first and the program ends while its
        // display is still up. `exec` makes the shell's pid, and so the group id, that of sleep
        // itself.
        xvfb::Background program(session, "exec sleep 600");
        programGroup = program.pid();
        EXPECT_TRUE(program.Running());
        EXPECT_TRUE(xvfb::GroupAlive(displayGroup));
        fs::remove_all(folder);
    }
    EXPECT_FALSE(xvfb::GroupAlive(programGroup));
    EXPECT_FALSE(xvfb::GroupAlive(displayGroup));
}

// A test process killed outright runs no destructor: the display and the program still end with it.
TEST_F(XvfbSessionTest, ATestProcessKilledOutrightLeavesNoProcess) {
    const fs::path folder = FreshFolder("xvfb-killed");
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t test = ::fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        ::close(report[0]);
        xvfb::Session session(folder);
        xvfb::Background program(session, "exec sleep 600");
        // Until the shell has exec'd, its command line starts with "sh"; waiting for "sleep" means
        // the kill hits the program itself.
        xvfb::WaitFor(
            [&] {
                return xvfb::ReadText("/proc/" + std::to_string(program.pid()) + "/cmdline")
                    .starts_with("sleep");
            },
            5.0);
        // Without a display the first id is sent as -1, which the parent reports as "no virtual
        // display".
        const pid_t groups[2] = {session.ok() ? session.group() : -1, program.pid()};
        if (::write(report[1], groups, sizeof groups) != static_cast<ssize_t>(sizeof groups)) {
            ::_exit(1);
        }
        ::raise(SIGKILL);
    }
    ::close(report[1]);
    pid_t groups[2] = {-1, -1};
    const ssize_t got = ::read(report[0], groups, sizeof groups);
    ::close(report[0]);
    int status = 0;
    ::waitpid(test, &status, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof groups));
    ASSERT_GT(groups[0], 0) << "no virtual display";
    ASSERT_GT(groups[1], 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Polled, because both ends follow the child's death with a delay: the program gets its
    // parent-death signal, while the display waits for `cat` to see the closed pipe and for
    // xvfb-run to stop its server, hence the longer limit.
    EXPECT_TRUE(xvfb::WaitFor([&] { return !xvfb::GroupAlive(groups[1]); }, 10.0))
        << "the program outlived the test";
    EXPECT_TRUE(xvfb::WaitFor([&] { return !xvfb::GroupAlive(groups[0]); }, 15.0))
        << "the display outlived the test";
    ::kill(-groups[0], SIGKILL);
    ::kill(-groups[1], SIGKILL);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace
