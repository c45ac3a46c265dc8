/*
 * Checks which URLs UrlOpener accepts, what it records about each and when it passes one on to the
 * desktop's xdg-open. The fixture resets the service state before and after each test and installs
 * the opener, so a test starts with the default schemes and no records. Most tests judge an Open
 * call twice: by its bool result and by the outcome in Records. The hand-off tests also change
 * environment variables, which belong to the whole process and not to the fixture.
 */
#include "engine/platform/Files.h"
#include "engine/services/ServicesReset.h"
#include "engine/services/UrlOpener.h"
#include "tests/engine/platform/TestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using engine::UrlOpener;
using engine::UrlOpenOutcome;

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetServicesState();
        UrlOpener::Install();
    }
    void TearDown() override { engine::ResetServicesState(); }

    // Built before SetUp and destroyed after TearDown, so both resets run while the sandbox
    // exists.
    engine::testsupport::PlatformSandbox sandbox;
};

TEST_F(UrlOpenerTest, OnlyAllowedSchemesAreAccepted) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // The first four pass by their scheme, whatever its letter case. The others have a scheme
    // outside the list, no scheme, a leading dash or a control character after an allowed start.
    // The last needs its explicit length of 22, which is 20 visible characters plus the NUL and
    // the x: built from the bare literal, the string would end at the NUL.
    const std::vector<Case> cases = {
        {"https://example.org/help", true},
        {"HTTP://example.org", true},
        {"mailto:support@example.org?subject=Colouring%20Game&body=%0A%0A", true},
        {"market://details?id=com.example.colouringgame", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"example.org/no-scheme", false},
        {"/etc/passwd", false},
        {"://missing", false},
        {"", false},
        {"-https://option-like", false},
        {"https://example.org/\nsecond-line", false},
        {std::string("https://example.org/\0x", 22), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::Open(c.url), c.accepted) << c.url;
    }
    const auto records = UrlOpener::Records();
    // Stops the test on a mismatch, because the loop below indexes records by case number.
    ASSERT_EQ(records.size(), cases.size()) << "refused URLs are recorded too";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(records[i].url, cases[i].url);
        EXPECT_EQ(records[i].outcome, cases[i].accepted ? UrlOpenOutcome::Recorded : UrlOpenOutcome::Refused)
            << cases[i].url;
    }
    // The scheme is recorded in lower case, while the url field keeps the "HTTP" it was given.
    EXPECT_EQ(records[1].scheme, "http");
}

TEST_F(UrlOpenerTest, AllowListIsConfigurable) {
    // Replaces the default list instead of adding to it, and the upper-case entry still matches a
    // lower-case URL.
    UrlOpener::SetAllowedSchemes({"HTTPS"});
    EXPECT_TRUE(UrlOpener::IsAllowed("https://a"));
    EXPECT_FALSE(UrlOpener::IsAllowed("mailto:a@b"));
    engine::ResetServicesState();
    EXPECT_TRUE(UrlOpener::IsAllowed("mailto:a@b"));
}

TEST_F(UrlOpenerTest, ApplicationOpenUrlIsRecordedAsJsonLines) {
    engine::Application::OpenURL("https://example.org/a?b=1&c=2");
    engine::Application::OpenURL("ftp://example.org");
    ASSERT_EQ(UrlOpener::Records().size(), 2u);

    const auto text = engine::Files::ReadAllText(sandbox.dataPath() / "services" / "url_opener.jsonl");
    ASSERT_TRUE(text.has_value());
    std::istringstream lines(*text);
    std::vector<nlohmann::json> parsed;
    // Each line has to parse as a JSON document of its own; a malformed one throws and fails the
    // test.
    for (std::string line; std::getline(lines, line);) {
        parsed.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["url"], "https://example.org/a?b=1&c=2");
    EXPECT_EQ(parsed[0]["outcome"], "recorded");
    EXPECT_EQ(parsed[1]["outcome"], "refused");
    EXPECT_TRUE(parsed[0]["time"].is_string());
}

TEST_F(UrlOpenerTest, NothingIsHandedOffWhileTheOptionIsOff) {
    ::setenv("DISPLAY", ":99", 1);
    // A display is set, so the option alone has to hold the URL back. The call still returns true,
    // since being accepted does not depend on being handed off.
    EXPECT_TRUE(UrlOpener::Open("https://example.org"));
    ::unsetenv("DISPLAY");
    EXPECT_EQ(UrlOpener::Records().back().outcome, UrlOpenOutcome::Recorded);

    // Switched on but without a display, still nothing leaves the process.
    ::unsetenv("WAYLAND_DISPLAY");
    UrlOpener::SetDesktopHandOff(true);
    EXPECT_TRUE(UrlOpener::Open("mailto:a@b"));
    EXPECT_EQ(UrlOpener::Records().back().outcome, UrlOpenOutcome::Recorded);
}

TEST_F(UrlOpenerTest, HandOffPassesTheUrlAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open that writes the arguments it got, one a line.
    const auto bin = sandbox.dir() / "bin";
    const auto argsFile = sandbox.dir() / "args.txt";
    ASSERT_TRUE(engine::Files::CreateDirectories(bin));
    // The script writes to a ".part" file and renames it, so the polling loop below cannot read
    // half-written arguments.
    ASSERT_TRUE(engine::Files::WriteAllText(
        bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + argsFile.string() + ".part\"\nmv \"" +
                              argsFile.string() + ".part\" \"" + argsFile.string() + "\"\n"));
    ASSERT_EQ(::chmod((bin / "xdg-open").c_str(), 0755), 0);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    ::setenv("DISPLAY", ":99", 1);
    UrlOpener::SetDesktopHandOff(true);

    // Run through a shell, this would split at the spaces, create "pwned" and expand $(id).
    const std::string url =
        "https://example.org/?q=a b;touch " + (sandbox.dir() / "pwned").string() + "&x=$(id)";
    // The result is kept until the environment is restored, because a failing ASSERT leaves the
    // test at once.
    const bool accepted = UrlOpener::Open(url);
    ::setenv("PATH", oldPath.c_str(), 1);
    ::unsetenv("DISPLAY");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(UrlOpener::Records().back().outcome, UrlOpenOutcome::HandedOff);

    std::optional<std::string> args;
    // The script runs in a process of its own, so its output is polled for, up to 500 times 10 ms,
    // or about 5 seconds.
    for (int i = 0; i < 500 && !args; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        args = engine::Files::ReadAllText(argsFile);
    }
    ASSERT_TRUE(args.has_value()) << "the stand-in xdg-open never ran";
    // One line means one argument: a URL split at its space would have given several.
    EXPECT_EQ(*args, url + "\n");
    EXPECT_FALSE(engine::Files::Exists(sandbox.dir() / "pwned"));

    // A store link is accepted but never handed to the desktop.
    UrlOpener::SetDesktopHandOff(true);
    ::setenv("DISPLAY", ":99", 1);
    EXPECT_TRUE(UrlOpener::Open("market://details?id=x"));
    ::unsetenv("DISPLAY");
    EXPECT_EQ(UrlOpener::Records().back().outcome, UrlOpenOutcome::Recorded);
}
