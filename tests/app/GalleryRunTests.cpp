// The gallery screens in the game run in this process: the main menu's rows as the packaged catalogue
// makes them, the way into a category's list and back, and the textures the screens hold.
#include "app/GameSetup.h"
#include "app/StartupPicture.h"
#include "core/files/FileManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/CheckUnlockedImageSignal.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gallery/imagelist/ImageListScene.h"
#include "gallery/imagelist/UIImagesMenu.h"
#include "gallery/lists/GallerySignals.h"
#include "gallery/lists/UICategoryImagesList.h"
#include "gallery/lists/UIImageItem.h"
#include "gallery/lists/UIImageList.h"
#include "gallery/lists/UIPreviewImagesList.h"
#include "gallery/mainmenu/MainMenuScene.h"
#include "gallery/mainmenu/UIMainMenu.h"
#include "gallery/sharing/UIShareApp.h"
#include "tests/core/GameStateReset.h"
#include "ui_toolkit/offers/UIHiddenImageBanner.h"
#include "ui_toolkit/offers/UIPremiumImageBanner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;

// Upper bound in frames for waits on scene loads, textures and windows. A wait normally ends much
// earlier, when its condition holds; the bound turns a condition that never comes true into a
// failed assertion.
constexpr int RealTimeFrameLimit = 1000000;

// One run of the game inside the test process, from set-up to quit. Much of the game's state is
// static, so it is reset both before and after a run, and a test that needs a second start makes a
// second GalleryRun once the first is destroyed.
class GalleryRun {
public:
    explicit GalleryRun(const fs::path& dataFolder) {
        // The resets come before SetUpGame, so that the set-up starts from clean static state and
        // not from what an earlier test left.
        StartupPicture::Reset();
        ResetGameRunState();
        engine::ServiceJournal::SetFileOutputEnabled(false);
        engine::AdMediationService::Shared().SetInitializeLatency(std::chrono::milliseconds(0));
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        engine::Screen::SetSize(540, 960);
        CommandLineOptions options;
        // Two runs given the same folder share whatever the first one stored there, while their
        // static state starts afresh.
        options.dataFolder = dataFolder.string();
        options.headless = true;
        setup = SetUpGame(options);
        // This only starts the load. The scene arrives while frames run, so tests call
        // RunUntilMenuBuilt before they touch the menu.
        engine::SceneManager::LoadSceneAsync(setup.startScene);
    }
    ~GalleryRun() {
        // The captured log is printed just for a failed test. HasFailure covers the whole test so
        // far, so a second run also prints its log when the first run failed.
        if (::testing::Test::HasFailure()) {
            for (const auto& line : log.lines()) {
                std::fprintf(stderr, "log: %s\n", line.message.c_str());
            }
        }
        // The engine quits before the static state is reset, so the scenes are shut down while the
        // state they use is still in place.
        harness.Quit();
        StartupPicture::Reset();
        ResetGameRunState();
    }
    GalleryRun(const GalleryRun&) = delete;
    GalleryRun& operator=(const GalleryRun&) = delete;

    // The menu is looked up again in each frame because it does not exist until its scene has
    // loaded. False means that the frame limit ran out first.
    bool RunUntilMenuBuilt() {
        return harness.RunUntil(
            [] {
                UIMainMenu* menu = CurrentMainMenuScene().menu.Get();
                return menu && menu->built();
            },
            RealTimeFrameLimit);
    }

    // Members are built in this order and before the constructor's body, so the harness and the
    // log capture are in place when SetUpGame runs. They are destroyed in reverse, which leaves
    // the harness until last.
    engine::testing::EngineHarness harness;
    engine::testing::LogCapture log;
    GameSetup setup;
};

// The random number keeps runs apart. Errors while removing an old folder are ignored, but a
// failure to create the new one throws and fails the test at once.
fs::path FreshDataFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("gallery-run-" + std::to_string(std::random_device()()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    return folder;
}

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name();
}

// Null when the active scene has no context, no container or no file manager. The answer belongs
// to the scene active at the time of the call, so it is asked for again after a scene change.
FileManager* ActiveFileManager() {
    engine::SceneContext* context = engine::SceneContext::Find(&engine::SceneManager::GetActiveScene());
    engine::Container* container = context ? context->container() : nullptr;
    return container ? container->TryResolve<FileManager>() : nullptr;
}

