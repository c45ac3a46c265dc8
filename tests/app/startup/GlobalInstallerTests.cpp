/*
 * Installs the global bindings in two scenes, "A" and "B", that are built the same way, and
 * compares what their containers resolve: run-wide objects must be the same in both, scene objects
 * must differ. Each scene load runs Build, which creates a context with the installer under test
 * and a probe, and hands the new container to the fixture; Open then reads the bindings from it.
 * Further tests cover the seasonal splash, the quit flag seen while contexts are disposed, and
 * instances that are made once however often they are read.
 */
#include "app/startup/GlobalInstaller.h"
#include "app/startup/StartScene.h"
#include "core/backkey/BackButtonManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/AppLifecycleManager.h"
#include "core/wiring/CoroutineManager.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineHarness.h"
#include "gallery/UISplashScreen.h"
#include "tests/core/GameTestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Looks at the root objects of the scenes the manager lists; an object of the same name below
// another one is not counted.
int CountObjectsNamed(const std::string& name) {
    int count = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
            count += root->name() == name ? 1 : 0;
        }
    }
    return count;
}

// What one installation bound, read through its container.
struct Bound {
    UISplashScreen* splash = nullptr;
    SceneLoader* sceneLoader = nullptr;
    RuntimeGameConfig* runtimeGameConfig = nullptr;
    CoroutineManager* coroutineManager = nullptr;
    BackButtonManager* backButtonManager = nullptr;
};

// Records whether the quit flag was already up when its context ended.
class QuitProbe : public engine::ILateDisposable {
public:
    // Static, so the result can be read after the context and its probe have ended. It also
    // outlives a test, which is why the fixture's constructor resets it.
    static inline bool sawQuit = false;
    void LateDispose() override { sawQuit = AppLifecycleManager::IsApplicationQuit; }
};

class GlobalInstallation : public ::testing::Test {
protected:
    GlobalInstallation() {
        StartScene::Register(*environment.gameConfig);
        QuitProbe::sawQuit = false;
        engine::SceneManager::RegisterScene("A", [this](engine::Scene&) { Build(); });
        engine::SceneManager::RegisterScene("B", [this](engine::Scene&) { Build(); });
    }

    void Build() {
        engine::SceneContext::Create([this](engine::SceneContext& context) {
            context.AddInstaller<GlobalInstaller>();
            context.AddInstaller([this](engine::Container& container) {
                // No test resolves the probe, so NonLazy is what gets it created and thus disposed
                // with its context.
                container.Bind<QuitProbe>().AsSingle().NonLazy();
                // Each build overwrites this pointer, so it refers to the container of the scene
                // built last.
                container_ = &container;
            });
        });
    }

    // The load is asynchronous: the frames let the scene's Build run and set container_, which is
    // dereferenced right after. Calling this with "B" after "A" therefore reads B's bindings.
    Bound Open(const std::string& scene) {
        engine::SceneManager::LoadSceneAsync(scene);
        harness.RunFrames(2);
        Bound bound;
        bound.splash = container_->Resolve<UISplashScreen>();
        bound.sceneLoader = container_->Resolve<SceneLoader>();
        bound.runtimeGameConfig = container_->Resolve<RuntimeGameConfig>();
        bound.coroutineManager = container_->Resolve<CoroutineManager>();
        bound.backButtonManager = container_->Resolve<BackButtonManager>();
        return bound;
    }

    // Declared first, so the engine is up before the environment is made and goes down after it.
    engine::testing::EngineHarness harness;
    GameTestEnvironment environment;
    engine::Container* container_ = nullptr;
};

TEST_F(GlobalInstallation, RunWideObjectsAreBoundAgainAndSceneObjectsAreNew) {
    const Bound first = Open("A");
    const Bound second = Open("B");

    ASSERT_NE(first.splash, nullptr);
    EXPECT_EQ(second.splash, first.splash);
    EXPECT_EQ(CountObjectsNamed(UISplashScreen::PrefabName), 1);
    EXPECT_EQ(second.sceneLoader, first.sceneLoader);
    EXPECT_EQ(second.runtimeGameConfig, first.runtimeGameConfig);
    ASSERT_NE(second.coroutineManager, nullptr);
    // Only addresses are compared: the first scene's objects may already be destroyed, so nothing
    // is read through `first` after the second load.
    EXPECT_NE(second.coroutineManager, first.coroutineManager);
    EXPECT_NE(second.backButtonManager, first.backButtonManager);
    EXPECT_EQ(CountObjectsNamed("AppLifecycleManager"), 1);
}

TEST_F(GlobalInstallation, TheCelebrationSeasonBringsItsOwnSplash) {
    // The clock moves by the distance from its present time to the target, so it lands on 24
    // December 2018 whatever it showed before. This must come before Open, because the splash is
    // chosen during the installation.
    harness.AdvanceWallClock(engine::DateTime(2018, 12, 24, engine::DateTimeKind::Utc) - harness.wallClock());
    Open("A");
    EXPECT_EQ(CountObjectsNamed(UISplashScreen::PrefabCelebrationName), 1);
    EXPECT_EQ(CountObjectsNamed(UISplashScreen::PrefabName), 0);
}

TEST_F(GlobalInstallation, TheQuitFlagIsUpWhenTheContextsEnd) {
    Open("A");
    EXPECT_FALSE(AppLifecycleManager::IsApplicationQuit);
    // The flag alone would also be up if it were set after the disposal; the probe's record shows
    // that it was up while the context was ending.
    harness.Quit();
    EXPECT_TRUE(QuitProbe::sawQuit);
}

TEST(RunWideInstances, AreMadeOnceHoweverOftenTheyAreRead) {
    engine::testing::EngineHarness harness;
    GameTestEnvironment environment;
    // The comparison reads the instance twice; the count then rules out a second object left over
    // from one of the reads.
    EXPECT_EQ(GlobalCoroutineManager::Instance(), GlobalCoroutineManager::Instance());
    EXPECT_EQ(CountObjectsNamed("GlobalCoroutineManager"), 1);
    // Reads before the relay's own Initialize must not make more objects.
    EXPECT_EQ(AppLifecycleManager::Instance(), AppLifecycleManager::Instance());
    EXPECT_EQ(CountObjectsNamed("AppLifecycleManager"), 1);
}

} // namespace
