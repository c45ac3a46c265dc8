/*
 * Checks the application-wide settings and events: the data folder, quitting, opening URLs and
 * network reachability. These are static, so the fixture resets the platform state around each of
 * its tests. ScopedEnv swaps environment variables for the length of a block, which lets the path
 * rules be tried one after another. The network probe is tested apart from the machine, on lists
 * of made-up interfaces.
 */
#include "engine/platform/Application.h"
#include "engine/platform/NetworkProbe.h"
#include "tests/engine/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>

using engine::Application;
using engine::NetworkReachability;
using engine::QuitHookPhase;
using engine::Subscription;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // A null value clears the variable. The old value is copied into a string, because the pointer
    // from getenv may not survive the setenv that follows.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Puts back the old value, or removes the variable if it did not exist before.
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // The pointer is kept, not the text, so the name must outlive this object. The string literals
    // used below do.
    const char* _name;
    // Empty when the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> _old;
};

} // namespace

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetPlatformState(); }
    void TearDown() override { engine::ResetPlatformState(); }
};

TEST_F(ApplicationTest, PersistentDataPathFollowsXdgRulesUntilSet) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv home("HOME", "/home/player");
        // The state is not reset between these blocks, so the path has to follow the environment
        // at the time of the call.
        EXPECT_EQ(Application::persistentDataPath(), "/xdg/data/colouring-game");
    }
    {
        // A relative XDG_DATA_HOME does not count, and the path falls back to .local/share under
        // HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/colouring-game");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/colouring-game");
        // An explicit path wins over the environment, although HOME is still set here.
        Application::SetPersistentDataPath("/from/command/line");
        EXPECT_EQ(Application::persistentDataPath(), "/from/command/line");
    }
}

TEST_F(ApplicationTest, QuitHooksRunOnceNormalBeforeFlushAndSurviveAThrow) {
    engine::testsupport::LogCapture log;
    std::vector<std::string> order;
    std::vector<Subscription> hooks;
    // Added first but expected last, which shows that the phase counts before the order of adding.
    hooks.push_back(Application::AddQuitHook([&] { order.push_back("flush"); }, QuitHookPhase::Flush));
    hooks.push_back(Application::AddQuitHook([&] { order.push_back("first"); }));
    // The exception is logged and must not keep "second" and "flush" from running.
    hooks.push_back(Application::AddQuitHook([] { throw std::runtime_error("save failed"); }));
    Subscription removed = Application::AddQuitHook([&] { order.push_back("removed"); });
    hooks.push_back(Application::AddQuitHook([&] { order.push_back("second"); }));
    {
        // A token dropped unregisters its hook.
        Subscription dropped = Application::AddQuitHook([&] { order.push_back("dropped"); });
    }
    EXPECT_TRUE(removed.IsSubscribed());
    // Unsubscribes by hand, where the block above relies on the token's destructor. Neither name
    // may appear in the final order.
    removed.Unsubscribe();
    EXPECT_FALSE(removed.IsSubscribed());

    EXPECT_FALSE(Application::isQuitting());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_TRUE(order.empty()) << "Quit only asks the loop to stop";

    Application::RunQuitHooks();
    // The second run must add nothing, so a hook that saves data does not save twice.
    Application::RunQuitHooks();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "flush"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "save failed"));

    engine::ResetPlatformState();
    EXPECT_FALSE(Application::isQuitting());
}

TEST_F(ApplicationTest, OpenUrlGoesToTheInstalledHandler) {
    engine::testsupport::LogCapture log;
    // Without a handler the call leaves a warning and does not fail.
    Application::OpenURL("https://example.org/a");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a URL opener"));

    std::vector<std::string> opened;
    Application::SetUrlHandler([&](const std::string& url) { opened.push_back(url); });
    Application::OpenURL("mailto:help@example.org?subject=x");
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@example.org?subject=x"});
}

TEST_F(ApplicationTest, ReachabilityOverrideWinsUntilCleared) {
    // The real answer depends on the machine running the test, so either value without a carrier
    // network is accepted and kept for the comparison at the end.
    const NetworkReachability desktop = Application::internetReachability();
    EXPECT_TRUE(desktop == NetworkReachability::NotReachable ||
                desktop == NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // NotReachable is an override like the others; it takes nullopt to return to the machine's own
    // answer.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetInternetReachability(std::nullopt);
    EXPECT_EQ(Application::internetReachability(), desktop);
}

TEST(NetworkProbe, OnlyAnUpRunningNonLoopbackAddressCounts) {
    using engine::NetworkInterfaceInfo;
    using engine::NetworkProbe;
    // Both flags are needed: IFF_UP alone means the interface is switched on but has no working
    // link.
    const unsigned upRunning = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* label;
        std::vector<NetworkInterfaceInfo> interfaces;
        NetworkReachability expected;
    };
    // A usable interface needs both flags, no loopback flag, and an IPv4 or IPv6 address.
    // AF_PACKET entries describe the link itself and do not count. One usable entry is enough, as
    // the "ipv4" case shows with loopback listed first.
    const std::vector<Case> cases = {
        {"none", {}, NetworkReachability::NotReachable},
        {"loopback only", {{"lo", upRunning | IFF_LOOPBACK, AF_INET}}, NetworkReachability::NotReachable},
        {"down", {{"eth0", 0, AF_INET}}, NetworkReachability::NotReachable},
        {"up, no carrier", {{"eth0", IFF_UP, AF_INET}}, NetworkReachability::NotReachable},
        {"link entry without address", {{"eth0", upRunning, AF_PACKET}}, NetworkReachability::NotReachable},
        {"ipv4",
         {{"lo", upRunning | IFF_LOOPBACK, AF_INET}, {"eth0", upRunning, AF_INET}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"ipv6 wifi", {{"wlan0", upRunning, AF_INET6}}, NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetworkProbe::ReachabilityOf(c.interfaces), c.expected) << c.label;
    }
}
