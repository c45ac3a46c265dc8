// The consent window and the stand-in's interstitial as a player meets them: the game binary in a
// window on a virtual display, driven with XTest.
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

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

class WindowAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("xvfb-run") || !OnPath("xdotool")) {
            GTEST_SKIP() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
        }
        folder =
            fs::temp_directory_path() / ("window-ads-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::create_directories(folder / "data" / "services");
        log = folder / "run.log";
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs the game with `arguments` in a window, then `steps` (shell, with $wid the window and $log the
    // game's output, and `wait_for 'text'` waiting up to 20 s for a line), then ends it. The game's output.
    std::string Run(const std::string& arguments, const std::string& steps) {
        const std::string game = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '") +
                                 GAME_BINARY + "' --data '" + (folder / "data").string() +
                                 "' --frames 20000 " + arguments;
        const std::string script =
            "log='" + log.string() + "'\n" + game +
            " > \"$log\" 2>&1 & pid=$!\n"
            "wait_for() { for i in $(seq 200); do grep -qF \"$1\" \"$log\" && return 0; "
            "sleep 0.1; done; return 1; }\n"
            "for i in $(seq 100); do wid=$(xdotool search --onlyvisible --name "
            "'Colouring Game' 2>/dev/null | "
            "head -n 1); [ -n \"$wid\" ] && break; sleep 0.1; done\n"
            "[ -n \"$wid\" ] || { kill $pid; exit 3; }\n" +
            steps +
            "\nkill -TERM $pid\n"
            "wait $pid\n";
        const fs::path scriptPath = folder / "run.sh";
        std::ofstream(scriptPath) << script;
        const std::string command =
            "timeout 110 xvfb-run -a -s '-screen 0 1280x1024x24' sh '" + scriptPath.string() + "'";
        int status = std::system(command.c_str());
        // xvfb-run -a can lose the race for a display number; the game then never ran.
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && ReadText(log).empty()) {
            status = std::system(command.c_str());
        }
        const std::string output = ReadText(log);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        return output;
    }

    fs::path folder;
    fs::path log;
};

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
    ASSERT_NE(shown, std::string::npos) << output;
    ASSERT_NE(accepted, std::string::npos) << output;
    ASSERT_NE(menu, std::string::npos) << output;
    EXPECT_LT(shown, accepted);
    EXPECT_LT(accepted, menu);
    EXPECT_NE(ReadText(folder / "data" / "prefs.json").find("\"gdpr_accepted\""), std::string::npos);
}

TEST_F(WindowAdsTest, LeavingAPictureWithAnInterstitialDueShowsThePlaceholderWhichClosesAndTheGameGoesOn) {
    // No interstitial opportunities skipped after install.
    std::ofstream(folder / "data" / "services" / "remote_config_values.json")
        << R"({"placements_skip_after_install": "0"})";
    const std::string output = Run("--picture 1003 --ads close=600000", "wait_for '[ViewerScene] ready'\n"
                                                                        "sleep 1\n"
                                                                        "xdotool key --window $wid Escape\n"
                                                                        "wait_for 'showing an interstitial'\n"
                                                                        "sleep 1\n"
                                                                        "xdotool key --window $wid space\n"
                                                                        "sleep 3\n");
    const std::size_t ad = output.find("[AdPlaceholderOverlay] showing an interstitial");
    ASSERT_NE(ad, std::string::npos) << output;
    // Back in the picture list after the ad: the second load of that scene.
    EXPECT_EQ(Occurrences(output, "Scene loaded: ProjectList"), 2) << output;
    EXPECT_LT(ad, output.rfind("Scene loaded: ProjectList"));
    const std::string journal = ReadText(folder / "data" / "services" / "ad_mediation.jsonl");
    EXPECT_NE(journal.find("\"interstitial_displayed\""), std::string::npos);
    EXPECT_NE(journal.find("\"close_fullscreen\""), std::string::npos);
}

} // namespace
