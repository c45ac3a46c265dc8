#pragma once

#include "core/models/MusicsModel.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Color.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AudioManager;
class FileManager;
class NativePopupManager;
class RuntimeGameConfig;
struct OnPlayAudioClipSignal;
namespace engine {
class SignalBus;
class Texture2D;
class Texture;
} // namespace engine

// One track of the music menu: locked (greyed, "Locked"), unlocked (play button) or playing (pause
// button, highlighted). Its cover comes from the file manager one frame after it starts; its clip is
// loaded on the first play. The row owns both: the cover's count is released once when the row goes
// (also when the cover arrives after that), and a clip that arrives after the row went is dropped.
class UIMusicItem : public engine::Component {
public:
    enum class Status : std::uint8_t { None = 0, Locked = 1, Unlocked = 2, Loading = 3, Plaing = 4 };

    struct Services {
        FileManager* fileManager = nullptr;
        RuntimeGameConfig* runtimeGameConfig = nullptr;
        AudioManager* audioManager = nullptr;
        NativePopupManager* nativePopupManager = nullptr;
        CoroutineManager* coroutineManager = nullptr;
        engine::SignalBus* signalBus = nullptr;
        // Where clips come from: the file manager's music folder unless set.
        std::function<void(const std::string& fileName,
                           std::function<void(std::shared_ptr<engine::AudioClip>)>)>
            loadClip;
    };

    struct Views {
        engine::Button* button = nullptr;
        engine::Button* playButton = nullptr;
        engine::Button* pauseButton = nullptr;
        engine::GameObject* controllerButtons = nullptr;
        engine::GameObject* lockIcon = nullptr; // shown while locked
        engine::Text* nameText = nullptr;
        engine::RawImage* iconImage = nullptr;
        engine::Image* background = nullptr;
        engine::Image* lineRenderer = nullptr;
        UIRectTransformTweenRotate* loadingTweener = nullptr;
        engine::Color activeColor = engine::Color::White();
        engine::Color deactiveColor = engine::Color::Gray();
    };

    void SetViews(const Views& views);
    // Wires the buttons and listens to the music service; called once, before SetItem.
    void Setup(const Services& services);
    void SetItem(const std::string& key, const MusicsModel::MusicModel& track, bool first);
    void CheckStatus();
    void SetStatus(Status status);

    Status status() const { return _currentStatus; }
    const std::string& key() const { return _key; }
    const MusicsModel::MusicModel& track() const { return _musicItem; }
    std::shared_ptr<const engine::Texture> cover() const { return _cover; }
    const std::shared_ptr<engine::AudioClip>& clip() const { return _audioClip; }
    bool loadingShown() const;
    const engine::Button* playButton() const { return _views.playButton; }
    // The screen's services are ending: the cover's count is given back now and the row touches none of
    // them again (its own end may come after theirs).
    void ReleaseServices();
    // The play button (what a tap on it does).
    void OnPlayClick();
    void OnPauseClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task LoadCoverNextFrame();
    void OnCover(std::shared_ptr<engine::Texture2D> texture);
    void LoadAndPlay();
    void OnClip(std::shared_ptr<engine::AudioClip> clip);
    void StopClip();
    void OnPlayAudioClip(const OnPlayAudioClipSignal& signal);
    void ShowSpinner(bool shown);
    void Paint(bool active);

    Views _views;
    Services _services;
    Status _currentStatus = Status::None;
    std::string _key;
    MusicsModel::MusicModel _musicItem;
    std::shared_ptr<engine::AudioClip> _audioClip;
    std::shared_ptr<const engine::Texture> _cover;
    bool _holdsCover = false;
    bool _loadingClip = false;
    engine::SignalSubscription _playAudio;
    engine::EventSubscription _playClick;
    engine::EventSubscription _pauseClick;
};
