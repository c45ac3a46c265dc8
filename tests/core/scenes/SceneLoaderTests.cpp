/*
 * Drives the scene loader through real scene loads in an engine harness and checks the active
 * scene, the back stack and the key of the picture being opened. The first fixture registers bare
 * scenes and covers navigation: what is pushed, what going back does, and which requests are
 * refused. The second adds a recording splash and sharing menu to the list scene, to check that
 * the viewer waits for the preview's flight. Loads are asynchronous, so tests request one and then
 * run frames with Settle until the loader is idle.
 */
#include "../GameTestEnvironment.h"
#include "ads_analytics/AdsManager.h"
#include "app/startup/GlobalInstaller.h"
#include "app/startup/SceneLoadAnalytics.h"
#include "app/startup/StartScene.h"
#include "core/scenes/ISceneLoaderSharingMenu.h"
#include "core/scenes/ISplashScreen.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/RawImage.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Scenes = GameEnums::Scenes;

// Every scene is an empty scene with its context; the viewer's context also offers the ad policy.
class SceneLoaderNavigation : public ::testing::Test {
protected:
    SceneLoaderNavigation() {
        StartScene::Register(*environment.gameConfig);
        for (Scenes scene : {Scenes::Initialize, Scenes::ProjectList, Scenes::ImageList, Scenes::Viewer}) {
            // The builder runs when its scene is loaded, so each visit creates a new context and
            // container. The scenes must be registered before the first Open.
            engine::SceneManager::RegisterScene(environment.SceneName(scene), [](engine::Scene&) {
                engine::SceneContext::Create([](engine::SceneContext& context) {
                    context.AddInstaller<GlobalInstaller>();
                    context.AddInstaller([](engine::Container& container) {
                        container.Bind<AdsManager>().As<ISceneLoaderAds>().AsSingle();
                    });
                });
            });
        }
        // Tests start with Initialize active and nothing on the back stack, so the first LoadScene
        // pushes Initialize.
        Open(Scenes::Initialize);
    }

    std::string Name(Scenes scene) const { return environment.SceneName(scene); }
    std::string Active() const { return engine::SceneManager::GetActiveScene().name(); }
    SceneLoader& loader() { return SceneLoader::Instance(); }

    // Loads by name, outside the back stack, as the start-up's first load does.
    void Open(Scenes scene) {
        engine::SceneManager::LoadSceneAsync(Name(scene));
        // The load is asynchronous and the loader is not involved, so IsLoading cannot be waited
        // on; frames are run instead.
        harness.RunFrames(2);
    }
    void Settle() {
        // The limit of 100 frames turns a load that never ends into a failure instead of a hang. A
        // failed ASSERT leaves just this helper, so the calling test goes on.
        ASSERT_TRUE(harness.RunUntil([&] { return !loader().IsLoading(); }, 100));
    }
    // Turns enum members into scene names, oldest first, because the back stack holds names.
    std::vector<std::string> Stack(std::initializer_list<Scenes> scenes) const {
        std::vector<std::string> names;
        for (Scenes scene : scenes) {
            names.push_back(Name(scene));
        }
        return names;
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // environment and outlives it.
    engine::testing::EngineHarness harness;
    GameTestEnvironment environment;
};

TEST_F(SceneLoaderNavigation, BackFromTheMainMenuDoesNothingAndBackFromAListReturns) {
    loader().LoadScene(Scenes::ProjectList);
    Settle();
    EXPECT_EQ(Active(), Name(Scenes::ProjectList));
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize}));

    // Initialize is on the stack, yet going back from ProjectList does not return to it.
    loader().BackToPreviousScene();
    Settle();
    EXPECT_EQ(Active(), Name(Scenes::ProjectList));

    loader().LoadScene(Scenes::ImageList);
    Settle();
    // Leaving ProjectList pushed it on top of Initialize. Going back then loads ProjectList and
    // removes it from the stack, leaving Initialize alone.
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize, Scenes::ProjectList}));
    loader().BackToPreviousScene();
    Settle();
    EXPECT_EQ(Active(), Name(Scenes::ProjectList));
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize}));
}

