/*
 * Registers the colouring screen's services and signal types with the container. InstallBindings
 * binds each service as a single instance, some marked NonLazy to be created up front and the rest
 * made when first asked for, and then calls DeclareSignals. Classes such as UIViewerMenu and
 * TutorialCamera find their partners through these bindings and talk over the declared signals.
 */
#include "colouring/viewer/ViewerInstaller.h"

#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/capture/ScreenCaptureManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "colouring/viewer/TutorialCamera.h"
#include "colouring/viewer/TutorialSpots.h"
#include "colouring/viewer/ViewerManager.h"
#include "core/device/ScreenManager.h"
#include "engine/di/Container.h"
#include "gallery/vibration/VibroManager.h"

void ViewerInstaller::InstallBindings(engine::Container& container) {
    // The interface offers the same single instance to callers that need only the click action,
    // while UIViewerMenu asks for it as ViewerManager.
    container.Bind<ViewerManager>().AsSingle().NonLazy().As<IViewerClickAction>();
    // TutorialCamera looks this type up as optional, so dropping the binding would raise no error
    // there; its zoom would just stay at the fallback values.
    container.Bind<ViewerCameraManager>().AsSingle().NonLazy();
    container.Bind<TutorialManager>().AsSingle().NonLazy();
    // The two tutorial adapters are not NonLazy: they do no work until the tutorial calls them.
    container.Bind<TutorialCamera>().AsSingle().As<ITutorialCamera>();
    container.Bind<TutorialSpots>().AsSingle().As<ITutorialSpots>();
    container.Bind<ScreenCaptureManager>().AsSingle();
    container.Bind<ScreenManager>().AsSingle().NonLazy();
    container.Bind<VibroManager>().AsSingle().NonLazy();
    // The top bar, the hard-mode window and the tutorial overlay are scene objects: the scene's builder
    // binds them from their instances.
    DeclareSignals(container);
}

void ViewerInstaller::DeclareSignals(engine::Container& container) {
    container.DeclareSignal<CameraZoomSignal>();
    container.DeclareSignal<ActionLayerImageSignal>();
    container.DeclareSignal<SetSymbolSignal>();
    container.DeclareSignal<UseSymbolSignal>();
    container.DeclareSignal<ProgressSymbolSignal>();
    container.DeclareSignal<ShowSharingMenuSignal>();
    container.DeclareSignal<ContinueColoringImageSignal>();
    container.DeclareSignal<CompleteImageSignal>();
    container.DeclareSignal<ProgressImageSignal>();
    // Carries a callback, which the menu's back path uses to fire EndViewerSignal. Together the
    // two signals keep the order of leaving: save first, then go.
    container.DeclareSignal<SaveDataSignal>();
    container.DeclareSignal<EndViewerSignal>();
    container.DeclareSignal<UnlockMusicSignal>();
    container.DeclareSignal<AddMagicItemSignal>();
    container.DeclareSignal<InitializeAssetImageSignal>();
    container.DeclareSignal<PlayViewerTweenSignal>();
    container.DeclareSignal<PlayClickAudioClipSignal>();
    container.DeclareSignal<PlayResultSignal>();
    // Fired by the top bar's back button before the save begins. The back key's own action goes
    // straight to SaveBeforeBack and does not fire it.
    container.DeclareSignal<BackToGallery>();
    container.DeclareSignal<ChangeSelect>();
    container.DeclareSignal<OnSharingZoominFinishedSignal>();
    container.DeclareSignal<OnSharingZoomoutFinishedSignal>();
    container.DeclareSignal<OnSharingZoominSignal>();
    container.DeclareSignal<OnSharingZoomoutSignal>();
    container.DeclareSignal<OnEndGameZoomSignal>();
    container.DeclareSignal<FindLayerImageBySymbolSignal>();
    container.DeclareSignal<GetNextSymbolSignal>();
    container.DeclareSignal<StartSearchLayerImageBySymbolSignal>();
    // UIViewerMenu plays the top bar's tween backward on this signal and forward again on
    // OnSharingZoomoutSignal, so the bar relies on both being declared.
    container.DeclareSignal<ColoringReplayPlaySignal>();
    container.DeclareSignal<ColoringReplayStopSignal>();
    container.DeclareSignal<ColoringReplayFinishSignal>();
    container.DeclareSignal<SwitchNumberViewSignal>();
    container.DeclareSignal<EnableNumberSwitcherSignal>();
    container.DeclareSignal<GetNumberModelSignal>();
    container.DeclareSignal<ChangeAlphaSignal>();
}
