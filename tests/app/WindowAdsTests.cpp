// The consent window and the stand-in's interstitial as a player meets them: the game binary in a
// window on a virtual display, driven with XTest.
#include "WindowScript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The search resumes one character past each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// Gives each test a folder of its own, named after the process id and the test, so that tests run
// in parallel don't share saved data or a log.
class WindowAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here also keeps the test body from running. TearDown still runs, with `folder`
        // empty, and then removes nothing.
        if (!window_script::OnPath("xvfb-run") || !window_script::OnPath("xdotool")) {
            GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
        }
        folder =
            fs::temp_directory_path() / ("window-ads-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        // Made before the game starts because a test may put a config file in "services", and an
        // ofstream doesn't create missing folders.
        fs::create_directories(folder / "data" / "services");
        log = folder / "run.log";
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs the game with `arguments` in a window and `steps` (see window_script::Script); the game's output.
    std::string Run(const std::string& arguments, const std::string& steps) {
        // This is shell text: the quotes keep paths with spaces whole, while `arguments` stays
        // unquoted so that it splits into separate options. Leak detection is off so that a leak
        // report can't change the exit status, and the dummy audio driver needs no sound device.
        const std::string game = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '") +
                                 GAME_BINARY + "' --data '" + (folder / "data").string() +
                                 "' --frames 20000 " + arguments;
        const int status = window_script::Run(window_script::Script(game, log, steps), log, 110);
        const std::string output = window_script::ReadText(log);
        // WEXITSTATUS only has a meaning after a normal exit, so WIFEXITED is tested first. The
        // check isn't fatal: the caller still gets the output and goes on to its own checks.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        return output;
    }

    fs::path folder;
    fs::path log;
};

// The click's x is 540 / 2 = 270 and its y is 960 / 2 + 405 / 2, about 682. The grep before it
// ends the script with 4 if the menu has loaded without an answer to the window.
TEST_F(WindowAdsTest, AFirstStartWhereConsentAppliesShowsTheWindowAndGoesOnOnceItIsAccepted) {
    // The phone window is 540 x 960; the accept button's centre lies 405 reference units (at half
    // scale) below the middle.
    const std::string output =
        Run("--ads consent=applies", "wait_for 'app_gdpr1_shown'\n"
                                     "sleep 2\n"
                                     "grep -qF 'Scene loaded: ProjectList' \"$log\" && exit 4\n"
                                     "xdotool mousemove --window $wid 270 682 click 1\n"
                                     "wait_for 'Scene loaded: ProjectList'\n");
    const std::size_t shown = output.find("Log event: app_gdpr1_shown");
    const std::size_t accepted = output.find("Log event: onboarding_gdpr_accept");
    const std::size_t menu = output.find("Scene loaded: ProjectList");
    // These must stop the test: npos is the largest size_t, so a missing menu line would satisfy
    // the order check below.
    ASSERT_NE(shown, std::string::npos) << output;
    ASSERT_NE(accepted, std::string::npos) << output;
    ASSERT_NE(menu, std::string::npos) << output;
    EXPECT_LT(shown, accepted);
    EXPECT_LT(accepted, menu);
    // Looks for the quoted key only, whatever value is stored with it.
    EXPECT_NE(window_script::ReadText(folder / "data" / "prefs.json").find("\"gdpr_accepted\""),
              std::string::npos);
}

TEST_F(WindowAdsTest, LeavingAPictureWithAnInterstitialDueShowsTheStandInAdWhichClosesAndTheGameGoesOn) {
    // No interstitial opportunities skipped after install.
    std::ofstream(folder / "data" / "services" / "remote_config_values.json")
        << R"({"placements_skip_after_install": "0"})";
    // The config's temporary stream is closed at the end of its statement, so the file is complete
    // before the game starts.
    const std::string output = Run("--picture 1003 --ads close=600000", "wait_for '[ViewerScene] ready'\n"
                                                                        "sleep 1\n"
                                                                        "xdotool key --window $wid Escape\n"
                                                                        "wait_for 'showing an interstitial'\n"
                                                                        "sleep 1\n"
                                                                        "xdotool key --window $wid space\n"
                                                                        "sleep 3\n");
    const std::size_t ad = output.find("[StandInAdView] showing an interstitial");
    ASSERT_NE(ad, std::string::npos) << output;
    // Back in the picture list after the ad: the second load of that scene.
    EXPECT_EQ(Occurrences(output, "Scene loaded: ProjectList"), 2) << output;
    // Uses rfind because the scene loads twice: the last load has to follow the ad, and the first
    // one proves nothing about it.
    EXPECT_LT(ad, output.rfind("Scene loaded: ProjectList"));
    const std::string journal = window_script::ReadText(folder / "data" / "services" / "ad_mediation.jsonl");
    // Both entries must be in the journal; their order isn't checked.
    EXPECT_NE(journal.find("\"interstitial_displayed\""), std::string::npos);
    EXPECT_NE(journal.find("\"close_fullscreen\""), std::string::npos);
}

} // namespace