TEST_F(SceneLoaderNavigation, LeavingTheViewerNeverPushesItAndClearsThePicture) {
    loader().LoadScene(Scenes::ProjectList);
    Settle();
    loader().LoadScene(Scenes::ImageList);
    Settle();
    loader().LoadViewer("42", true, false); // no interstitial to show: the policy calls back at once
    Settle();
    EXPECT_EQ(Active(), Name(Scenes::Viewer));
    EXPECT_EQ(RuntimeGameConfig::ImageItemKey, "42");

    loader().LoadScene(Scenes::ImageList);
    Settle();
    // ImageList was pushed when the viewer opened. Leaving the viewer adds nothing, so the top of
    // the stack is now the scene that is also active.
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize, Scenes::ProjectList, Scenes::ImageList}));
    // The key was "42" while the viewer was open; loading another scene from the viewer resets it
    // to the empty string.
    EXPECT_EQ(RuntimeGameConfig::ImageItemKey, "");
}

TEST_F(SceneLoaderNavigation, ViewerOpenedStraightFromStartUpLeadsBackToTheMainMenu) {
    loader().LoadViewer("tutorial-1", false, false);
    Settle();
    EXPECT_EQ(Active(), Name(Scenes::Viewer));
    // ProjectList was not visited here. The loader adds it above Initialize, so going back from
    // the viewer has a usable target.
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize, Scenes::ProjectList}));

    loader().BackToPreviousScene();
    Settle();
    EXPECT_EQ(Active(), Name(Scenes::ProjectList));
}

TEST_F(SceneLoaderNavigation, LoadingTheActiveSceneAgainPushesItOnce) {
    loader().LoadScene(Scenes::ProjectList);
    Settle();
    loader().LoadScene(Scenes::ProjectList);
    Settle();
    // The first load pushes Initialize and the second pushes ProjectList. The third also leaves
    // ProjectList, but it is already on top and is not pushed again.
    loader().LoadScene(Scenes::ProjectList);
    Settle();
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize, Scenes::ProjectList}));
}

TEST_F(SceneLoaderNavigation, RunningTheStartSceneAgainStartsTheStackOver) {
    loader().LoadScene(Scenes::ProjectList);
    Settle();
    loader().LoadScene(Scenes::ImageList);
    Settle();
    loader().LoadScene(Name(Scenes::Initialize)); // the debug switch reloads the start scene by name
    Settle();
    loader().LoadScene(Scenes::ProjectList);
    Settle();
    // Before the reload the stack held Initialize and ProjectList. A single Initialize remains at
    // the end, so the earlier history was dropped and the last load pushed the start scene afresh.
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize}));
}

TEST_F(SceneLoaderNavigation, ASecondLoadWhileOneRunsIsRefused) {
    std::vector<std::string> loads;
    auto subscription = engine::SceneManager::sceneLoaded.Subscribe(
        [&](engine::Scene& scene) { loads.push_back(scene.name()); });
    loader().LoadScene(Scenes::ProjectList);
    // No frame has run since the first request, so the loader must count as busy from the moment
    // it accepts a load.
    loader().LoadScene(Scenes::ImageList);
    Settle();
    // The extra frames give a load that was queued instead of refused time to show up in the list.
    harness.RunFrames(3);
    EXPECT_EQ(loads, std::vector<std::string>{Name(Scenes::ProjectList)});
    // The refused request must not touch the stack either; a push for it would add a second entry.
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize}));
}

TEST_F(SceneLoaderNavigation, UnknownOrEmptyScenesChangeNothing) {
    loader().LoadScene(std::string());
    // The cast produces a value that matches no scene, so the enum form is tested with bad input
    // as the string form is above.
    loader().LoadScene(static_cast<Scenes>(99));
    harness.RunFrames(3);
    // A bad request must not leave the loader marked as busy, since a busy loader refuses later
    // loads.
    EXPECT_FALSE(loader().IsLoading());
    EXPECT_EQ(Active(), Name(Scenes::Initialize));
    EXPECT_TRUE(SceneLoader::BackStack().empty());
}

