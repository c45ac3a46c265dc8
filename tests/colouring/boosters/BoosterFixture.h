/*
 * Gives booster tests a complete small world: an engine harness with a fixed frame time, a
 * temporary data folder, the shared game store in a reset state, and a container that binds the
 * fakes and declares the signals. A test builds a button with Build, drives it through Use, Tap or
 * the bus, and reads the outcome from Stored, `selected` and the lists kept by the fakes. The
 * store, debug switch and reachability are shared by the whole process, so the constructor sets
 * them and the destructor puts them back.
 */
#pragma once

#include "ads_analytics/AdsSignals.h"
#include "colouring/boosters/BoosterBuilder.h"
#include "colouring/boosters/IBoosterCooldownPopup.h"
#include "colouring/boosters/IBusterAddMenu.h"
#include "colouring/boosters/UIMagicCountItem.h"
#include "colouring/boosters/UIMagicItemCooldown.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugModeManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/windows/ScrollBannerViewSignal.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

// Records the add-booster window's openings; `Reward()` plays the rewarded video to its end.
class FakeBusterAddMenu : public IBusterAddMenu {
public:
    // The reward is held back until Reward is called, so a test can look at the state between
    // opening and reward. Another opening replaces a callback that is still waiting.
    void OpenBanner(GameEnums::Symboltems kind, std::function<void()> rewardCallback) override {
        opened.push_back(kind);
        callback = std::move(rewardCallback);
    }
    void Reward() {
        // The callback is taken out before it runs: a second Reward does nothing, and if the
        // callback opens the window again, the newly stored one is kept.
        if (auto run = std::exchange(callback, nullptr)) {
            run();
        }
    }
    std::vector<GameEnums::Symboltems> opened;
    std::function<void()> callback;
};

class FakeCooldownPopup : public IBoosterCooldownPopup {
public:
    void Open(float time) override { times.push_back(time); }
    std::vector<float> times;
};

// Booster buttons as the colouring screen has them: built under an inactive canvas, injected from a
// bare container with the fake windows, then woken. Frames are 1/64 s so that times add up exactly.
class BoosterFixture : public ::testing::Test {
protected:
    // A power of two is exact in binary floating point: 64 frames add up to exactly 1.0 s, where a
    // step such as 0.01 would drift.
    static constexpr float Frame = 1.0f / 64.0f;

    BoosterFixture() : harness(Frame) {
        // mkdtemp replaces the six X characters in place, so it needs this writable string, which
        // afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "boosters-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder = pattern;
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        RuntimeGameConfig::Instance().ResetForTests();
        RuntimeGameConfig::IsInitialized = true;
        // The query reads tutorialRuns at each call, so a test can switch the tutorial on midway.
        // It captures this fixture, so the destructor must clear it before the members go.
        RuntimeGameConfig::SetTutorialActiveQuery([this] { return tutorialRuns; });
        DebugModeManager::SetDebug(false);
        config.UISymbolEnabledSize = {168.0f, 168.0f};
        config.UISymbolDisabledSize = {140.0f, 140.0f};

        container.BindSignalBus();
        bus = container.Resolve<engine::SignalBus>();
        // The returned handles are kept in a member, so they last as long as the fixture. A button
        // that uses a further signal needs its declaration added here.
        declarations.push_back(container.DeclareSignal<SetSymbolSignal>());
        declarations.push_back(container.DeclareSignal<PlayViewerTweenSignal>());
        declarations.push_back(container.DeclareSignal<UseSymbolSignal>());
        declarations.push_back(container.DeclareSignal<AddMagicItemSignal>());
        declarations.push_back(container.DeclareSignal<OnRewardedVideoLoadedSignal>());
        declarations.push_back(container.DeclareSignal<OnRewardedVideoShowSignal>());
        declarations.push_back(container.DeclareSignal<OnSharingZoominSignal>());
        declarations.push_back(container.DeclareSignal<OnSharingZoomoutFinishedSignal>());
        declarations.push_back(container.DeclareSignal<ScrollBannerViewSignal>());
        declarations.push_back(container.DeclareSignal<ContinueColoringImageSignal>());
        declarations.push_back(container.DeclareSignal<FindLayerImageBySymbolSignal>());
        declarations.push_back(container.DeclareSignal<GetNextSymbolSignal>());
        declarations.push_back(container.DeclareSignal<StartSearchLayerImageBySymbolSignal>());
        declarations.push_back(container.DeclareSignal<ProgressImageSignal>());
        declarations.push_back(container.DeclareSignal<OnSharingZoomoutSignal>());
        // The container is given addresses of the fixture's own members. They are declared before
        // it and so are destroyed after it.
        container.Bind<GameConfig>().FromInstance(&config);
        container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
        container.Bind<TutorialManager>().FromInstance(&tutorial);
        container.Bind<IBusterAddMenu>().FromInstance(&addMenu);
        container.Bind<IBoosterCooldownPopup>().FromInstance(&popup);
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        container.Bind<CoroutineManager>().FromInstance(runner);
        // Runs once the bindings above are in place, since the store is handed this container to
        // construct itself from.
        RuntimeGameConfig::Instance().Construct(container);
        selections = bus->Subscribe<SetSymbolSignal>(
            [this](const SetSymbolSignal& signal) { selected.push_back(signal.SymbolItem); });
    }

    ~BoosterFixture() override {
        DebugModeManager::SetDebug(false);
        RuntimeGameConfig::SetTutorialActiveQuery(nullptr);
        RuntimeGameConfig::Instance().ResetForTests();
        engine::Application::SetInternetReachability(std::nullopt);
        // The error-code form keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // The order matters: the button is built under an inactive canvas and injected there, so that
    // its wake-up on activation finds its dependencies set. One frame then runs before the test
    // gets it. Each call makes a canvas of its own, so several buttons can exist side by side.
    UIMagicCountItem* Build(GameEnums::Symboltems kind) {
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        UIMagicCountItem* item =
            BuildMagicCountItem(dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform()), kind);
        container.Inject(item);
        canvasObject->SetActive(true);
        harness.RunFrames(1);
        return item;
    }

    // A kind with no entry in the store counts as 0, so a test cannot tell it from a stored zero.
    unsigned Stored(GameEnums::Symboltems kind) {
        const uint32_t* count = RuntimeGameConfig::Instance().Boosters().Find(kind);
        return count ? *count : 0u;
    }

    // Sends the signal over the bus rather than calling the item, so whatever else subscribes to
    // it reacts too.
    void Use(UIMagicCountItem* item) { bus->Fire(UseSymbolSignal{item->Symbol()}); }

    // Runs the checker as the viewer does for a tap with this tool; true when the tap went through.
    bool Tap(UIMagicCountItem* item) {
        // The callback writes to this local, so the result covers only what the checker runs
        // before it returns.
        bool ran = false;
        item->CanUseChecker([&ran] { ran = true; });
        return ran;
    }

    // Member order is part of the design: destruction runs upwards, so the subscription at the end
    // goes before the list it fills, the container before the objects bound into it, and the
    // harness last.
    engine::testing::EngineHarness harness;
    std::filesystem::path folder;
    GameConfig config;
    TutorialManager tutorial;
    bool tutorialRuns = false;
    FakeBusterAddMenu addMenu;
    FakeCooldownPopup popup;
    engine::Container container;
    engine::SignalBus* bus = nullptr;
    std::vector<engine::SignalDeclaration> declarations;
    CoroutineManager* runner = nullptr;
    std::vector<LayerSymbolItem*> selected;
    engine::SignalSubscription selections;
};
