#include "../GameTestEnvironment.h"
#include "ads_analytics/AdsManager.h"
#include "app/startup/GlobalInstaller.h"
#include "app/startup/StartScene.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineHarness.h"

#include <gtest/gtest.h>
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
            engine::SceneManager::RegisterScene(environment.SceneName(scene), [](engine::Scene&) {
                engine::SceneContext::Create([](engine::SceneContext& context) {
                    context.AddInstaller<GlobalInstaller>();
                    context.AddInstaller([](engine::Container& container) {
                        container.Bind<AdsManager>().As<ISceneLoaderAds>().AsSingle();
                    });
                });
            });
        }
        Open(Scenes::Initialize);
    }

    std::string Name(Scenes scene) const { return environment.SceneName(scene); }
    std::string Active() const { return engine::SceneManager::GetActiveScene().name(); }
    SceneLoader& loader() { return SceneLoader::Instance(); }

    // Loads by name, outside the back stack, as the start-up's first load does.
    void Open(Scenes scene) {
        engine::SceneManager::LoadSceneAsync(Name(scene));
        harness.RunFrames(2);
    }
    void Settle() {
        ASSERT_TRUE(harness.RunUntil([&] { return !loader().IsLoading(); }, 100));
    }
    std::vector<std::string> Stack(std::initializer_list<Scenes> scenes) const {
        std::vector<std::string> names;
        for (Scenes scene : scenes) {
            names.push_back(Name(scene));
        }
        return names;
    }

    engine::testing::EngineHarness harness;
    GameTestEnvironment environment;
};

TEST_F(SceneLoaderNavigation, BackFromTheMainMenuDoesNothingAndBackFromAListReturns) {
    loader().LoadScene(Scenes::ProjectList);
    Settle();
    EXPECT_EQ(Active(), Name(Scenes::ProjectList));
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize}));

    loader().BackToPreviousScene();
    Settle();
    EXPECT_EQ(Active(), Name(Scenes::ProjectList));

    loader().LoadScene(Scenes::ImageList);
    Settle();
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
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize, Scenes::ProjectList, Scenes::ImageList}));
    EXPECT_EQ(RuntimeGameConfig::ImageItemKey, "");
}

TEST_F(SceneLoaderNavigation, ViewerOpenedStraightFromStartUpLeadsBackToTheMainMenu) {
    loader().LoadViewer("tutorial-1", false, false);
    Settle();
    EXPECT_EQ(Active(), Name(Scenes::Viewer));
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
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize}));
}

TEST_F(SceneLoaderNavigation, ASecondLoadWhileOneRunsIsRefused) {
    std::vector<std::string> loads;
    auto subscription = engine::SceneManager::sceneLoaded.Subscribe(
        [&](engine::Scene& scene) { loads.push_back(scene.name()); });
    loader().LoadScene(Scenes::ProjectList);
    loader().LoadScene(Scenes::ImageList);
    Settle();
    harness.RunFrames(3);
    EXPECT_EQ(loads, std::vector<std::string>{Name(Scenes::ProjectList)});
    EXPECT_EQ(SceneLoader::BackStack(), Stack({Scenes::Initialize}));
}

TEST_F(SceneLoaderNavigation, UnknownOrEmptyScenesChangeNothing) {
    loader().LoadScene(std::string());
    loader().LoadScene(static_cast<Scenes>(99));
    harness.RunFrames(3);
    EXPECT_FALSE(loader().IsLoading());
    EXPECT_EQ(Active(), Name(Scenes::Initialize));
    EXPECT_TRUE(SceneLoader::BackStack().empty());
}

} // namespace
