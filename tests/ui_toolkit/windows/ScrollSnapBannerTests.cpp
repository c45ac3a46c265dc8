/*
 * Drives a scroll-snap window through its ways of opening and closing: by code, close button, back
 * key, drag and destruction. The fixture wires a started container, a signal listener and a click
 * recorder, and its helpers build a window, open it and wait for the snapper to rest. The tests
 * then compare the window's hooks, the fired signals, the registered back actions and the count of
 * ad banner hides, which should agree after each step. That count is read through a static
 * function and not from the fixture's container, so tests bring it back to zero. The last test
 * leaves out container and snapper altogether.
 */
#include "ads_analytics/AdsManager.h"
#include "core/backkey/BackButtonManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "tests/engine/ui/UiTestScene.h"
#include "ui_toolkit/windows/AdBannerHides.h"
#include "ui_toolkit/windows/BannersInstaller.h"
#include "ui_toolkit/windows/IButtonSound.h"
#include "ui_toolkit/windows/ScrollBannerViewSignal.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RectTransform;
using uitest::UiScene;

// A window that records its hooks, added after the base's.
class TestWindow : public UIScrollSnapBanner {
public:
    std::vector<std::string> hooks;

protected:
    void Awake() override {
        UIScrollSnapBanner::Awake();
        _open = OnOpenBanner().Subscribe([this] { hooks.push_back("open"); });
        _close = OnCloseBanner().Subscribe([this] { hooks.push_back("close"); });
    }

private:
    // The subscriptions are members because their handlers capture this window and are meant to
    // last as long as it does.
    engine::EventSubscription _open;
    engine::EventSubscription _close;
};

// Records each click with whether the window was still open when it sounded.
struct ClickRecorder : IButtonSound {
    // With no window set a click is recorded as false, so a test that expects true must set the
    // window before it clicks.
    void PlayButtonSound() override { clicks.push_back(window != nullptr && window->currentStatus()); }
    TestWindow* window = nullptr;
    std::vector<bool> clicks;
};

// Shares one scene and one started container among the helpers of a test. The constructor body
// runs after the members are built, so it can already use the harness, the scene and the context.
// The recorded signals form a history, true for each open and false for each close, which the
// tests compare as a whole.
struct WindowFixture : ::testing::Test {
    WindowFixture() {
        runner = GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        context.AddInstaller([this](engine::Container& c) {
            c.BindSignalBus();
            BannersInstaller().InstallBindings(c);
            c.Bind<BackButtonManager>().AsSingle();
            c.Bind<AdsManager>().As<IBannerAds>().AsSingle();
            c.Bind<CoroutineManager>().FromInstance(runner);
            // The recorder is a member of the fixture and is bound by its address, so the test can
            // read the clicks straight from the object that the window is given.
            c.Bind<ClickRecorder>().FromInstance(&clickRecorder).As<IButtonSound>();
        });
        // The bindings are in place only after the start, so the Resolve calls have to follow it.
        context.Start();
        bus = context.container().Resolve<engine::SignalBus>();
        backKey = context.container().Resolve<BackButtonManager>();
        signalToken = bus->Subscribe<ScrollBannerViewSignal>(
            [this](const ScrollBannerViewSignal& s) { signals.push_back(s.Show); });
    }

    // A full-screen window on a horizontal two-page snapper that starts on its closed page 1.
    TestWindow* MakeWindow(const std::string& name, bool withCanvasGroup = false) {
        engine::Image* frame = UiScene::Box(scene.root, name, 0, 0, 400, 300);
        GameObject* object = frame->GetGameObject();
        // The window is inactive while it is put together, so that it has its snapper, button and
        // services by the time it goes active.
        object->SetActive(false);
        auto* scroll = object->AddComponent<engine::ScrollRect>();
        scroll->SetVertical(false);
        // The content is 800 wide for two pages of 400, at 0 and at 400. The page width equals the
        // frame's, so exactly one page fills the window at rest.
        RectTransform* content = UiScene::Rect(frame->rectTransform(), "Content", 0, 0, 800, 300);
        engine::Image* page0 = UiScene::Box(content, "Page0", 0, 0, 400, 300, engine::Color::Gray());
        UiScene::Box(content, "Page1", 400, 0, 400, 300, engine::Color::Clear());
        scroll->SetContent(content);
        auto* snap = object->AddComponent<engine::ScrollSnap>();
        snap->SetStartingScreen(1);
        auto* window = object->AddComponent<TestWindow>();
        window->SetScrollSnap(snap);
        // The names Content, Page0 and Close make up the path by which CloseButton finds this
        // button again; renaming one breaks that lookup.
        auto* close = UiScene::Box(page0->rectTransform(), "Close", 350, 250, 40, 40)
                          ->GetGameObject()
                          ->AddComponent<engine::Button>();
        window->SetCloseButton(close);
        if (withCanvasGroup) {
            // The canvas group is optional because it changes how a closed window is hidden: by
            // alpha and raycasts in place of deactivation.
            window->SetCanvasGroup(object->AddComponent<engine::CanvasGroup>());
        }
        context.container().Inject(window);
        object->SetActive(true);
        return window;
    }

    static engine::ScrollSnap* Snap(TestWindow* window) { return window->GetComponent<engine::ScrollSnap>(); }
    static engine::Button* CloseButton(TestWindow* window) {
        return window->GetTransform()
            ->Find("Content/Page0/Close")
            ->GetGameObject()
            ->GetComponent<engine::Button>();
    }
    // Waits until the snapper stops, then runs one more frame so that the window can react to the
    // stop, for instance by hiding itself.
    void Settle(TestWindow* window) {
        harness.RunUntil([&] { return !Snap(window)->isMoving(); }, 600);
        harness.RunFrames(1);
    }
    // Opens the window and waits for page 0. The two frames come first because the snapper may not
    // be moving straight after the call, and Settle would then return too early.
    void Open(TestWindow* window) {
        window->OpenBanner();
        harness.RunFrames(2);
        Settle(window);
    }
    // The tap alone changes nothing that a test can see; the frame after it lets the key reach the
    // back button manager.
    void PressBackKey() {
        engine::InputFeed::TapKey(engine::KeyCode::Escape);
        harness.RunFrames(1);
    }

    // Members are built in this order and destroyed in reverse. The scene needs the harness, the
    // recorder outlives the context that holds its address, and the signal token goes before the
    // context that provides the bus.
    engine::testing::EngineHarness harness;
    UiScene scene{harness};
    CoroutineManager* runner = nullptr;
    ClickRecorder clickRecorder;
    engine::Context context{"Scene"};
    engine::SignalBus* bus = nullptr;
    BackButtonManager* backKey = nullptr;
    engine::SignalSubscription signalToken;
    std::vector<bool> signals;
};

// A window that starts on its closed page counts as never opened: it hides, but neither a close
// hook nor a signal may come from that first hiding.
TEST_F(WindowFixture, StartsHiddenOnItsClosedPage) {
    TestWindow* window = MakeWindow("Window");
    EXPECT_TRUE(window->GetGameObject()->activeSelf());
    harness.RunFrames(1); // hidden at the end of the first frame
    EXPECT_FALSE(window->GetGameObject()->activeSelf());
    EXPECT_EQ(Snap(window)->CurrentPage(), 1);
    EXPECT_TRUE(window->hooks.empty());
    EXPECT_TRUE(signals.empty());
}

TEST_F(WindowFixture, OpenAndCloseRunTheSharedHooksOnce) {
    TestWindow* window = MakeWindow("Window");
    harness.RunFrames(1);
    Open(window);
    EXPECT_TRUE(window->GetGameObject()->activeSelf());
    EXPECT_EQ(Snap(window)->CurrentPage(), 0);
    EXPECT_TRUE(window->currentStatus());
    EXPECT_EQ(window->hooks, std::vector<std::string>{"open"});
    // One open shows up in four places at once: the hook, the signal, the back action and the ad
    // banner hide. The checks after the close expect each of them to be undone.
    EXPECT_EQ(signals, std::vector<bool>{true});
    EXPECT_TRUE(backKey->HasAction(window->backObject()));
    EXPECT_EQ(AdBannerHides::count(), 1);

    // Opening an open window shows it and moves it to page 0 again, without a second open.
    window->OpenBanner();
    harness.RunFrames(3);
    // A second open that was counted would leave two back actions or two hides, and the single
    // close below could not balance them.
    EXPECT_EQ(window->hooks.size(), 1u);
    EXPECT_EQ(backKey->actionCount(), 1u);

    // Closed by code: the close hooks take the window's back action off themselves.
    window->CloseBanner();
    Settle(window);
    EXPECT_EQ(window->hooks, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(signals, (std::vector<bool>{true, false}));
    EXPECT_FALSE(backKey->HasAction(window->backObject()));
    EXPECT_EQ(AdBannerHides::count(), 0);
    EXPECT_FALSE(window->GetGameObject()->activeSelf()); // hidden once at rest
}

// The back key has to have the same effect as a close by code, including the removal of the action
// that it has just run.
TEST_F(WindowFixture, BackKeyClosesTheOpenWindow) {
    TestWindow* window = MakeWindow("Window");
    harness.RunFrames(1);
    Open(window);
    PressBackKey();
    Settle(window);
    EXPECT_FALSE(window->currentStatus());
    EXPECT_EQ(window->hooks.back(), "close");
    EXPECT_EQ(signals.back(), false);
    EXPECT_EQ(backKey->actionCount(), 0u);
    EXPECT_EQ(AdBannerHides::count(), 0);
    EXPECT_FALSE(window->GetGameObject()->activeSelf());

    // Its action is gone: another press does nothing more.
    PressBackKey();
    harness.RunFrames(3);
    // Still two entries, "open" and "close", so the second press did not close the window again.
    EXPECT_EQ(window->hooks.size(), 2u);
}

TEST_F(WindowFixture, CloseButtonClicksBeforeItCloses) {
    TestWindow* window = MakeWindow("Window");
    clickRecorder.window = window;
    harness.RunFrames(1);
    Open(window);
    EXPECT_TRUE(clickRecorder.clicks.empty()); // opened by code: no click
    // Invoking the event directly skips pointer and raycast handling, so this test covers only
    // what the click sets off.
    CloseButton(window)->onClick().Invoke();
    Settle(window);
    EXPECT_FALSE(window->currentStatus());
    // One click, heard while the window was still open.
    EXPECT_EQ(clickRecorder.clicks, std::vector<bool>{true});
}

TEST_F(WindowFixture, DraggedClosedTheWindowRemovesItsBackAction) {
    TestWindow* window = MakeWindow("Window");
    harness.RunFrames(1);
    Open(window);
    ASSERT_EQ(backKey->actionCount(), 1u);
    // The press at (300, 100) misses the close button, which starts at (350, 250). Moving left by
    // 300 covers three quarters of the 400-wide page, which is enough for the snapper to settle on
    // page 1. No close method is called here, so the window must notice the page change itself.
    scene.Down({300, 100});
    scene.MoveBy({-300, 0}, 10);
    scene.Up();
    Settle(window);
    EXPECT_EQ(Snap(window)->CurrentPage(), 1);
    EXPECT_EQ(window->hooks.back(), "close");
    EXPECT_EQ(backKey->actionCount(), 0u);
    EXPECT_EQ(AdBannerHides::count(), 0);
}

TEST_F(WindowFixture, ClosingOneOfTwoWindowsKeepsTheAdBannerHidden) {
    TestWindow* first = MakeWindow("First");
    TestWindow* second = MakeWindow("Second");
    harness.RunFrames(1);
    Open(first);
    Open(second);
    EXPECT_EQ(signals, (std::vector<bool>{true, true}));
    // Hides are counted and not kept as a flag: two open windows make 2, and the banner may return
    // only at 0.
    EXPECT_EQ(AdBannerHides::count(), 2);
    EXPECT_EQ(backKey->actionCount(), 2u);

    // The first window's close button: the stack closes the window above it first, then the first.
    CloseButton(first)->onClick().Invoke();
    Settle(first);
    Settle(second);
    EXPECT_FALSE(first->currentStatus());
    EXPECT_FALSE(second->currentStatus());
    EXPECT_EQ(signals, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(backKey->actionCount(), 0u);
    EXPECT_EQ(AdBannerHides::count(), 0);

    // Closing only one of two open windows leaves the other's hide in place.
    Open(first);
    Open(second);
    // Closing the upper window by code takes away one hide of two, and the first window stays open
    // with its own.
    second->CloseBanner();
    Settle(second);
    EXPECT_EQ(AdBannerHides::count(), 1);
    EXPECT_TRUE(first->currentStatus());
    first->CloseBanner();
    Settle(first);
    EXPECT_EQ(AdBannerHides::count(), 0);
}

TEST_F(WindowFixture, WithoutTheSignalFlagNothingIsFiredButTheRestHolds) {
    TestWindow* window = MakeWindow("Window");
    // The flag is cleared before the window is opened, so neither the open nor the close may fire
    // a signal. Back action and ad hide do not depend on it.
    window->SetSendOpenCloseSignal(false);
    harness.RunFrames(1);
    Open(window);
    EXPECT_TRUE(signals.empty());
    EXPECT_TRUE(backKey->HasAction(window->backObject()));
    EXPECT_EQ(AdBannerHides::count(), 1);
    window->OnCloseClick();
    Settle(window);
    EXPECT_TRUE(signals.empty());
    EXPECT_EQ(AdBannerHides::count(), 0);
}

// With a canvas group, hidden means alpha 0 and no blocked raycasts while the object stays active.
// Both are checked, since an invisible window that still blocked raycasts would swallow input
// meant for what lies beneath.
TEST_F(WindowFixture, CanvasGroupWindowIsHiddenButNeverDeactivated) {
    TestWindow* window = MakeWindow("Window", true);
    auto* group = window->GetComponent<engine::CanvasGroup>();
    harness.RunFrames(1);
    EXPECT_TRUE(window->GetGameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());
    Open(window);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts());
    window->CloseBanner();
    Settle(window);
    EXPECT_TRUE(window->GetGameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(WindowFixture, ClosedButVisibleWhenNotDisabledOnClose) {
    TestWindow* window = MakeWindow("Window");
    // This must come before the first frame, because a window on its closed page hides itself at
    // the end of that frame.
    window->SetDisableIfClose(false);
    harness.RunFrames(1);
    EXPECT_TRUE(window->GetGameObject()->activeSelf());
    Open(window);
    window->CloseBanner();
    Settle(window);
    EXPECT_EQ(window->hooks.back(), "close");
    EXPECT_TRUE(window->GetGameObject()->activeSelf());
}

TEST_F(WindowFixture, DestroyedOpenWindowLeavesNoDanglingAction) {
    TestWindow* window = MakeWindow("Window");
    harness.RunFrames(1);
    Open(window);
    engine::Object::DestroyImmediate(window->GetGameObject());
    // No frame runs between the destruction and this check, so the hide has to be given back by
    // the destruction itself.
    EXPECT_EQ(AdBannerHides::count(), 0);
    PressBackKey(); // runs the dead window's action
    harness.RunFrames(2);
    // The action may outlive its window until the key is pressed; the press must then remove it
    // without using the destroyed object.
    EXPECT_EQ(backKey->actionCount(), 0u);
}

// The window is never injected and has no snapper, so it has to show and open itself without a
// coroutine runner, bus or back button manager. Its hooks stay silent and the ad hide count stays
// at zero, even after a click on the close button.
TEST(WindowWithoutServicesTest, ClosesDirectlyAndRunsNoHooksWithoutAScroller) {
    engine::testing::EngineHarness harness;
    UiScene scene{harness};
    GameObject* object = UiScene::Rect(scene.root, "Bare", 0, 0, 100, 100)->GetGameObject();
    object->SetActive(false);
    auto* window = object->AddComponent<TestWindow>();
    auto* close = object->AddComponent<engine::Button>();
    window->SetCloseButton(close);
    object->SetActive(true);
    harness.RunFrames(1);
    EXPECT_FALSE(object->activeSelf());
    window->OpenBanner(); // no runner: the window shows itself and opens on its own
    harness.RunFrames(3);
    EXPECT_TRUE(object->activeSelf());
    close->onClick().Invoke();
    harness.RunFrames(3);
    EXPECT_TRUE(window->hooks.empty());
    EXPECT_EQ(AdBannerHides::count(), 0);
}

} // namespace