// An overlay that records the preview flight and lands it when the test says so.
class FlightSplash : public engine::Component, public ISplashScreen {
public:
    // Both flags are ignored; the tests need just the number of plain shows.
    void Show(bool, bool) override { ++plainShows; }
    // Keeps both callbacks without calling either, so the flight stays unfinished until a test
    // runs landing. Their arguments are stored for comparison.
    void Show(engine::RawImage* image, engine::Vector2 sizeDelta, engine::Vector2 position,
              std::function<void()> callback, std::function<void()> releasePreview) override {
        release = std::move(releasePreview);
        flownImage = image;
        flownSize = sizeDelta;
        flownPosition = position;
        landing = std::move(callback);
    }

    int plainShows = 0;
    engine::RawImage* flownImage = nullptr;
    engine::Vector2 flownSize;
    engine::Vector2 flownPosition;
    std::function<void()> landing;
    std::function<void()> release;
};

class RecordingSharingMenu : public engine::Component, public ISceneLoaderSharingMenu {
public:
    // Records the force flag of each call, so the list shows both how often the menu was closed
    // and how.
    void Close(bool force) override { closes.push_back(force); }
    std::vector<bool> closes;
};

// The list scene holds the overlay, the result menu and a tile's preview; every scene binds the loader's
// collaborators itself, so the overlay is the recording one.
class SceneLoaderPreviewOpening : public ::testing::Test {
protected:
    SceneLoaderPreviewOpening() {
        StartScene::Register(*environment.gameConfig);
        for (Scenes scene : {Scenes::ProjectList, Scenes::ImageList, Scenes::Viewer}) {
            const bool list = scene == Scenes::ImageList;
            engine::SceneManager::RegisterScene(environment.SceneName(scene), [this, list](engine::Scene&) {
                // Shared between the scene builder and the installer, because the context is
                // created before the components exist. The installer has to run after the builder
                // has filled in both pointers. In scenes other than the list they stay null.
                auto held = std::make_shared<std::pair<FlightSplash*, RecordingSharingMenu*>>();
                engine::SceneContext::Create([held](engine::SceneContext& context) {
                    context.AddInstaller([held](engine::Container& container) {
                        container.BindSignalBus();
                        container.Bind<GlobalCoroutineManager>()
                            .FromInstance(GlobalCoroutineManager::Instance())
                            .AsSingle();
                        container.Bind<SceneLoadAnalytics>()
                            .FromInstance(&SceneLoadAnalytics::Instance())
                            .As<ISceneLoadAnalytics>()
                            .AsSingle();
                        // Only the list scene has a splash and a menu to bind. Elsewhere the
                        // loader has to work without them.
                        if (held->first) {
                            container.Bind<FlightSplash>()
                                .FromInstance(held->first)
                                .As<ISplashScreen>()
                                .AsSingle();
                            container.Bind<RecordingSharingMenu>()
                                .FromInstance(held->second)
                                .As<ISceneLoaderSharingMenu>()
                                .AsSingle();
                        }
                        // The loader is one instance shared by the scenes, bound again in each
                        // container so that it gets that scene's collaborators. NonLazy has it
                        // resolved although nothing in these bare scenes asks for it.
                        container.Bind<SceneLoader>()
                            .FromInstance(&SceneLoader::Instance())
                            .AsSingle()
                            .NonLazy();
                    });
                });
                if (list) {
                    engine::GameObject* object = engine::GameObject::Create("ListScreen");
                    splash = object->AddComponent<FlightSplash>();
                    sharingMenu = object->AddComponent<RecordingSharingMenu>();
                    preview = object->AddComponent<engine::RawImage>();
                    // Filling the holder here is what lets the installer bind these exact
                    // components, the same ones the tests inspect through the fixture's
                    // references.
                    held->first = splash.Get();
                    held->second = sharingMenu.Get();
                }
            });
        }
        engine::SceneManager::LoadSceneAsync(environment.SceneName(Scenes::ProjectList));
        harness.RunFrames(2);
        // Going through the loader makes ImageList the active scene and leaves ProjectList on the
        // back stack, which is where both tests begin.
        SceneLoader::Instance().LoadScene(Scenes::ImageList);
        Settle();
    }

    std::string Active() const { return engine::SceneManager::GetActiveScene().name(); }
    void Settle() {
        ASSERT_TRUE(harness.RunUntil([&] { return !SceneLoader::Instance().IsLoading(); }, 100));
    }

    engine::testing::EngineHarness harness;
    GameTestEnvironment environment;
    engine::Ref<FlightSplash> splash;
    engine::Ref<RecordingSharingMenu> sharingMenu;
    engine::Ref<engine::RawImage> preview;
};

TEST_F(SceneLoaderPreviewOpening, TheMenuClosesAndTheViewerLoadsOnlyOnceThePreviewHasFlown) {
    ASSERT_EQ(Active(), environment.SceneName(Scenes::ImageList));
    ASSERT_TRUE(splash.Get());
    int released = 0;
    // Passes the preview with its size, its position and a release callback. The splash stores
    // them, and the viewer load waits for the splash to call back.
    SceneLoader::Instance().LoadViewer("17", false, preview.Get(), {300.0f, 400.0f}, {1.5f, -2.0f},
                                       [&released] { ++released; });
    ASSERT_TRUE(splash->release) << "the preview's release goes with it to the splash";
    // Calling the stored function by hand proves that it is the test's own callback, handed over
    // and not yet called: the count goes from 0 to 1.
    splash->release();
    EXPECT_EQ(released, 1);
    // Exactly one close, and a forced one, has been recorded by the time LoadViewer returns.
    EXPECT_EQ(sharingMenu->closes, std::vector<bool>{true});
    EXPECT_EQ(splash->flownImage, preview.Get());
    EXPECT_EQ(splash->flownSize, engine::Vector2(300.0f, 400.0f));
    EXPECT_EQ(splash->flownPosition, engine::Vector2(1.5f, -2.0f));
    // Three frames would be enough to reveal a load that did not wait for the landing.
    harness.RunFrames(3);
    EXPECT_EQ(Active(), environment.SceneName(Scenes::ImageList)) << "loaded before the flight ended";

    ASSERT_TRUE(splash->landing);
    // A copy is called because the landing starts a load that replaces the list scene, and the
    // splash holding the original function belongs to that scene.
    auto landing = splash->landing;
    landing();
    Settle();
    EXPECT_EQ(Active(), environment.SceneName(Scenes::Viewer));
    EXPECT_EQ(RuntimeGameConfig::ImageItemKey, "17");
    // The list scene was pushed when the viewer opened, so going back from the viewer leads to it.
    EXPECT_EQ(SceneLoader::BackStack().back(), environment.SceneName(Scenes::ImageList));
}

TEST_F(SceneLoaderPreviewOpening, WithoutAPreviewTheSplashShowsPlainlyAndTheViewerOpens) {
    int released = 0;
    // A null image selects the path without a flight, even though a size, a position and a release
    // callback are still passed.
    SceneLoader::Instance().LoadViewer("18", true, nullptr, {300.0f, 400.0f}, {0.0f, 0.0f},
                                       [&released] { ++released; });
    // These checks come before Settle, while the list scene and its splash still exist. At least
    // one show is required, so further plain shows are allowed.
    EXPECT_GE(splash->plainShows, 1);
    EXPECT_EQ(released, 1) << "a preview that reaches no splash is let go of at once";
    // An empty landing proves that the flight form of Show was not called, so the viewer load
    // below does not depend on a callback from the splash.
    EXPECT_FALSE(splash->landing);
    Settle();
    EXPECT_EQ(Active(), environment.SceneName(Scenes::Viewer));
    EXPECT_EQ(RuntimeGameConfig::ImageItemKey, "18");
}

} // namespace
