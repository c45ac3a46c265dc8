#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "gallery/music/UIMusicItem.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BackButtonManager;
class IBannerAds;
struct PlayViewerTweenSignal;
struct UnlockMusicSignal;
namespace engine {
class Container;
class Random;
} // namespace engine

// The colouring screen's music menu: the tracks of the music table, locked until the result menu unlocks
// one at random (announced on a page of its own), played and paused from their rows; the track last
// played resumes when the next picture opens. Open() is the viewer menu's music button; the back key,
// the close button and the unlocked page's buttons close it.
class UIMusicMenu : public engine::Component, public engine::IInitializable, public engine::IDisposable {
public:
    using RowFactory = std::function<UIMusicItem*(engine::Transform* parent)>;

    struct Views {
        engine::ScrollSnap* scrollSnap = nullptr;     // page 0 hidden, page 1 the list
        engine::RectTransform* listContent = nullptr; // rows are created here
        engine::Button* closeButton = nullptr;
        engine::Component* listWindow = nullptr; // what Enable/DisableWindow show and hide
        engine::CanvasGroup* musicCanvasGroup = nullptr;
        engine::Component* unlockWindow = nullptr;
        engine::CanvasGroup* musicUnlockCanvasGroup = nullptr;
        engine::ScrollSnap* scrollSnapUnlocked = nullptr; // page 0 shown, page 1 hidden
        engine::RawImage* unlockedImage = nullptr;
        engine::Text* unlockedNameText = nullptr;
        engine::Button* unlockedOkButton = nullptr;
        engine::Button* unlockedCloseButton = nullptr;
        engine::Text* unlockedCountText = nullptr; // its parent is the badge
    };

    void SetViews(const Views& views) { _views = views; }
    void SetRowFactory(RowFactory factory) { _rowFactory = std::move(factory); }
    // A button that opens the menu (the screen's music button).
    void SetOpenButton(engine::Button* button) { _openButton = button; }
    // The colouring screen's music buttons, shown while a track is current.
    void SetButtonTweeners(std::vector<UICanvasAlphaTween*> tweeners);
    void SetDisableIfClose(bool value) { _disableIfClose = value; }
    // Where the rows' clips come from (the file manager's music folder unless set; tests).
    void SetClipLoader(decltype(UIMusicItem::Services::loadClip) loader) {
        _rowServices.loadClip = std::move(loader);
    }
    // Where the random pick comes from (engine::Random::Default unless set; tests).
    void SetRandom(engine::Random* random) { _random = random; }

    void Construct(engine::Container& container);
    void Initialize() override;
    // The screen's context ends before its objects: the rows let go of its services first.
    void Dispose() override;

    void Open();
    void Close();
    void OnCloseClick();
    bool HasClose() const { return _hasClose; }

    virtual void EnableWindow(engine::Component* go, engine::CanvasGroup* canvasGroup);
    virtual void DisableWindow(engine::Component* go, engine::CanvasGroup* canvasGroup);

    const std::vector<engine::Ref<UIMusicItem>>& rows() const { return _rows; }
    UIMusicItem* RowOf(const std::string& key) const;
    bool unlockedPageShown() const;
    const void* backObject() const { return &_backObject; }
    const void* backUnlockedObject() const { return &_backUnlockedObject; }

protected:
    void Awake() override;
    void Start() override;

private:
    void RebuildItems();
    void UpdateBadge();
    void OnUnlock(const UnlockMusicSignal& signal);
    void OnViewerTween(const PlayViewerTweenSignal& signal);
    void OnOkClickUnlocked();
    void OnPageEnd(int page);
    void ShowBanner();
    void HideBanner();
    engine::Task OpenCoroutine();
    engine::Task OpenUnlockedCoroutine(std::string key);
    engine::Task DisableNextFrame();
    // In debug mode, where the music button and the rows' buttons are in the window (the window tests
    // click by it).
    void ReportSpots() const;
    engine::Task ReportButtonSoon();

    Views _views;
    engine::Ref<engine::Button> _openButton;
    RowFactory _rowFactory;
    std::vector<engine::Ref<UICanvasAlphaTween>> _buttonTweeners;
    bool _disableIfClose = true;
    engine::Random* _random = nullptr;

    engine::Ref<CoroutineManager> _coroutineManager;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::Ref<UIBlackoutImage> _blur;
    IBannerAds* _adsManager = nullptr;
    BackButtonManager* _backButtonManager = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    UIMusicItem::Services _rowServices;

    std::function<void()> _unlockCallback;
    bool _hasClose = false;
    bool _canShowBanner = true;
    std::vector<engine::Ref<UIMusicItem>> _rows;
    const char _backObject = 0;
    const char _backUnlockedObject = 0;

    std::vector<engine::EventSubscription> _clicks;
    engine::EventSubscription _pageEnd;
    engine::SignalSubscription _unlockSignal;
    engine::SignalSubscription _viewerTween;
    engine::SignalSubscription _zoomIn;
    engine::SignalSubscription _zoomOut;
};