// Every tile under `root` that shows a texture, once the textures have arrived.
template <class Tile>
std::vector<std::string> ShownTextures(engine::GameObject* root) {
    // Two tiles showing the same picture add its key twice, so the size of the result counts tiles
    // and not distinct textures.
    std::vector<std::string> keys;
    for (Tile* tile : root->GetComponentsInChildren<Tile>()) {
        if (tile->hasTexture()) {
            keys.push_back(tile->shownTextureId());
        }
    }
    return keys;
}

// The screen's objects go (as they do with their scene) while its file manager lives on: every texture
// reference the tiles held has been given back through the cache.
void ExpectTexturesReleasedWhenTheScreenGoes(GalleryRun& run, engine::GameObject* screen) {
    // A failed ASSERT in this function returns from here alone; the calling test carries on with
    // its next statement.
    FileManager* files = ActiveFileManager();
    ASSERT_NE(files, nullptr);
    // The keys are copied out first, because the tiles that know them are gone after the destroy
    // below.
    const std::vector<std::string> shown = ShownTextures<UIImageItem>(screen);
    ASSERT_FALSE(shown.empty());
    for (const std::string& key : shown) {
        EXPECT_GT(files->TextureCount(key), 0) << key;
    }
    // Just the screen's object is destroyed. The scene stays active, so the file manager found
    // above can still be asked for its counts. The caller's pointers into the screen are dead from
    // here on.
    engine::Object::Destroy(screen);
    run.harness.RunFrames(3);
    // A count of zero is not enough: the entry must have left the cache too. A key listed twice is
    // simply checked twice.
    for (const std::string& key : shown) {
        EXPECT_EQ(files->TextureCount(key), 0) << key;
        EXPECT_FALSE(files->IsTextureCached(key)) << key;
    }
}

// The count is in tiles, so three tiles showing one texture satisfy a count of 3. The root must
// stay alive for the whole wait.
bool RunUntilTexturesShown(GalleryRun& run, engine::GameObject* root, std::size_t count) {
    return run.harness.RunUntil([&] { return ShownTextures<UIImageItem>(root).size() >= count; },
                                RealTimeFrameLimit);
}

