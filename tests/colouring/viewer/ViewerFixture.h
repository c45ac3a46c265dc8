/*
 * Runs the colouring screen's own installer and controller inside a context that a test starts,
 * drives and ends. The constructor prepares process-wide state, StartScreen wires the context and
 * the menus, MakePicture, AddColour and AddArea build a picture in that order, and OpenPicture
 * hands it over. Input helpers feed the mouse and advance frames, and the screen's reactions come
 * back as signals recorded in vectors. Much of the state is static, so the destructor resets what
 * would otherwise reach the next test.
 */
#pragma once

#include "colouring/camera/CameraManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureLooks.h"
#include "colouring/tutorial/TutorialManager.h"
#include "colouring/viewer/UIHardModeInfo.h"
#include "colouring/viewer/UIViewerMenu.h"
#include "colouring/viewer/ViewerInstaller.h"
#include "colouring/viewer/ViewerManager.h"
#include "colouring/viewer/ViewerMenuBinding.h"
#include "colouring/viewer/ViewerMenuBuilder.h"
#include "core/backkey/BackButtonManager.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/AppLifecycleManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/services/NativeAlertService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/testing/EngineHarness.h"
#include "gallery/NativePopupManager.h"
#include "gallery/UISplashScreen.h"
#include "gallery/vibration/VibroManager.h"
#include "gallery/vibration/VibroWrapper.h"
#include "tests/engine/ui/UiTestScene.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

// The colouring screen's controller in a context of its own: the real camera gestures over a 400 x 300
// screen with an event system, the tutorial gate, the menu's way out, native alerts, vibration, and a
// picture built in code whose areas are squares on one row (area i centred at x = i - 2). The catalogue
// holds the picture "p1"; its archive request is held (`pendingArchive`) so that a test hands the
// controller the picture it built, or answers the request itself.
class ViewerFixture : public ::testing::Test {
protected:
    static constexpr const char* Key = "p1";

