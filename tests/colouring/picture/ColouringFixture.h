/*
 * Sets up a colouring screen without its real palette or booster window, so that tests can drive a
 * picture by firing signals and stepping frames. The constructor resets the shared state, fills
 * the container, declares the signals and subscribes recorders; a test then adds symbols and
 * areas, calls Start and fires signals. What the picture answers collects in the recorder lists
 * and counters, while SavedFile and ReadSaved show what reached the disk. The store is a
 * process-wide instance, so it is reset both before and after each test.
 */
#pragma once

#include "ads_analytics/AnalyticsManager.h"
#include "colouring/picture/ISymbolsPanel.h"
#include "colouring/picture/IUnlimBoostersMenu.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfigLoader.h"
#include "core/store/ModelFiles.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tasks/Time.h"
#include "engine/testing/LogCapture.h"
#include "tests/colouring/picture/PictureFixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

// The palette strip as a recorder.
class FakeSymbolsPanel : public ISymbolsPanel {
public:
    // Keeps a copy of each list in call order, so the number of calls tells how often the palette
    // was rebuilt.
    void SetSymbols(const std::vector<LayerSymbolItem*>& symbols) override { calls.push_back(symbols); }
    std::vector<std::vector<LayerSymbolItem*>> calls;
};

class FakeUnlimBoosters : public IUnlimBoostersMenu {
public:
    bool CheckUnlimBoosters() override {
        ++asked;
        return answer;
    }
    int asked = 0;
    bool answer = false;
};

// A picture built by hand (PictureFixture) on an injected colouring screen: the model store over a fresh
// data folder, the shipped configuration, a task runner and a signal bus with the screen's signals
// declared. Frames are 0.05 s; the clock counts from the fixture's start.
class ColouringFixture : public PictureFixture {
protected:
    static constexpr float Frame = 0.05f;