TEST(GalleryRunTest, TheMainMenuShowsARowPerCategoryWithItsPictures) {
    const fs::path folder = FreshDataFolder();
    {
        // The inner block ends the run before the clean-up below removes the folder that the game
        // was using.
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        UIMainMenu* menu = CurrentMainMenuScene().menu.Get();
        RuntimeGameConfig& store = RuntimeGameConfig::Instance();
        // The expected number comes from the loaded catalogue, so adding a category to the
        // packaged data does not break the test.
        ASSERT_EQ(menu->categoryRows().size(), store.Categories().Categories.Count());

        for (const auto& row : menu->categoryRows()) {
            ASSERT_TRUE(row.Get());
            EXPECT_GT(row->Count(), 0u) << row->categoryId();
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The main menu's windows: an unlocked picture is announced with its preview (a texture count taken and
// given back), the share button opens the share-the-app window, and the tiles' premium offer is bound.
TEST(GalleryRunTest, TheMainMenuAnnouncesAnUnlockedPictureAndOpensItsWindows) {
    const fs::path folder = FreshDataFolder();
    {
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        // Every run starts with the network unreachable, so this overrides the constructor's
        // setting for the rest of this run. The next GalleryRun sets it back.
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        const MainMenuSceneContent& scene = CurrentMainMenuScene();
        UIHiddenImageBanner* hidden = scene.offers.hidden.Get();
        UIShareApp* shareApp = scene.offers.shareApp.Get();
        ASSERT_NE(hidden, nullptr);
        ASSERT_NE(shareApp, nullptr);
        engine::SceneContext* context = engine::SceneContext::Find(&engine::SceneManager::GetActiveScene());
        ASSERT_NE(context, nullptr);
        engine::Container& container = *context->container();
        // The cast makes both sides pointers to the interface, so the test asks whether the
        // container hands out this very banner.
        EXPECT_EQ(container.TryResolve<IPremiumImageOffer>(),
                  static_cast<IPremiumImageOffer*>(scene.offers.premium.Get()));

        RuntimeGameConfig& store = RuntimeGameConfig::Instance();
        // Any picture will do, so the first is taken. Both names are references into the store's
        // map, which must not lose this entry while they are in use.
        const auto& [key, image] = *store.Images().Images.begin();
        FileManager* files = ActiveFileManager();
        ASSERT_NE(files, nullptr);
        // The rows' tiles first, which may show the same preview: the window's count is the one more.
        ASSERT_TRUE(RunUntilTexturesShown(run, scene.menu->GetGameObject(), 3));
        run.harness.RunFrames(240);
        const std::string preview = image.Image;
        // The count is compared relative to this value because tiles may hold the same texture. If
        // two tiles show the preview, the count goes from 2 to 3 while the window is open and back
        // to 2 once it closes.
        const int before = files->TextureCount(preview);
        // The signal carries no picture, so the key has to be in place before the signal is fired.
        RuntimeGameConfig::LastUnlockImage = key;
        container.Resolve<engine::SignalBus>()->Fire(CheckUnlockedImageSignal{});
        // An open window is not enough for the count below; its preview must have arrived as well.
        ASSERT_TRUE(run.harness.RunUntil([&] { return hidden->currentStatus() && hidden->preview().holds(); },
                                         RealTimeFrameLimit));
        EXPECT_EQ(files->TextureCount(preview), before + 1);
        engine::InputFeed::TapKey(engine::KeyCode::Escape);
        run.harness.RunFrames(90);
        EXPECT_FALSE(hidden->currentStatus()) << "the back key closes the window, not the game";
        EXPECT_FALSE(engine::Application::isQuitting());
        EXPECT_EQ(files->TextureCount(preview), before);

        // The header and the share window both have a button of this name, so the name alone does
        // not tell them apart and the parent is checked too.
        engine::Button* share = nullptr;
        for (engine::Button* button :
             scene.menu->GetGameObject()->GetComponentsInChildren<engine::Button>()) {
            // The header's button, not the window's own.
            if (button->GetGameObject()->name() == "ShareButton" &&
                !button->GetTransform()->IsChildOf(shareApp->GetTransform())) {
                share = button;
            }
        }
        ASSERT_NE(share, nullptr);
        // The click handler is invoked directly, without a pointer event, so this tests what the
        // button does and not whether it can be hit.
        share->onClick().Invoke();
        EXPECT_TRUE(run.harness.RunUntil([&] { return shareApp->currentStatus(); }, RealTimeFrameLimit));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(GalleryRunTest, TheMainMenuQuitsOnTwoBackPressesAndGivesItsTexturesBack) {
    const fs::path folder = FreshDataFolder();
    {
        // The first run covers the single press and then gives up its screen, which leaves no menu
        // to press back on. The double press therefore gets a run of its own.
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        // Find gives a pointer that is dereferenced unchecked, so the configuration must name this
        // scene. The name is copied for the later comparison.
        const std::string menuScene = *run.setup.gameConfig->Scenes.Find(GameEnums::Scenes::ProjectList);
        engine::InputFeed::TapKey(engine::KeyCode::Escape);
        run.harness.RunFrames(90); // past the one-second window of the back key
        EXPECT_EQ(ActiveScene(), menuScene);
        EXPECT_FALSE(engine::Application::isQuitting()) << "one press quits nothing";

        engine::GameObject* screen = CurrentMainMenuScene().menu->GetGameObject();
        ASSERT_TRUE(RunUntilTexturesShown(run, screen, 3));
        ExpectTexturesReleasedWhenTheScreenGoes(run, screen);
    }
    {
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        engine::InputFeed::TapKey(engine::KeyCode::Escape);
        // Frames between the two taps let the game take them as two separate presses; five are few
        // enough to stay within the window.
        run.harness.RunFrames(5);
        engine::InputFeed::TapKey(engine::KeyCode::Escape);
        run.harness.RunFrames(5);
        EXPECT_TRUE(engine::Application::isQuitting()) << "two presses within the window quit";
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The new pictures' list from the main menu's see-all: scrolled down, a picture chosen, the colouring
// screen left again, and the list is back where it was; the back key, then the header's back button,
// each go back one scene.
TEST(GalleryRunTest, TheListScreenComesBackToItsPlaceAndGoesBackOneScene) {
    const fs::path folder = FreshDataFolder();
    {
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        const auto& scenes = run.setup.gameConfig->Scenes;
        UIMainMenu* menu = CurrentMainMenuScene().menu.Get();
        UIPreviewImagesList* newImages = nullptr;
        // Several rows are lists of the same type, so the wanted one is picked by its list mode
        // and not by its position on the page.
        for (UIPreviewImagesList* row :
             menu->GetGameObject()->GetComponentsInChildren<UIPreviewImagesList>()) {
            if (row->listType() == GameEnums::ImageListMode::NewImages) {
                newImages = row;
            }
        }
        ASSERT_NE(newImages, nullptr);
        newImages->OnSeeAllClick();
        ASSERT_TRUE(run.harness.RunUntil(
            [&] { return ActiveScene() == *scenes.Find(GameEnums::Scenes::ImageList); }, RealTimeFrameLimit));
        run.harness.RunFrames(5);
        // The list is fetched after the scene change, since it belongs to the scene that has just
        // become active.
        UIImageList* list = CurrentImageListScene().list.Get();
        ASSERT_NE(list, nullptr);
        // The list must be long enough to scroll well away from its top; otherwise coming back to
        // the same place would prove little.
        ASSERT_GE(list->Count(), 10u);

        // Scrolled down by hand, then a picture chosen as a tile chooses it.
        engine::RectTransform* content = list->scrollView()->content();
        content->SetAnchoredPosition({0.0f, 900.0f});
        run.harness.RunFrames(30);
        // The place is measured after thirty frames instead of assumed to be 900, because the
        // scroll view may still move the content. Being above 100 rules out a pass by a list that
        // merely starts at its top again.
        const engine::Vector2 place = content->anchoredPosition();
        ASSERT_GT(place.y, 100.0f);
        RuntimeGameConfig::CategoryItemKey = "NewImages";
        // This has to run while the list still stands at the measured place, because the next
        // statement leaves the scene.
        CurrentImageListScene().menu->GetPosition();
        SceneLoader::Instance().LoadViewer(list->keys().front(), false, false);
        ASSERT_TRUE(run.harness.RunUntil(
            [&] { return ActiveScene() == *scenes.Find(GameEnums::Scenes::Viewer); }, RealTimeFrameLimit));
        run.harness.RunFrames(5);
        SceneLoader::Instance().BackToPreviousScene();
        ASSERT_TRUE(run.harness.RunUntil(
            [&] { return ActiveScene() == *scenes.Find(GameEnums::Scenes::ImageList); }, RealTimeFrameLimit));
        run.harness.RunFrames(10);
        // The pointer from before the viewer belonged to the scene that was left, so the list is
        // fetched again before its position is read.
        list = CurrentImageListScene().list.Get();
        ASSERT_NE(list, nullptr);
        // One unit of tolerance absorbs rounding: a place of 900 accepts 899 to 901.
        EXPECT_NEAR(list->scrollView()->content()->anchoredPosition().y, place.y, 1.0f);

        // The list's textures go back with it.
        engine::GameObject* screen = CurrentImageListScene().menu->GetGameObject();
        // This comes last in the run because the helper destroys the screen, after which neither
        // the list nor its menu may be used.
        ASSERT_TRUE(RunUntilTexturesShown(run, screen, 2));
        ExpectTexturesReleasedWhenTheScreenGoes(run, screen);
    }
    {
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        const auto& scenes = run.setup.gameConfig->Scenes;
        const std::string menuScene = *scenes.Find(GameEnums::Scenes::ProjectList);
        const std::string listScene = *scenes.Find(GameEnums::Scenes::ImageList);
        UIMainMenu* menu = CurrentMainMenuScene().menu.Get();
        ASSERT_FALSE(menu->categoryRows().empty());
        menu->categoryRows().front()->OnSeeAllClick();
        ASSERT_TRUE(run.harness.RunUntil([&] { return ActiveScene() == listScene; }, RealTimeFrameLimit));
        run.harness.RunFrames(5);
        engine::InputFeed::TapKey(engine::KeyCode::Escape);
        ASSERT_TRUE(run.harness.RunUntil([&] { return ActiveScene() == menuScene; }, RealTimeFrameLimit));

        // The active scene's name changes before the menu is known to have its rows, so the build
        // is awaited again. The earlier menu pointer belonged to the old scene and is not reused.
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        CurrentMainMenuScene().menu->categoryRows().front()->OnSeeAllClick();
        ASSERT_TRUE(run.harness.RunUntil([&] { return ActiveScene() == listScene; }, RealTimeFrameLimit));
        run.harness.RunFrames(5);
        engine::Button* back = nullptr;
        for (engine::Button* button :
             CurrentImageListScene().menu->GetGameObject()->GetComponentsInChildren<engine::Button>()) {
            if (button->GetGameObject()->name() == "BackButton") {
                back = button;
            }
        }
        ASSERT_NE(back, nullptr);
        back->onClick().Invoke();
        ASSERT_TRUE(run.harness.RunUntil([&] { return ActiveScene() == menuScene; }, RealTimeFrameLimit));
        // Two trips into the list and two ways back leave a single entry. A return that pushed a
        // scene instead of popping one would make the stack grow.
        EXPECT_EQ(SceneLoader::BackStack().size(), 1u);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// A category's icon is held as one reference of the cache while the list screen shows it and given back
// through the cache when the screen is disposed.
TEST(GalleryRunTest, TheListScreenGivesItsIconBackThroughTheCache) {
    const fs::path folder = FreshDataFolder();
    {
        // A 4 x 4 icon in the download cache, as a download leaves it.
        fs::create_directories(folder / "categories");
        // 4 * 4 pixels at four bytes each make 64 bytes, all of value 200. The stream is a
        // temporary that closes at the end of this statement, so the file is complete before the
        // game starts.
        std::ofstream(folder / "categories" / "icon_animals", std::ios::binary)
            << std::string(4 * 4 * 4, static_cast<char>(200));
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        CategoryModel* animals = RuntimeGameConfig::Instance().Categories().GetItem("animals");
        ASSERT_NE(animals, nullptr);
        // The catalogue's entry is changed in memory, after the menu is built and before the list
        // screen is loaded, so that the screen finds the prepared icon.
        animals->Icon = "icon_animals";
        // The list screen is told what to show through these static fields, so both are set before
        // the load is requested.
        RuntimeGameConfig::ViewMode = GameEnums::ImageListMode::Categories;
        RuntimeGameConfig::CategoryItemKey = "animals";
        SceneLoader::Instance().LoadScene(GameEnums::Scenes::ImageList);
        // The wait is for the icon's key and not for the scene's name, since the scene can be
        // active before its icon is held. The null check covers the frames before the menu exists.
        ASSERT_TRUE(run.harness.RunUntil(
            [] {
                UIImagesMenu* menu = CurrentImageListScene().menu.Get();
                return menu && !menu->iconKey().empty();
            },
            RealTimeFrameLimit));
        FileManager* files = ActiveFileManager();
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->TextureCount("icon_animals"), 1);

        // No frame runs between the dispose and the checks, so the reference must be given back
        // within the call itself. The menu object still exists afterwards, which is why its key
        // can be read.
        CurrentImageListScene().menu->Dispose();
        EXPECT_EQ(files->TextureCount("icon_animals"), 0);
        EXPECT_FALSE(files->IsTextureCached("icon_animals"));
        EXPECT_TRUE(CurrentImageListScene().menu->iconKey().empty());
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The settings' hide-completed switch: the work-history row follows it at once.
TEST(GalleryRunTest, TheWorkHistoryRowFollowsTheHideCompletedSwitch) {
    const fs::path folder = FreshDataFolder();
    {
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        RuntimeGameConfig& store = RuntimeGameConfig::Instance();
        // One unfinished and one completed picture are enough to tell the switch's two positions
        // apart. They are written straight into the store, so the row learns of them through the
        // signal fired below.
        RuntimeGameConfig::ProgressIndexEntry unfinished;
        unfinished.Timestamp = 20;
        RuntimeGameConfig::ProgressIndexEntry completed;
        completed.Timestamp = 30;
        completed.Completed = true;
        store.ProgressImagesGlobal().Images.Set("2001", unfinished);
        store.ProgressImagesGlobal().Images.Set("1003", completed);

        UIPreviewImagesList* workHistory = nullptr;
        for (UIPreviewImagesList* row :
             CurrentMainMenuScene().menu->GetGameObject()->GetComponentsInChildren<UIPreviewImagesList>(
                 true)) {
            if (row->listType() == GameEnums::ImageListMode::WorkHistory) {
                workHistory = row;
            }
        }
        ASSERT_NE(workHistory, nullptr);
        engine::SceneContext* context = engine::SceneContext::Find(&engine::SceneManager::GetActiveScene());
        engine::SignalBus* bus = context->container()->Resolve<engine::SignalBus>();
        ASSERT_NE(bus, nullptr);

        bus->Fire(HideCompletedToggleSignal{false});
        run.harness.RunFrames(2);
        EXPECT_TRUE(workHistory->GetGameObject()->activeSelf());
        // The whole vector is compared, so order counts as well: 2001, unfinished with timestamp
        // 20, stands before 1003, completed with timestamp 30.
        EXPECT_EQ(workHistory->keys(), (std::vector<std::string>{"2001", "1003"}));

        // The stored setting is changed before the signal goes out, so a listener that reads the
        // setting and one that reads the signal's value agree.
        store.Settings().HideCompleted = true;
        bus->Fire(HideCompletedToggleSignal{true});
        run.harness.RunFrames(2);
        EXPECT_EQ(workHistory->keys(), std::vector<std::string>{"2001"});
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// Until `rect` has not moved for ten frames.
bool RunUntilAtRest(GalleryRun& run, const engine::RectTransform& rect) {
    // Just the vertical position is watched. The result is false if the rect is still moving after
    // 2000 frames.
    float last = rect.anchoredPosition().y;
    int still = 0;
    return run.harness.RunUntil(
        [&] {
            const float now = rect.anchoredPosition().y;
            // Each frame is compared with the one before. For positions 700, 650, 650 the counter
            // reads 0 at the first 650 and 1 at the second; any step of 0.01 or more sets it back
            // to 0.
            still = std::abs(now - last) < 0.01f ? still + 1 : 0;
            last = now;
            return still >= 10;
        },
        2000);
}

// The page is where the player left it for a picture when the menu is entered again.
TEST(GalleryRunTest, TheMainMenuComesBackToWhereAPictureWasChosen) {
    const fs::path folder = FreshDataFolder();
    {
        GalleryRun run(folder);
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        const auto& scenes = run.setup.gameConfig->Scenes;
        UIMainMenu* menu = CurrentMainMenuScene().menu.Get();
        // The page is recognised by scrolling vertically. If several scroll rects did, the last
        // one found would be taken.
        engine::ScrollRect* page = nullptr;
        for (engine::ScrollRect* scroll :
             menu->GetGameObject()->GetComponentsInChildren<engine::ScrollRect>()) {
            if (scroll->vertical()) {
                page = scroll;
            }
        }
        ASSERT_NE(page, nullptr);
        // Moved down the page, then left to come to rest (the jump gives it a fling's speed).
        page->content()->SetAnchoredPosition({0.0f, 700.0f});
        ASSERT_TRUE(RunUntilAtRest(run, *page->content()));
        // The place is kept as a local position and compared as one at the end; the anchored
        // position below just confirms that the page is well away from its top.
        const engine::Vector3 place = page->content()->localPosition();
        ASSERT_GT(page->content()->anchoredPosition().y, 300.0f);
        engine::SceneContext* context = engine::SceneContext::Find(&engine::SceneManager::GetActiveScene());
        // The signal is fired while the page stands at rest at the measured place and before the
        // viewer replaces the scene, in the order of a real choice.
        context->container()->Resolve<engine::SignalBus>()->Fire(OnChooseImage{});
        SceneLoader::Instance().LoadViewer(RuntimeGameConfig::Instance().Images().Images.begin()->first,
                                           false, false);
        ASSERT_TRUE(run.harness.RunUntil(
            [&] { return ActiveScene() == *scenes.Find(GameEnums::Scenes::Viewer); }, RealTimeFrameLimit));
        run.harness.RunFrames(5);
        SceneLoader::Instance().BackToPreviousScene();
        ASSERT_TRUE(run.harness.RunUntil(
            [&] { return ActiveScene() == *scenes.Find(GameEnums::Scenes::ProjectList); },
            RealTimeFrameLimit));
        ASSERT_TRUE(run.RunUntilMenuBuilt());
        run.harness.RunFrames(10);
        // Cleared so that the assertion below cannot pass on the pointer into the scene that was
        // left.
        page = nullptr;
        for (engine::ScrollRect* scroll :
             CurrentMainMenuScene().menu->GetGameObject()->GetComponentsInChildren<engine::ScrollRect>()) {
            if (scroll->vertical()) {
                page = scroll;
            }
        }
        ASSERT_NE(page, nullptr);
        // The position is read once the page has stopped, so a restored page that is still
        // settling is not measured halfway.
        ASSERT_TRUE(RunUntilAtRest(run, *page->content()));
        EXPECT_NEAR(page->content()->localPosition().y, place.y, 1.0f);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace
