#include "ads_analytics/QuorbitGdprController.h"
#include "ads_analytics/UIGdprWindow.h"
#include "app/startup/FirebaseInstaller.h"
#include "app/startup/GlobalInstaller.h"
#include "app/startup/InitializeManager.h"
#include "app/startup/StartScene.h"
#include "app/startup/TutorialDecision.h"
#include "core/content/DatabaseManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/SceneContext.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"
#include "gallery/UISplashScreen.h"
#include "tests/core/GameTestEnvironment.h"
#include "tests/core/store/MarkedModels.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Files load on worker threads and the ad service answers on its own: frames run without pause, so waits
// for them get a frame budget far beyond what they need.
constexpr int RealTimeFrameLimit = 1000000;

struct TutorialCase {
    int storedCounter;
    bool hasPictureInProgress;
    bool openTutorialFlag;
    int expectedCounter;
    StartupDestination expected;
};

TEST(TutorialDecision, FollowsTheStoredCounterTable) {
    const std::vector<TutorialCase> cases = {
        {0, false, true, 1, StartupDestination::MainMenu},          // first run
        {-1, false, true, 1, StartupDestination::TutorialPicture},  // stored negative, nothing started
        {-1, false, false, 1, StartupDestination::MainMenu},        // the configs flag is off
        {-1, true, true, 0, StartupDestination::MainMenu},          // a picture is in progress
        {3, false, true, 3, StartupDestination::MainMenu},          // tutorial done before
        {-5, false, true, -3, StartupDestination::TutorialPicture}, // raised twice, still negative
    };
    for (const TutorialCase& c : cases) {
        int counter = c.storedCounter;
        EXPECT_EQ(DecideStartupDestination(counter, c.hasPictureInProgress, c.openTutorialFlag), c.expected)
            << "stored " << c.storedCounter;
        EXPECT_EQ(counter, c.expectedCounter) << "stored " << c.storedCounter;
    }
}

// The start scene with its start-up, and the later scenes as empty scenes with their contexts.
class StartupSequence : public ::testing::Test {
protected:
    StartupSequence() {
        StartScene::Register(*environment.gameConfig);
        for (GameEnums::Scenes scene : {GameEnums::Scenes::ProjectList, GameEnums::Scenes::Viewer}) {
            engine::SceneManager::RegisterScene(environment.SceneName(scene), [](engine::Scene&) {
                engine::SceneContext::Create([](engine::SceneContext& context) {
                    context.AddInstaller<GlobalInstaller>();
                    context.AddInstaller<FirebaseInstaller>();
                });
            });
        }
        _loads = engine::SceneManager::sceneLoaded.Subscribe(
            [this](engine::Scene& scene) { loads.push_back(scene.name()); });
    }

    ~StartupSequence() override {
        if (HasFailure()) {
            for (const auto& line : log.lines()) {
                std::fprintf(stderr, "log: %s\n", line.message.c_str());
            }
        }
    }

    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

    bool RunStartupTo(GameEnums::Scenes scene, int maxFrames = RealTimeFrameLimit) {
        engine::SceneManager::LoadSceneAsync(environment.SceneName(GameEnums::Scenes::Initialize));
        return harness.RunUntil([&] { return ActiveScene() == environment.SceneName(scene); }, maxFrames);
    }

    engine::testing::EngineHarness harness;
    GameTestEnvironment environment;
    engine::testing::LogCapture log;
    std::vector<std::string> loads;

private:
    engine::EventSubscription _loads;
};

TEST_F(StartupSequence, FirstRunOnlineOpensTheMainMenuAfterTheContentRefresh) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunStartupTo(GameEnums::Scenes::ProjectList));

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, InitializeManager::WaitLogLine));
    EXPECT_TRUE(RuntimeGameConfig::IsInitialized);
    EXPECT_EQ(RuntimeGameConfig::Instance().UserData().TutorialComplete, 1);
    EXPECT_EQ(DatabaseManager::Status, GameEnums::DatabaseStatus::Connected);
    EXPECT_EQ(SceneLoader::BackStack(),
              std::vector<std::string>{environment.SceneName(GameEnums::Scenes::Initialize)});
    ASSERT_NE(UISplashScreen::Instance(), nullptr);
    EXPECT_EQ(engine::Application::targetFrameRate(), environment.gameConfig->FrameRate);
}