    ViewerFixture() {
        static int counter = 0;
        // Process id plus a running number: in process 4242 the third fixture gets
        // viewer-tests-4242-3, so parallel runs and successive tests do not share files.
        _folder = std::filesystem::temp_directory_path() /
                  ("viewer-tests-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
        std::filesystem::create_directories(_folder, error);
        engine::Application::SetPersistentDataPath(_folder.string());
        engine::ServiceJournal::SetFileOutputEnabled(false);
        engine::PlayerPrefs::DeleteAll();
        RuntimeGameConfig::Instance().ResetForTests();
        // Reads `tutorial` at the time of the question, so a test can set it before StartScreen.
        // The captured `this` is why the destructor clears the query.
        RuntimeGameConfig::SetTutorialActiveQuery([this] { return tutorial; });
        RuntimeGameConfig::ImageItemKey = Key;
        RuntimeGameConfig::CategoryItemKey = "animals";
        RuntimeGameConfig::ImageColoringMode = GameEnums::ImageColoringMode::Coloring;
        RuntimeGameConfig::Numbers = false;
        VibroWrapper::ResetForTests();
        config.Layers.Set(GameEnums::Layers::Default, "Default");
        config.Layers.Set(GameEnums::Layers::Meshes, "Meshes");
        PictureLooks::Reset();
        PictureLooks::Use(&config, nullptr);

        ImageModel record;
        record.Key = Key;
        record.Android = "p1.archive";
        RuntimeGameConfig::Instance().Images().Images.Set(Key, record);
        RuntimeGameConfig::Instance().Settings().VibrationRight = true;
        RuntimeGameConfig::Instance().Settings().VibrationWrong = true;

        fileManager.Use(&config, &RuntimeGameConfig::Instance(), nullptr, nullptr);
        // An archive request ends here: its name is noted and its answer held. There is one slot,
        // so a second request replaces the first callback, while both names stay in
        // requestedFiles.
        fileManager.SetFileSource([this](auto, const std::string&, const std::string& fileName, bool,
                                         StorageManager::BytesCallback callback) {
            requestedFiles.push_back(fileName);
            pendingArchive = std::move(callback);
        });

        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraManager = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    }

    ~ViewerFixture() override {
        // Ended first, so that services shutting down still find the store, the preferences and
        // the folder as the test left them.
        context.reset();
        RuntimeGameConfig::SetTutorialActiveQuery(nullptr);
        RuntimeGameConfig::Instance().ResetForTests();
        RuntimeGameConfig::ImageItemKey.clear();
        RuntimeGameConfig::Numbers = false;
        // PictureLooks was given the address of this fixture's config, which is about to go.
        PictureLooks::Reset();
        engine::PlayerPrefs::DeleteAll();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

    // Starts the screen's context: the installer's bindings and signals over the fixture's services.
    void StartScreen() {
        // The top bar and the hard-mode window as the scene builds them, woken once injected.
        holder = engine::GameObject::Create<engine::RectTransform>("Menus", ui.root);
        holder->SetActive(false);
        auto* holderRect = dynamic_cast<engine::RectTransform*>(holder->GetTransform());
        holderRect->Stretch();
        // Laid out for a 1080-unit-wide canvas: scaled to the test screen's width, as the scene's canvas
        // scaler does, so the bar stays at the top and out of the picture's way.
        constexpr float Scale = 400.0f / 1080.0f;
        // Scale is about 0.370, so 400 / Scale = 1080 and 300 / Scale = 810. The size delta is
        // added to the stretched 400 x 300 parent: 680 and 510 more give 1080 x 810, which the
        // local scale shrinks back to 400 x 300.
        holderRect->SetSizeDelta({400.0f / Scale - 400.0f, 300.0f / Scale - 300.0f});
        holderRect->SetLocalScale({Scale, Scale, 1.0f});
        viewerMenu = BuildViewerMenu(holderRect);
        hardModeInfo = BuildHardModeInfo(holderRect);
        context = std::make_unique<engine::Context>("Viewer");
        context->AddInstaller([this](engine::Container& c) {
            BindViewerMenus(c, viewerMenu, hardModeInfo, nullptr);
            if (extraBindings) {
                extraBindings(c);
            }
            c.BindSignalBus();
            c.Bind<GameConfig>().FromInstance(&config);
            c.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
            c.Bind<CoroutineManager>().FromInstance(runner);
            c.Bind<FileManager>().FromInstance(&fileManager);
            c.Bind<NativePopupManager>().AsSingle();
            c.Bind<BackButtonManager>().AsSingle();
            c.Bind<engine::Camera>().FromInstance(camera);
            c.Bind<CameraManager>().FromInstance(cameraManager);
            c.Bind<AppLifecycleManager>().FromInstance(AppLifecycleManager::Instance());
            // With no splash set the type stays unbound instead of being bound to null.
            if (splash) {
                c.Bind<UISplashScreen>().FromInstance(splash);
            }
            ViewerInstaller().InstallBindings(c);
        });
        context->Start();
        engine::Container& c = context->container();
        // StartScreen sets these pointers anew. TearDownScreen leaves them as they are, so they
        // must not be used between the two.
        bus = c.Resolve<engine::SignalBus>();
        viewer = c.Resolve<ViewerManager>();
        tutorialManager = c.Resolve<TutorialManager>();
        holder->SetActive(true);
        // Subscribed after the context has started and the menus have been activated: signals
        // fired during that time are not in the records.
        tokens.push_back(bus->Subscribe<ActionLayerImageSignal>(
            [this](const ActionLayerImageSignal& s) { actions.push_back(s); }));
        tokens.push_back(bus->Subscribe<UseSymbolSignal>(
            [this](const UseSymbolSignal& s) { used.push_back(s.SymbolItem); }));
        tokens.push_back(bus->Subscribe<EndViewerSignal>([this] { ++endViewer; }));
        tokens.push_back(bus->Subscribe<PlayViewerTweenSignal>(
            [this](const PlayViewerTweenSignal& s) { tweens.push_back(s.Full); }));
    }

    // Ends the screen started last, so that a test can start another.
    void TearDownScreen() {
        // Ends the subscriptions, including those a derived fixture added, but keeps what was
        // recorded: a test that starts a second screen resets counters such as endViewer itself.
        tokens.clear();
        // The menus first: their components hold the context's services.
        if (holder) {
            // Destroyed at once, because a destruction put off to a later point in the frame would
            // leave the components alive after the context.
            engine::Object::DestroyImmediate(holder);
            holder = nullptr;
        }
        context.reset();
        harness.RunFrames(1);
    }

    // --- The picture ---

    void MakePicture() {
        // OpenPicture injects the two components on this object, not the areas and colours one by
        // one, so the picture's own items rely on what the injected ones share.
        holders = engine::GameObject::Create("Holders");
        holders->AddComponent<LayerImageItem>();
        holders->AddComponent<LayerSymbolItem>();
        root = engine::GameObject::Create("Picture");
        image = root->AddComponent<AssetImage>();
        // Answers the request for saved progress. `recordAtOnce` is read at load time, so a test
        // can change it until then. The immediate answer is a copy that the receiver owns;
        // otherwise the callback waits in pendingRecord until the test calls it.
        image->SetProgressLoader([this](const std::string&, auto done) {
            if (recordAtOnce) {
                done(std::make_unique<AssetImage::SavedImageModel>(record));
            } else {
                pendingRecord = std::move(done);
            }
        });
    }

    // Needs MakePicture first, for both `root` and `image`. The type can be chosen because tools
    // are symbols too, not just colours.
    LayerSymbolItem* AddColour(const std::string& key,
                               GameEnums::Symboltems type = GameEnums::Symboltems::Symbol) {
        auto* symbol = engine::GameObject::Create("Colour " + key, root->GetTransform())
                           ->AddComponent<LayerSymbolItem>();
        symbol->Key = key;
        symbol->ItemType = type;
        symbol->AutoSelect = true;
        image->AddSymbol(symbol);
        return symbol;
    }

    // A square of half-side `h` at (x, 0, z), hit by taps through its collider.
    LayerImageItem* AddArea(LayerSymbolItem* symbol, float x, float z = 0.0f, float h = 0.3f) {
        // With the default half-side a square is 0.6 wide, so areas one unit apart leave a gap of
        // 0.4 and a tap on one centre does not touch the neighbour.
        auto* object = engine::GameObject::Create("Area", root->GetTransform());
        object->GetTransform()->SetLocalPosition({x, 0, z});
        std::vector<engine::Vector3> vertices{{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
        std::vector<int> triangles{0, 1, 2, 0, 2, 3};
        auto mesh = engine::Object::Create<engine::Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        auto* filter = object->AddComponent<engine::MeshFilter>();
        filter->SetSharedMesh(mesh);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        auto* collider = object->AddComponent<engine::MeshCollider>();
        // Given the same corners as the drawn mesh, so the visible square and the one a tap hits
        // agree.
        collider->SetMesh(vertices, triangles);
        auto* item = object->AddComponent<LayerImageItem>();
        item->Set(filter, collider, renderer, symbol);
        areas.push_back(item);
        return item;
    }

    // Hands the built picture to the controller, as the archive's answer would, and lets it start.
    void OpenPicture() {
        // Needs StartScreen and MakePicture beforehand. The injection comes ahead of the loading,
        // so the services are in place when the controller takes the picture.
        context->container().Inject(holders->GetComponent<LayerImageItem>());
        context->container().Inject(holders->GetComponent<LayerSymbolItem>());
        viewer->LoadAssetImage(root);
        // Opening runs over a number of frames. With `recordAtOnce` false they pass while the
        // progress answer is still held.
        harness.RunFrames(90);
    }

    // The tool the player picked, with a gate that lets the action through.
    void Pick(LayerSymbolItem* tool) {
        // The signal's second member is handed an action and decides whether it runs; this one
        // runs it at once and refuses nothing.
        bus->Fire(SetSymbolSignal{tool, [](std::function<void()> action) {
                                      action();
                                  }});
    }

    // --- Input ---

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Press(engine::Vector2 at) {
        mouse = at;
        engine::InputFeed::SetMouse(at);
        engine::InputFeed::SetMouseButton(0, true);
        harness.RunFrames(1);
    }
    void MoveTo(engine::Vector2 to, int steps = 5) {
        const engine::Vector2 from = mouse;
        // Counting from 1 avoids a frame without movement and ends on the target: from x = 100 to
        // 200 in five steps the frames see 120, 140, 160, 180 and 200.
        for (int i = 1; i <= steps; ++i) {
            engine::InputFeed::SetMouse(from +
                                        (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            harness.RunFrames(1);
        }
        mouse = to;
    }
    void Release() {
        engine::InputFeed::SetMouseButton(0, false);
        harness.RunFrames(1);
    }
    void Tap(engine::Vector2 at) {
        // Press and release fall into separate frames, so both edges of the button are seen. The
        // third frame lets work begun by the release take effect before the test looks.
        Press(at);
        Release();
        harness.RunFrames(1);
    }
    // Aims at the area's present position through the camera as it stands now, so it still hits
    // after a zoom or a pan.
    void TapArea(LayerImageItem* area) { Tap(ScreenOf(area->GetTransform()->position())); }

    std::vector<float> Delays() const {
        std::vector<float> delays;
        for (const ActionLayerImageSignal& a : actions) {
            delays.push_back(a.Delay);
        }
        return delays;
    }
    // Same order as Delays, so entry k of both belongs to one signal. Index is read from the area
    // now, not when the signal came, so the area must still exist.
    std::vector<int> ActionIndices() const {
        std::vector<int> indices;
        for (const ActionLayerImageSignal& a : actions) {
            indices.push_back(a.ImageItem->Index);
        }
        return indices;
    }
    // The vibrations asked for, by length (40 ms light, 50 ms heavy).
    static std::vector<int> Vibrations() {
        std::vector<int> lengths;
        // Records without a length are left out, so the result can be shorter than the journal.
        for (const auto& r : VibroWrapper::Journal().Records()) {
            if (r.contains("milliseconds")) {
                lengths.push_back(r["milliseconds"].get<int>());
            }
        }
        return lengths;
    }

    // The order matters at destruction, which runs from the bottom up: the harness outlives the
    // scene that refers to it, and the config and file manager outlive the context they are bound
    // in.
    engine::testing::EngineHarness harness;
    // StartScreen works out its Scale and size delta for this same size; the two have to change
    // together.
    uitest::UiScene ui{harness, 400, 300};
    GameConfig config;
    FileManager fileManager;
    CoroutineManager* runner = nullptr;
    engine::Camera* camera = nullptr;
    CameraManager* cameraManager = nullptr;
    std::unique_ptr<engine::Context> context;
    engine::SignalBus* bus = nullptr;
    ViewerManager* viewer = nullptr;
    TutorialManager* tutorialManager = nullptr;
    UIHardModeInfo* hardModeInfo = nullptr;
    UIViewerMenu* viewerMenu = nullptr;
    engine::GameObject* holder = nullptr;
    // More bindings of the screen's context (set before StartScreen).
    std::function<void(engine::Container&)> extraBindings;
    // Read while the context is being set up, so it has to be assigned before StartScreen to be
    // bound.
    UISplashScreen* splash = nullptr;
    bool tutorial = false;

    engine::GameObject* holders = nullptr;
    engine::GameObject* root = nullptr;
    AssetImage* image = nullptr;
    std::vector<LayerImageItem*> areas;
    bool recordAtOnce = true;
    AssetImage::SavedImageModel record;
    std::function<void(std::unique_ptr<AssetImage::SavedImageModel>)> pendingRecord;

    std::vector<std::string> requestedFiles;
    StorageManager::BytesCallback pendingArchive;

    engine::Vector2 mouse;
    std::vector<ActionLayerImageSignal> actions;
    std::vector<LayerSymbolItem*> used;
    std::vector<bool> tweens;
    int endViewer = 0;
    std::vector<engine::SignalSubscription> tokens;

private:
    std::filesystem::path _folder;
};
