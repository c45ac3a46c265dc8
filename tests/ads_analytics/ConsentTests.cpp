/*
 * Tests how the consent controller reaches its decision and what accepting in the window sets off.
 * A stored acceptance decides first, then the ad service's dialog state, and a time-out applies
 * when the service does not start. The outcome arrives through one of two static signals, show the
 * window or settled, so tests subscribe before calling Initialize. Deliver lets the ad service's
 * pending answers through.
 */
#include "AdServiceFixture.h"
#include "ads_analytics/ApplovinGdprPlatform.h"
#include "ads_analytics/QuorbitGdprController.h"
#include "ads_analytics/UIGdprWindow.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/scene/GameObject.h"
#include "engine/services/NativeAlertService.h"
#include "engine/services/UrlOpener.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

using engine::ConsentDialogState;

constexpr const char* Key = "gdpr_accepted";

// When the ad service finishes starting, relative to the controller's Initialize: before it, after
// it or not at all.
enum class ServiceStart { Now, Later, Never };

struct ConsentCase {
    bool acceptedBefore;
    ServiceStart start;
    ConsentDialogState state;
    bool windowShows;
    bool grantsFlags; // the service's consent flags are set without the window
};

class Consent : public AdServiceTest {
protected:
    // Runs the controller's check; returns whether the window was asked for and what settled.
    void Check(const ConsentCase& c) {
        if (c.acceptedBefore) {
            engine::PlayerPrefs::SetInt(Key, 1);
        }
        service().SetConsentDialogState(c.state);
        // An hour of latency keeps the start from finishing during the test; it has to be set
        // before Init begins the start.
        if (c.start == ServiceStart::Never) {
            service().SetInitializeLatency(std::chrono::hours(1));
        }
        ApplovinWrapper::Init(true);
        if (c.start == ServiceStart::Now) {
            Deliver();
            ASSERT_TRUE(ApplovinWrapper::Instance()->IsInitialized());
        }
        controller = std::make_unique<QuorbitGdprController>(nullptr, Key);
        // Both subscriptions are made before Initialize, which may decide immediately, and they
        // last until Check returns, so late answers are counted too.
        auto show = QuorbitGdprController::OnGdprShouldShow().Subscribe([this] { ++shown; });
        auto settle = QuorbitGdprController::OnGdprSuccessAccepted().Subscribe(
            [this](bool accepted) { settled = accepted; });
        controller->Initialize();
        if (c.start == ServiceStart::Later) {
            // With the service still starting, neither signal may have fired.
            EXPECT_EQ(shown + (settled ? 1 : 0), 0);
            Deliver();
        }
        // Past the time-out of a service that never starts.
        harness.RunFrames(static_cast<int>(ApplovinGdprPlatform::ServiceStartTimeoutSeconds) + 1);
        Deliver();
    }

    std::unique_ptr<QuorbitGdprController> controller;
    int shown = 0;
    std::optional<bool> settled;
};

TEST_F(Consent, TheDecisionFollowsThePreferenceTheServiceStartAndItsState) {
    // An earlier acceptance settles without the window, even if the service never starts. Without
    // one, Unknown is handled like Applies and shows the window. If the service never starts, the
    // window appears even for DoesNotApply, because that state cannot be learned.
    const std::vector<ConsentCase> cases = {
        {true, ServiceStart::Now, ConsentDialogState::Applies, false, true},
        {true, ServiceStart::Never, ConsentDialogState::Unknown, false, true},
        {false, ServiceStart::Now, ConsentDialogState::Applies, true, false},
        {false, ServiceStart::Later, ConsentDialogState::Applies, true, false},
        {false, ServiceStart::Now, ConsentDialogState::DoesNotApply, false, true},
        {false, ServiceStart::Later, ConsentDialogState::DoesNotApply, false, true},
        {false, ServiceStart::Now, ConsentDialogState::Unknown, true, false},
        {false, ServiceStart::Later, ConsentDialogState::Unknown, true, false},
        {false, ServiceStart::Never, ConsentDialogState::DoesNotApply, true, false},
        {false, ServiceStart::Never, ConsentDialogState::Applies, true, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const ConsentCase& c = cases[i];
        Check(c);
        EXPECT_EQ(shown, c.windowShows ? 1 : 0);
        EXPECT_EQ(settled.has_value(), !c.windowShows);
        EXPECT_EQ(service().hasUserConsent(), c.grantsFlags);
        if (!c.windowShows) {
            // Settling passes on whether the player accepted, not whether consent is needed: for
            // DoesNotApply it reports false although the consent flags are granted.
            EXPECT_EQ(*settled, c.acceptedBefore);
            EXPECT_TRUE(QuorbitGdprController::Instance()->IsGdprAcceptedOrNotNeeded());
        } else {
            EXPECT_FALSE(QuorbitGdprController::Instance()->IsGdprAcceptedOrNotNeeded());
            // No ad unit is asked for before consent is settled.
            EXPECT_EQ(Calls("load_interstitial") + Calls("load_rewarded") + Calls("create_banner"), 0);
        }
        // Each case needs a fresh start. The stored acceptance is deleted and the latencies return
        // to zero, so that an hour's delay from one case does not hold up the next.
        controller.reset();
        shown = 0;
        settled.reset();
        ResetAll();
        engine::PlayerPrefs::DeleteAll();
        engine::Application::SetResourcesPath(GAME_SOURCE_DIR "/resources");
        service().SetInitializeLatency(std::chrono::milliseconds(0));
        service().SetAdLatency(std::chrono::milliseconds(0));
    }
}

TEST_F(Consent, AcceptingInTheWindowStoresFlushesGrantsSettlesAndLetsTheAdsLoad) {
    service().SetConsentDialogState(ConsentDialogState::Applies);
    ApplovinWrapper::Init(true);
    Deliver();
    UIGdprWindow* window = UIGdprWindow::Create();
    QuorbitGdprController controller(window, Key);
    // The controller signals the wish to show the window, and this subscription carries it out.
    auto show = QuorbitGdprController::OnGdprShouldShow().Subscribe([window] { window->Show(); });
    std::optional<bool> settled;
    auto settle =
        QuorbitGdprController::OnGdprSuccessAccepted().Subscribe([&](bool accepted) { settled = accepted; });
    controller.Initialize();
    harness.RunFrames(2);
    ASSERT_TRUE(window->GetGameObject()->activeInHierarchy());
    // Showing the window settles nothing; the answer comes with the button below.
    EXPECT_FALSE(settled);

    window->acceptButton()->onClick().Invoke();
    Deliver();
    EXPECT_EQ(settled, std::optional<bool>(true));
    EXPECT_FALSE(window->GetGameObject()->activeSelf());
    EXPECT_TRUE(service().hasUserConsent());
    // Flushed: the preference file on disk already holds the answer.
    std::ifstream file(engine::PlayerPrefs::filePath());
    // Reads the file itself instead of asking PlayerPrefs, which tells a flushed value from one
    // held just in memory.
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(Key), std::string::npos);
    // Ads are requested once consent is settled.
    EXPECT_GT(Calls("load_interstitial"), 0);
}

TEST_F(Consent, TheOptionsLinkOpensTheInformationAlertAndOnlyWebAndMailLinksOpen) {
    engine::UrlOpener::Install();
    UIGdprWindow* window = UIGdprWindow::Create();
    // The options link is handled inside the app: it adds an alert and does not appear among the
    // opener's records.
    window->OpenLink(UIGdprWindow::OptionsLink);
    EXPECT_EQ(engine::NativeAlertService::Shared().Records().size(), 1u);
    window->OpenLink("https://example.com/privacy");
    window->OpenLink("mailto:help@example.com");
    window->OpenLink("javascript:alert(1)");
    window->OpenLink("file:///etc/passwd");
    window->OpenLink("");
    // The window hands on web and mail links only; nothing else even reaches the opener.
    std::vector<std::string> asked;
    for (const auto& record : engine::UrlOpener::Records()) {
        asked.push_back(record.url);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"https://example.com/privacy", "mailto:help@example.com"}));
}

} // namespace
