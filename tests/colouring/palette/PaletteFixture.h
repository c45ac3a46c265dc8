/*
 * Supplies palette tests with a container, a signal bus, a reset store and recorders of what gets
 * announced. The constructor binds the shared services; a test then calls AddCameras if it needs a
 * camera, BuildScreen to create and wake the palette, and Palette to fill it. From there it fires
 * signals or invokes buttons, steps frames through the harness and reads the items, `selected`,
 * `switched` or the tutorial's asked actions. The store, the looks and the screen are static state
 * shared between tests, so the destructor resets them.
 */
#pragma once

#include "colouring/camera/CameraManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/palette/PaletteBuilder.h"
#include "colouring/palette/UINumberSwitcher.h"
#include "colouring/palette/UISymbolItem.h"
#include "colouring/palette/UISymbolsPanel.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureLooks.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The palette as the colouring screen has it: a canvas built inactive, the panel and the switch from
// their builders, the template injected by hand (as the scene's installer queues it), then woken.
// Frames are 1/64 s so that times add up exactly. Rest size 140 (the builder's), selected 168.
class PaletteFixture : public ::testing::Test {
protected:
    // A power of two, which a float holds without rounding: 16 frames are exactly 0.25 s.
    static constexpr float Frame = 1.0f / 64.0f;
    static constexpr float RestSize = 140.0f;
    static constexpr float SelectedSize = 168.0f;

