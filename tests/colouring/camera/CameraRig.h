#pragma once

#include "colouring/camera/CameraManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

#include <functional>
#include <memory>

namespace camtest {

struct RigOptions {
    int width = 1080;
    int height = 1920;
    bool touchDevice = true;
    float cameraSize = 5.0f;
    // Extra bindings (the zoom panel's tests add theirs).
    std::function<void(engine::Container&)> install;
    // Called before the context starts, with the configuration.
    std::function<void(GameConfig&)> configure;
};

// The camera part of a colouring scene: the picture camera at (0, 0, -10) looking at the picture plane,
// the scene's runner, the camera animation, the gesture manager, an overlay and the tutorial gate, wired
// through one context. Input is fed per frame with the helpers.
struct CameraRig {
    engine::testing::EngineHarness harness;
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    engine::Camera* camera = nullptr;
    CoroutineManager* runner = nullptr;
    CameraManager* cameraManager = nullptr;
    UIBlackoutImage* blur = nullptr;
    ViewerCameraManager* pinch = nullptr;
    TutorialManager* tutorial = nullptr;
    engine::SignalBus* bus = nullptr;
    std::unique_ptr<engine::Context> context;

    explicit CameraRig(const RigOptions& options = {}) {
        engine::Screen::SetSize(options.width, options.height);
        engine::SystemInfo::SetDeviceType(options.touchDevice ? engine::DeviceType::Handheld
                                                              : engine::DeviceType::Desktop);
        if (options.configure) {
            options.configure(*config);
        }
        engine::GameObject* cameraObject = engine::GameObject::Create("Picture camera");
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(options.cameraSize);
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        blur = engine::GameObject::Create("Blackout")->AddComponent<UIBlackoutImage>();

        // Configured before it wakes, as the scene does: the preview position is taken on waking.
        engine::GameObject* managerObject = engine::GameObject::Create("CameraManager");
        managerObject->SetActive(false);
        cameraManager = managerObject->AddComponent<CameraManager>();
        cameraManager->SetCamera(camera);
        managerObject->SetActive(true);

        context = std::make_unique<engine::Context>("Viewer");
        context->AddInstaller([this, install = options.install](engine::Container& c) {
            c.BindSignalBus();
            c.DeclareSignal<OnSharingZoominSignal>();
            c.DeclareSignal<OnSharingZoomoutSignal>();
            c.DeclareSignal<OnSharingZoominFinishedSignal>();
            c.DeclareSignal<OnSharingZoomoutFinishedSignal>();
            c.DeclareSignal<ShowSharingMenuSignal>();
            c.DeclareSignal<ColoringReplayPlaySignal>();
            c.DeclareSignal<ColoringReplayFinishSignal>();
            c.DeclareSignal<CompleteImageSignal>();
            c.DeclareSignal<ContinueColoringImageSignal>();
            c.DeclareSignal<OnEndGameZoomSignal>();
            c.DeclareSignal<PlayViewerTweenSignal>();
            c.Bind<GameConfig>().FromInstance(config);
            c.Bind<CoroutineManager>().FromInstance(runner);
            c.Bind<UIBlackoutImage>().FromInstance(blur);
            c.Bind<TutorialManager>().AsSingle();
            c.Bind<CameraManager>().FromInstance(cameraManager);
            c.Bind<ViewerCameraManager>().AsSingle().NonLazy();
            if (install) {
                install(c);
            }
        });
        context->Start();
        pinch = context->container().Resolve<ViewerCameraManager>();
        tutorial = context->container().Resolve<TutorialManager>();
        bus = context->container().Resolve<engine::SignalBus>();
        // One frame, so that work started by a test runs inside a running game with a frame time.
        Frame();
    }

    ~CameraRig() {
        context.reset();
        RuntimeGameConfig::ViewMode = {};
    }

    engine::Vector3 CameraPosition() const { return camera->GetTransform()->position(); }
    engine::Vector3 WorldUnder(engine::Vector2 screen) const {
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    }
    // World units per screen pixel at the present zoom.
    float UnitsPerPixel() const {
        return camera->orthographicSize() * 2.0f / static_cast<float>(engine::Screen::height());
    }

    void Frame(int count = 1) { harness.RunFrames(count); }

    // One finger event, then a frame.
    void Finger(int id, engine::Vector2 position, engine::TouchPhase phase) {
        engine::InputFeed::AddTouch(id, position, phase);
        Frame();
    }
    // A finger going down, then moving by `step` for `steps` frames (not lifted).
    engine::Vector2 Drag(engine::Vector2 from, engine::Vector2 step, int steps) {
        Finger(0, from, engine::TouchPhase::Began);
        engine::Vector2 at = from;
        for (int i = 0; i < steps; ++i) {
            at = at + step;
            Finger(0, at, engine::TouchPhase::Moved);
        }
        return at;
    }

    void MouseDown(engine::Vector2 position) {
        engine::InputFeed::SetMouse(position);
        engine::InputFeed::SetMouseButton(0, true);
        Frame();
    }
    void MouseMove(engine::Vector2 position) {
        engine::InputFeed::SetMouse(position);
        Frame();
    }
    void MouseUp() {
        engine::InputFeed::SetMouseButton(0, false);
        Frame();
    }
    void Wheel(engine::Vector2 position, float steps) {
        engine::InputFeed::SetMouse(position);
        engine::InputFeed::AddScroll({0.0f, steps});
        Frame();
    }
};

} // namespace camtest
