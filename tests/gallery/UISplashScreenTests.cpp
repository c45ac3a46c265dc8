/*
 * Drives the splash overlay through its shows, hides and preview flights, with time advanced in
 * fixed steps of 0.05 seconds. A test shows the splash, fires the lifecycle's scene-loaded signal
 * itself, runs some seconds and looks at what is still visible. Plain and delayed hides depend on
 * that signal, while a forced hide does not. Previews are made under the test scene's root and
 * move into the splash when their flight starts.
 */
#include "core/wiring/AppLifecycleManager.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gallery/SplashScreenBuilder.h"
#include "gallery/UISplashScreen.h"
#include "tests/engine/ui/UiTestScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SplashTest : public ::testing::Test {
public:
    SplashTest() {
        // The lifecycle is static, so it is reset before the instance is taken. It must be bound
        // before Inject, and the splash is initialized only once it has been injected.
        AppLifecycleManager::ResetForTests();
        lifecycle = AppLifecycleManager::Instance();
        container.Bind<AppLifecycleManager>().FromInstance(lifecycle);
        splash =
            BuildSplashScreen(nullptr, UISplashScreen::PrefabName, false)->GetComponent<UISplashScreen>();
        container.Inject(splash);
        splash->Initialize();
    }
    ~SplashTest() override {
        UISplashScreen::ResetForTests();
        AppLifecycleManager::ResetForTests();
    }

    void SceneLoaded() { lifecycle->OnSceneLoadedSignal.Invoke(); }
    // Adding a half rounds to the nearest frame, so 0.9 seconds at 0.05 is 18 frames even if the
    // division gives slightly less than 18.
    void RunSeconds(float seconds) { harness.RunFrames(static_cast<int>(seconds / harness.delta() + 0.5f)); }

    // A gallery tile's preview.
    engine::RawImage* Preview(const std::string& name) {
        auto* rect = uitest::UiScene::Rect(scene.root, name, 40, 60, 120, 120);
        return rect->GetGameObject()->AddComponent<engine::RawImage>();
    }

    // Must stay declared before scene, which keeps a reference to it and is built with it.
    engine::testing::EngineHarness harness{0.05f};
    uitest::UiScene scene{harness, 540, 960};
    AppLifecycleManager* lifecycle = nullptr;
    engine::Container container;
    UISplashScreen* splash = nullptr;
};

TEST_F(SplashTest, HidesOnlyWhenAllowedAndAfterTheSceneLoad) {
    struct Case {
        std::string name;
        std::function<void(SplashTest&)> steps;
        bool shownAfter;
    };
    const std::vector<Case> cases = {
        {"auto-hide: hidden one second after the load",
         [](SplashTest& t) {
             t.splash->Show(true, false);
             t.SceneLoaded();
             t.RunSeconds(0.9f);
             // Still up after 18 frames, 0.9 seconds. Six more make 1.2, past the one second wait.
             EXPECT_TRUE(t.splash->IsShown());
             t.RunSeconds(0.3f);
         },
         false},
        {"no auto-hide: stays after the load",
         [](SplashTest& t) {
             t.splash->Show(false, false);
             t.SceneLoaded();
             t.RunSeconds(2.0f);
         },
         true},
        {"a plain hide before the load is ignored",
         [](SplashTest& t) {
             // Earlier cases have already fired the load signal on this same splash, so the case
             // also needs Show to start a new wait for it.
             t.splash->Show(false, false);
             t.splash->Hide(false);
             t.RunSeconds(0.5f);
         },
         true},
        {"a forced hide always hides",
         [](SplashTest& t) {
             t.splash->Show(false, false);
             t.splash->Hide(true);
         },
         false},
        {"a delayed hide after the load",
         [](SplashTest& t) {
             t.splash->Show(false, false);
             t.SceneLoaded();
             // The float picks the delayed overload; true and false pick the forced and the plain
             // one. It is still shown at 0.4 seconds and gone by 0.6.
             t.splash->Hide(0.5f);
             t.RunSeconds(0.4f);
             EXPECT_TRUE(t.splash->IsShown());
             t.RunSeconds(0.2f);
         },
         false},
        {"a show cancels the pending hide",
         [](SplashTest& t) {
             t.splash->Show(false, false);
             t.SceneLoaded();
             t.splash->Hide(0.5f);
             t.splash->Show(false, false);
             // Runs well past the 0.5 seconds of the first hide, so a timer that survived the
             // second Show would be noticed.
             t.RunSeconds(1.0f);
         },
         true},
    };
    for (const Case& c : cases) {
        // The cases share one splash and some leave it showing, so each starts from a forced hide.
        splash->Hide(true);
        c.steps(*this);
        EXPECT_EQ(splash->IsShown(), c.shownAfter) << c.name;
        if (!c.shownAfter) {
            EXPECT_EQ(splash->currentScreen(), 0) << c.name; // ready for the next plain show
        }
    }
}