    PaletteFixture() : harness(Frame) {
        std::string pattern = (std::filesystem::temp_directory_path() / "palette-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and `pattern` holds
        // the real folder name afterwards. Each test gets its own folder, so one test's saved
        // settings cannot satisfy another's check.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder = pattern;
        engine::Application::SetPersistentDataPath(folder.string());
        PictureLooks::Reset();
        PictureLooks::Use(&config, nullptr);
        RuntimeGameConfig::Instance().ResetForTests();
        // The store's start-up load counts as finished, so the palette's saves reach the disk.
        RuntimeGameConfig::IsInitialized = true;
        RuntimeGameConfig::Numbers = false;
        // The lambda reads the member at each query, so a test may flip `tutorialRuns` at any
        // time, even after BuildScreen.
        RuntimeGameConfig::SetTutorialActiveQuery([this] { return tutorialRuns; });
        config.UISymbolEnabledSize = {SelectedSize, SelectedSize};
        config.UISymbolDisabledSize = {RestSize, RestSize};

        container.BindSignalBus();
        bus = container.Resolve<engine::SignalBus>();
        // Signals are declared before the subscriptions below and before the palette is built; the
        // returned declarations are held for the whole test.
        declarations.push_back(container.DeclareSignal<SetSymbolSignal>());
        declarations.push_back(container.DeclareSignal<PlayViewerTweenSignal>());
        declarations.push_back(container.DeclareSignal<ProgressSymbolSignal>());
        declarations.push_back(container.DeclareSignal<SwitchNumberViewSignal>());
        declarations.push_back(container.DeclareSignal<EnableNumberSwitcherSignal>());
        declarations.push_back(container.DeclareSignal<CameraZoomSignal>());
        declarations.push_back(container.DeclareSignal<CompleteImageSignal>());
        declarations.push_back(container.DeclareSignal<StartSearchLayerImageBySymbolSignal>());
        container.Bind<GameConfig>().FromInstance(&config);
        container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
        auto* runnerObject = engine::GameObject::Create("CoroutineManager");
        runner = runnerObject->AddComponent<CoroutineManager>();
        container.Bind<CoroutineManager>().FromInstance(runner);
        // Comes after the bindings above, so the store can resolve the bus, the configuration and
        // the runner from the container.
        RuntimeGameConfig::Instance().Construct(container);

        // Subscribed before the palette exists, so announcements made while it wakes are recorded
        // too. Signals a test fires itself land here as well, and pressing one item twice adds two
        // entries.
        selections = bus->Subscribe<SetSymbolSignal>(
            [this](const SetSymbolSignal& signal) { selected.push_back(signal.SymbolItem); });
        switches = bus->Subscribe<SwitchNumberViewSignal>(
            [this](const SwitchNumberViewSignal& signal) { switched.push_back(signal.Enable); });
    }

    ~PaletteFixture() override {
        // The query captures this fixture while the store outlives it, so it must be cleared here.
        // The body runs before any member is destroyed, so the resets below still find `config`
        // and the container alive.
        RuntimeGameConfig::SetTutorialActiveQuery(nullptr);
        RuntimeGameConfig::Numbers = false;
        RuntimeGameConfig::Instance().ResetForTests();
        PictureLooks::Reset();
        engine::Screen::ResetToDefaults();
        // With an error code remove_all does not throw on a file system error, which would end the
        // process from a destructor; a folder left behind does not fail the test.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // Builds and wakes the screen's palette; `withTutorial` binds the tutorial's gate first.
    void BuildScreen(bool withTutorial = true) {
        // Must precede the Inject calls. With false the gate stays unbound, and the items select
        // freely even while `tutorialRuns` is true.
        if (withTutorial) {
            container.Bind<TutorialManager>().FromInstance(&tutorial);
        }
        canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        auto* canvas = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
        panel = BuildSymbolsPanel(canvas);
        switcher = BuildNumberSwitcher(canvas);
        container.Inject(panel);
        container.Inject(panel->baseSymbolItem());
        container.Inject(switcher);
        // Waking comes last, so that start-up code finds its injected services; the template also
        // hides itself by the time this returns.
        canvasObject->SetActive(true);
    }

    // The picture camera (orthographic size 5 at z -10 on a 1080 x 1920 screen), its animation and the
    // gestures' zoom, bound for the items; call before BuildScreen.
    void AddCameras() {
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* cameraObject = engine::GameObject::Create("Picture camera");
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);
        engine::GameObject* managerObject = engine::GameObject::Create("CameraManager");
        // Kept inactive until it is injected and `pinch` has its camera and is initialised.
        managerObject->SetActive(false);
        cameraManager = managerObject->AddComponent<CameraManager>();
        cameraManager->SetCamera(camera);
        container.Bind<CameraManager>().FromInstance(cameraManager);
        container.Bind<ViewerCameraManager>().AsSingle();
        pinch = container.Resolve<ViewerCameraManager>();
        container.Inject(cameraManager);
        pinch->SetCamera(camera);
        pinch->Initialize();
        managerObject->SetActive(true);
    }

    // Sets only the key and the colour; AutoSelect keeps its default, true, unless a test changes
    // it.
    LayerSymbolItem* MakeSymbol(const std::string& key, engine::Color colour = engine::Color::White()) {
        auto* object = engine::GameObject::Create("Symbol " + key);
        auto* symbol = object->AddComponent<LayerSymbolItem>();
        symbol->Key = key;
        symbol->Color = colour;
        return symbol;
    }

    // A palette of `count` colours, built and shown.
    std::vector<LayerSymbolItem*> Palette(int count) {
        std::vector<LayerSymbolItem*> symbols;
        for (int i = 0; i < count; ++i) {
            symbols.push_back(MakeSymbol("c" + std::to_string(i)));
        }
        // Order matters: Item(i) stands for symbols[i] and shows the number i + 1.
        panel->SetSymbols(symbols);
        return symbols;
    }

    // at() throws when there is no such item, so a wrong index fails the test.
    UISymbolItem* Item(std::size_t i) const { return panel->symbolItems().at(i); }
    static float Size(const UISymbolItem* item) { return item->rectTransform()->sizeDelta().x; }
    // The container's offset within its item: y is -100 before the intro slide, 0 at rest and 100
    // after a completed colour has left.
    static engine::Vector3 Slide(const UISymbolItem* item) { return item->container()->localPosition(); }

    // RunUntil waits for a condition to become true, hence the negation. The default limit of 1000
    // frames is 15.625 s.
    void RunWhile(const std::function<bool()>& busy, int maxFrames = 1000) {
        harness.RunUntil([&] { return !busy(); }, maxFrames);
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::testing::EngineHarness harness;
    std::filesystem::path folder;
    GameConfig config;
    TutorialManager tutorial;
    bool tutorialRuns = false;
    engine::Container container;
    engine::SignalBus* bus = nullptr;
    std::vector<engine::SignalDeclaration> declarations;
    CoroutineManager* runner = nullptr;
    // These three stay null unless the test calls AddCameras.
    engine::Camera* camera = nullptr;
    CameraManager* cameraManager = nullptr;
    ViewerCameraManager* pinch = nullptr;
    engine::GameObject* canvasObject = nullptr;
    UISymbolsPanel* panel = nullptr;
    UINumberSwitcher* switcher = nullptr;
    std::vector<LayerSymbolItem*> selected;
    std::vector<bool> switched;
    // Declared last and so destroyed first, while the vectors their callbacks write to and the
    // container still exist.
    engine::SignalSubscription selections;
    engine::SignalSubscription switches;
};