    ColouringFixture() {
        harness.SetDelta(Frame);
        // mkdtemp needs the six X at the end and overwrites them in place, hence the writable
        // string and the folder being taken from it only afterwards. Each fixture gets its own
        // directory, so saves of one test are not found by another.
        std::string pattern = (std::filesystem::temp_directory_path() / "colouring-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder = pattern;
        engine::Application::SetPersistentDataPath((folder / "persistent").string());
        engine::Application::SetStreamingAssetsPath((folder / "packaged").string());
        engine::PlayerPrefs::ResetToDefaults();
        AnalyticsManager::ResetForTests();
        store.ResetForTests();
        // SavedFile builds its name from the same key, and tests look the picture up under it in
        // the store; change them together.
        RuntimeGameConfig::ImageItemKey = "1003";
        RuntimeGameConfig::ImageColoringMode = GameEnums::ImageColoringMode::Coloring;
        RuntimeGameConfig::ImageColoringAlgorithm = "standard";
        RuntimeGameConfig::CategoryItemKey = "animals";
        gameConfig = GameConfigLoader::LoadFromFolder(std::filesystem::path(GAME_SOURCE_DIR) / "resources");
        // The LOW device class, whatever the machine.
        gameConfig->SetRemoteConfigValue(GameEnums::RemoteConfigs::check_device_power, "0");
        PictureLooks::Use(gameConfig.get(), &store);

        // The container is given plain pointers to objects it does not own. The configuration and
        // the bus are bound before the store is constructed from the container, and the bus is
        // resolved only after BindSignalBus.
        container.Bind<GameConfig>().FromInstance(gameConfig.get());
        container.BindSignalBus();
        store.Construct(container);
        runner = engine::GameObject::Create("Coroutines")->AddComponent<CoroutineManager>();
        container.Bind<CoroutineManager>().FromInstance(runner);
        container.Bind<RuntimeGameConfig>().FromInstance(&store);
        container.Bind<ISymbolsPanel>().FromInstance(&panel);
        container.Bind<IUnlimBoostersMenu>().FromInstance(&unlim);
        bus = container.Resolve<engine::SignalBus>();
        DeclareSignals();
        // The holders' items are injected last, when the bindings are in place and the signals
        // declared.
        holders->GetComponent<LayerImageItem>()->Construct(container);
        holders->GetComponent<LayerSymbolItem>()->Construct(container);
    }

    ~ColouringFixture() override {
        // Saves of the user data run on workers; let them end before the folder goes.
        harness.RunFrames(2);
        store.ResetForTests();
        AnalyticsManager::ResetForTests();
        engine::PlayerPrefs::ResetToDefaults();
        // The overload with an error code reports a failed removal instead of throwing; an
        // exception leaving a destructor would end the whole test run.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // Declares the signals first and subscribes the recorders after that. This happens in the
    // constructor, before Start, so signals fired during Init are recorded as well.
    void DeclareSignals() {
        bus->DeclareSignal<ActionLayerImageSignal>();
        bus->DeclareSignal<SetSymbolSignal>();
        bus->DeclareSignal<UseSymbolSignal>();
        bus->DeclareSignal<ProgressSymbolSignal>();
        bus->DeclareSignal<ProgressImageSignal>();
        bus->DeclareSignal<CompleteImageSignal>();
        bus->DeclareSignal<ContinueColoringImageSignal>();
        bus->DeclareSignal<SaveDataSignal>();
        bus->DeclareSignal<InitializeAssetImageSignal>();
        bus->DeclareSignal<PlayViewerTweenSignal>();
        bus->DeclareSignal<PlayResultSignal>();
        bus->DeclareSignal<BackToGallery>();
        bus->DeclareSignal<ChangeSelect>();
        bus->DeclareSignal<FindLayerImageBySymbolSignal>();
        bus->DeclareSignal<GetNextSymbolSignal>();
        bus->DeclareSignal<StartSearchLayerImageBySymbolSignal>();
        bus->DeclareSignal<ColoringReplayPlaySignal>();
        bus->DeclareSignal<ColoringReplayStopSignal>();
        bus->DeclareSignal<ColoringReplayFinishSignal>();
        bus->DeclareSignal<ShowSharingMenuSignal>();
        bus->DeclareSignal<OnSharingZoominSignal>();
        bus->DeclareSignal<OnSharingZoomoutSignal>();
        bus->DeclareSignal<GetNumberModelSignal>();
        subscriptions.push_back(bus->Subscribe<SetSymbolSignal>(
            [this](const SetSymbolSignal& s) { selected.push_back(s.SymbolItem); }));
        subscriptions.push_back(bus->Subscribe<ShowSharingMenuSignal>(
            [this](const ShowSharingMenuSignal& s) { menus.push_back(s.Status); }));
        subscriptions.push_back(bus->Subscribe<ProgressSymbolSignal>([this](const ProgressSymbolSignal& s) {
            symbolProgress.emplace_back(s.SymbolItem, s.Progress);
        }));
        subscriptions.push_back(bus->Subscribe<InitializeAssetImageSignal>(
            [this](const InitializeAssetImageSignal& s) { announced.push_back(s.AssetImage); }));
        subscriptions.push_back(bus->Subscribe<CompleteImageSignal>([this] { ++completeSignals; }));
        subscriptions.push_back(bus->Subscribe<PlayResultSignal>([this] { ++playResults; }));
        subscriptions.push_back(
            bus->Subscribe<ColoringReplayFinishSignal>([this](const ColoringReplayFinishSignal& s) {
                replayFinishes.push_back({engine::Time::timeSinceLevelLoad(), s.EndGame});
            }));
    }

    // Injects and sets the picture up; the record (syncRecord, else none) comes back inside Init.
    void Start() {
        image->Construct(container);
        image->Init();
        if (pendingLoad) {
            // The callback is moved out of the member before it runs, so a load requested from
            // inside it cannot replace the function being executed. The null argument reports that
            // there is no record.
            auto done = std::move(pendingLoad);
            done(nullptr);
        }
    }

    // A tap as the viewer makes it: the fill, then the colour's recount.
    void Fill(LayerImageItem* area, engine::Vector3 click = {0.25f, 0.5f, 0.0f}) {
        // The order matters: the first signal marks the area complete at once, so the recount that
        // follows already includes it. Firing the first signal alone fills an area without a
        // recount.
        bus->Fire(ActionLayerImageSignal{area, click, 0.0f});
        bus->Fire(UseSymbolSignal{area->Symbol()});
    }

    std::filesystem::path SavedFile() const {
        return folder / "persistent" / store.SavesPath() / "1003.save";
    }
    // Reads the file and not the picture's memory, so a fill still waiting for its delayed save
    // does not show up here.
    std::unique_ptr<AssetImage::SavedImageModel> ReadSaved() const {
        return ModelFiles::ReadModel<AssetImage::SavedImageModel>(SavedFile().string());
    }
    // Keys of a mask in its order.
    static std::vector<int> Keys(const AssetImage::SavedImageModel& record) {
        // A mask keeps the order in which its keys were set, so the result doubles as the fill
        // order: areas 4, 0, 3, 1 give exactly that list.
        std::vector<int> keys;
        for (const auto& entry : record.Mask) {
            keys.push_back(entry.first);
        }
        return keys;
    }
    // Adding 0.5 rounds to the nearest frame: 2.8 / 0.05 may come out just below 56 in floating
    // point, and plain truncation would lose a frame. The count assumes steps of Frame, so it is
    // wrong once a test sets another delta.
    void RunSeconds(float seconds) { harness.RunFrames(static_cast<int>(seconds / Frame + 0.5f)); }

    std::filesystem::path folder;
    // Declared before the container, and so destroyed after it, because the container holds a
    // plain pointer to this object.
    std::unique_ptr<GameConfig> gameConfig;
    engine::Container container;
    RuntimeGameConfig& store = RuntimeGameConfig::Instance();
    CoroutineManager* runner = nullptr;
    engine::SignalBus* bus = nullptr;
    FakeSymbolsPanel panel;
    FakeUnlimBoosters unlim;
    std::vector<engine::SignalSubscription> subscriptions;

    // The recorders below keep signal order and are not emptied by the fixture; a test interested
    // in later signals clears them or compares counts.
    std::vector<LayerSymbolItem*> selected;
    std::vector<SharingMenuStatus> menus;
    std::vector<std::pair<LayerSymbolItem*, float>> symbolProgress;
    std::vector<AssetImage*> announced;
    int completeSignals = 0;
    int playResults = 0;
    struct Finish {
        float at;
        bool endGame;
    };
    std::vector<Finish> replayFinishes;
};