TEST_F(SplashTest, APreviewFliesCallsBackAndASecondFlightStillCallsBack) {
    int first = 0;
    int second = 0;
    int releasedFirst = 0;
    int releasedSecond = 0;
    engine::RawImage* one = Preview("One");
    // The first callback reports the end of the opening; the second runs when the splash lets the
    // preview go, which can be much later.
    splash->Show(
        one, {120, 120}, {100, 120}, [&] { ++first; }, [&] { ++releasedFirst; });
    EXPECT_EQ(splash->currentScreen(), 2);
    EXPECT_EQ(splash->preview(), one);
    EXPECT_EQ(one->GetTransform()->parent(), splash->GetTransform()->Find("ViewerScreen"));
    // While the first flies, a second tap's opening waits for it and is answered too; its preview stays
    // with the tile.
    engine::RawImage* two = Preview("Two");
    splash->Show(
        two, {120, 120}, {300, 120}, [&] { ++second; }, [&] { ++releasedSecond; });
    EXPECT_EQ(two->GetTransform()->parent(), scene.root);
    RunSeconds(0.2f);
    // At 0.2 seconds the flight is still under way. By 0.8 both openings have been answered, each
    // exactly once.
    EXPECT_EQ(first, 0);
    RunSeconds(0.6f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Landing does not release anything: the first preview stays in use on the viewer screen.
    EXPECT_EQ(releasedFirst + releasedSecond, 0);
    const auto* landed = dynamic_cast<engine::RectTransform*>(one->GetTransform());
    // The preview has grown from 120 to 960, the height of the test screen.
    EXPECT_NEAR(landed->sizeDelta().x, 960.0f, 1.0f);

    // The colouring screen is ready: the overlay plays out and hides; the next plain show is the
    // initialize screen again.
    SceneLoaded();
    bool hidden = false;
    splash->Hide(std::function<void()>([&] { hidden = true; }));
    RunSeconds(1.0f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(splash->IsShown());
    splash->Show(false, false);
    EXPECT_EQ(splash->currentScreen(), 0);
    splash->Hide(true);

    // The next flight lets the first preview go, its texture through its owner, once.
    engine::RawImage* three = Preview("Three");
    splash->Show(three, {120, 120}, {100, 120}, {}, {});
    EXPECT_EQ(releasedFirst, 1);
    // The release is counted as soon as Show returns, but the object itself is looked for after
    // two frames, under both its old parent and its new one.
    harness.RunFrames(2);
    EXPECT_EQ(scene.root->Find("One"), nullptr);
    EXPECT_EQ(splash->GetTransform()->Find("ViewerScreen/One"), nullptr);
    EXPECT_EQ(splash->preview(), three);
}

TEST_F(SplashTest, AFinishedFlightNeitherForgetsNorCancelsAPendingHide) {
    SceneLoaded();
    bool flown = false;
    splash->Show(Preview("One"), {120, 120}, {100, 120}, [&] { flown = true; });
    // Asked for while the preview flies. The flight ends within 0.8 seconds, which leaves the hide
    // about 1.2 seconds to go.
    splash->Hide(2.0f);
    RunSeconds(0.8f);
    EXPECT_TRUE(flown);
    EXPECT_TRUE(splash->hidePending());
    // So it can still be stopped.
    splash->StopHidding();
    // Brings the total to 2.8 seconds, past the moment when the stopped hide would have taken
    // effect.
    RunSeconds(2.0f);
    EXPECT_TRUE(splash->IsShown());
}

} // namespace