TEST_F(StartupSequence, OfflineStartSkipsTheRefreshAndStillOpensTheMainMenu) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(RunStartupTo(GameEnums::Scenes::ProjectList));
    EXPECT_EQ(DatabaseManager::Status, GameEnums::DatabaseStatus::Connectivity);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "ReadConfigs from Database"));
}

TEST_F(StartupSequence, WaitsForTheAdServiceBeforeGoingOn) {
    // Accepted on an earlier run: consent settles at once, so only the ad service holds the start-up.
    engine::PlayerPrefs::SetInt("gdpr_accepted", 1);
    engine::AdMediationService::Shared().SetInitializeLatency(std::chrono::milliseconds(1500));
    engine::SceneManager::LoadSceneAsync(environment.SceneName(GameEnums::Scenes::Initialize));
    ASSERT_TRUE(harness.RunUntil([] { return RuntimeGameConfig::IsInitialized; }, RealTimeFrameLimit));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, InitializeManager::WaitLogLine));
    EXPECT_EQ(ActiveScene(), environment.SceneName(GameEnums::Scenes::Initialize));
    // The service answers on its own thread after real time has passed; frames then carry on.
    EXPECT_TRUE(harness.RunUntil(
        [&] { return ActiveScene() == environment.SceneName(GameEnums::Scenes::ProjectList); },
        RealTimeFrameLimit));
}

TEST_F(StartupSequence, SavedRemoteValuesAreWhatTheGettersReturn) {
    // No fetch of this run answers, so only the saved values can reach the getters.
    engine::RemoteConfigService::Shared().SetServerScript(engine::RemoteConfigServerScript::NoAnswer);
    // What the previous run saved in "RemoteConfig.save".
    RemoteConfigModel saved;
    saved.Configs.Set(GameEnums::RemoteConfigs::test_name, "saved-test");
    ASSERT_TRUE(RuntimeGameConfig::SaveObject(RemoteConfigModel::FileName, &saved, false,
                                              RuntimeGameConfig::DataPath));
    ASSERT_TRUE(RunStartupTo(GameEnums::Scenes::ProjectList));
    EXPECT_EQ(environment.gameConfig->GetTestName(), "saved-test");
}

TEST_F(StartupSequence, ConsentWindowHoldsTheStartUpUntilAccepted) {
    engine::AdMediationService::Shared().SetConsentDialogState(engine::ConsentDialogState::Applies);
    engine::SceneManager::LoadSceneAsync(environment.SceneName(GameEnums::Scenes::Initialize));
    // The window shows once the ad service has reported (on its own thread); Find sees active objects only.
    ASSERT_TRUE(harness.RunUntil([] { return engine::GameObject::Find(UIGdprWindow::PrefabName) != nullptr; },
                                 RealTimeFrameLimit));
    harness.RunFrames(30);
    EXPECT_EQ(ActiveScene(), environment.SceneName(GameEnums::Scenes::Initialize));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, InitializeManager::WaitLogLine));

    engine::GameObject::Find(UIGdprWindow::PrefabName)->GetComponent<UIGdprWindow>()->OnAccept();

    EXPECT_TRUE(harness.RunUntil(
        [&] { return ActiveScene() == environment.SceneName(GameEnums::Scenes::ProjectList); },
        RealTimeFrameLimit));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gdpr_accepted", 0), 1);
    EXPECT_TRUE(QuorbitGdprController::Instance()->IsGdprAcceptedOrNotNeeded());
}

// Every model file's primary is damaged beside a good ".old" copy. The start-up runs on the copies and
// no save of the start-up (the analytics hub's day-one report, the configs flags) moves a damaged file
// onto a copy.
TEST_F(StartupSequence, DamagedPrimariesBesideGoodCopiesKeepTheCopiesAndTheGameRunsOnThem) {
    MarkedModels marked;
    UserDataModel& userData = marked.userData;
    userData.TutorialComplete = 3;
    userData.AppVersion = engine::Application::version();
    // Inside the first day with its minute 0 not yet reported: the hub reports and saves it.
    userData.DayOneTime = 0;

    const std::filesystem::path data = environment.dataFolder() / "data";
    std::filesystem::create_directories(data);
    std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> copies;
    std::apply(
        [&](const auto&... model) {
            (copies.emplace_back(data / (std::string(std::decay_t<decltype(model)>::FileName) + ".old"),
                                 *ModelFiles::Serialize(model)),
             ...);
        },
        marked.Tie());
    ASSERT_EQ(copies.size(), 16u);
    const std::vector<std::uint8_t> damaged = {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x42};
    for (const auto& [copy, bytes] : copies) {
        ASSERT_TRUE(engine::Files::WriteAllBytes(copy, bytes));
        std::filesystem::path primary = copy;
        primary.replace_extension();
        ASSERT_TRUE(engine::Files::WriteAllBytes(primary, damaged));
    }

    // No fetch answers, so the saved remote values are what the configuration keeps.
    engine::RemoteConfigService::Shared().SetServerScript(engine::RemoteConfigServerScript::NoAnswer);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(RunStartupTo(GameEnums::Scenes::ProjectList));
    harness.RunFrames(30);
    ModelFiles::WaitForPendingWrites();

    // A copy is replaced only by a good primary written in this run (the day-one report and the scene
    // change both save the user data): every copy reads, and holds the player's data.
    RuntimeGameConfig& store = RuntimeGameConfig::Instance();
    const auto copyReads = [&](const auto& model) {
        using Model = std::decay_t<decltype(model)>;
        const std::string copy = (data / (std::string(Model::FileName) + ".old")).string();
        EXPECT_NE(ModelFiles::ReadModel<Model>(copy), nullptr) << copy;
    };
    std::apply([&](const auto&... model) { (copyReads(model), ...); }, marked.Tie());
    for (const auto& [copy, bytes] : copies) {
        if (copy.filename() != "UserData.save.old" && copy.filename() != "ProgressImages.save.old" &&
            copy.filename() != "Configs.save.old") {
            EXPECT_EQ(engine::Files::ReadAllBytes(copy), bytes) << copy.filename() << " was never saved";
        }
    }
    EXPECT_EQ(
        ModelFiles::ReadModel<UserDataModel>((data / "UserData.save.old").string())->CompleteImagesCount, 43);
    EXPECT_TRUE(ModelFiles::ReadModel<ProgressImagesModel>((data / "ProgressImages.save.old").string())
                    ->ProgressImagesGlobal->Images.ContainsKey("44"));
    // The game runs on the copies, and what it saved is a good primary of the same data.
    EXPECT_EQ(store.UserData().CompleteImagesCount, 43);
    EXPECT_EQ(store.UserData().DayOneTime, 1) << "minute 0 reported on the player's record";
    EXPECT_EQ(store.Settings().interSkip, 47);
    EXPECT_EQ(store.Boosters().GetValueOrDefault(GameEnums::Symboltems::AllIn), 49u);
    EXPECT_TRUE(store.CheckInProgress("44"));
    EXPECT_EQ(environment.gameConfig->GetTestName(), "saved");
    auto savedUserData = ModelFiles::ReadModel<UserDataModel>((data / "UserData.save").string());
    ASSERT_NE(savedUserData, nullptr) << "the day-one report saves the user data";
    EXPECT_EQ(savedUserData->CompleteImagesCount, 43);
    EXPECT_EQ(savedUserData->DayOneTime, 1);
    auto savedConfigs = ModelFiles::ReadModel<VersionsModel::ConfigModel>((data / "Configs.save").string());
    ASSERT_NE(savedConfigs, nullptr) << "the configs flags are saved at the end of the start-up";
}

TEST_F(StartupSequence, RunningTheStartSceneAgainMakesOneStartUpAndOneLoad) {
    ASSERT_TRUE(RunStartupTo(GameEnums::Scenes::ProjectList));
    loads.clear();

    // The debug switch reloads the start scene within the run.
    SceneLoader::Instance().LoadScene(environment.SceneName(GameEnums::Scenes::Initialize));
    ASSERT_TRUE(harness.RunUntil(
        [&] { return ActiveScene() == environment.SceneName(GameEnums::Scenes::Initialize); }, 10));
    ASSERT_TRUE(harness.RunUntil(
        [&] { return ActiveScene() == environment.SceneName(GameEnums::Scenes::ProjectList); },
        RealTimeFrameLimit));
    harness.RunFrames(60);

    const std::vector<std::string> expected = {environment.SceneName(GameEnums::Scenes::Initialize),
                                               environment.SceneName(GameEnums::Scenes::ProjectList)};
    EXPECT_EQ(loads, expected) << ::testing::PrintToString(loads);
    EXPECT_EQ(SceneLoader::BackStack(),
              std::vector<std::string>{environment.SceneName(GameEnums::Scenes::Initialize)});
    std::size_t waits = 0;
    for (const auto& line : log.lines()) {
        waits += line.message == InitializeManager::WaitLogLine ? 1 : 0;
    }
    EXPECT_EQ(waits, 2u);
}

} // namespace
