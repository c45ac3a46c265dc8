/*
 * Runs one row of the music list as a small state machine. Clicks, the store's unlocked tracks, a
 * play signal and finished loads lead to SetStatus, which updates the views and starts or stops
 * the clip. The clip is loaded on the first play and then kept, while the cover is loaded a frame
 * after Start and counted with the file manager. RuntimeGameConfig::MusicItemKey is shared by the
 * rows and names the current track, so a row clears it only while it holds its own key. Call
 * SetViews, then Setup, then SetItem.
 */
#include "gallery/music/UIMusicItem.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/files/FileManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "gallery/NativePopupManager.h"
#include "gallery/sound/AudioManager.h"
#include "gallery/sound/AudioSignals.h"

void UIMusicItem::SetViews(const Views& views) {
    _views = views;
}

// Reads the buttons from the views, so SetViews has to come first; a button missing at this point
// never gets its click handler. The signal is subscribed to only where it is declared.
void UIMusicItem::Setup(const Services& services) {
    _services = services;
    if (engine::Button* play = _views.playButton) {
        _playClick = play->onClick().Subscribe(this, [this] { OnPlayClick(); });
    }
    if (engine::Button* pause = _views.pauseButton) {
        _pauseClick = pause->onClick().Subscribe(this, [this] { OnPauseClick(); });
    }
    if (_services.signalBus && _services.signalBus->IsDeclared<OnPlayAudioClipSignal>()) {
        _playAudio = _services.signalBus->Subscribe<OnPlayAudioClipSignal>(
            this, [this](const OnPlayAudioClipSignal& signal) { OnPlayAudioClip(signal); });
    }
}

void UIMusicItem::OnPlayClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    AnalyticsManager::LogPlayMusic(_key);
    // A first play leads on from here to LoadAndPlay, which may have to wait for the clip.
    SetStatus(Status::Plaing);
}

void UIMusicItem::OnPauseClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    // Pausing is a return to the unlocked status; SetStatus stops the clip because the row comes
    // from playing.
    SetStatus(Status::Unlocked);
}

void UIMusicItem::SetItem(const std::string& key, const MusicsModel::MusicModel& track, bool first) {
    _key = key;
    _musicItem = track;
    // Key and track must be stored first: the status is looked up by key, and the title comes from
    // the track.
    CheckStatus();
    if (engine::Image* line = _views.lineRenderer) {
        line->GetGameObject()->SetActive(!first);
    }
}

void UIMusicItem::CheckStatus() {
    RuntimeGameConfig* store = _services.runtimeGameConfig;
    // Without a store the track counts as locked.
    const bool unlocked = store != nullptr && store->UnlockedMusics().ContainsKey(_key);
    SetStatus(unlocked ? Status::Unlocked : Status::Locked);
}

void UIMusicItem::Paint(bool active) {
    const engine::Color colour = active ? _views.activeColor : _views.deactiveColor;
    if (_views.iconImage) {
        // White shows the cover in its own colours; the grey dims it on a locked row.
        _views.iconImage->SetColor(active ? engine::Color::White() : engine::Color(0.6f, 0.6f, 0.65f, 1.0f));
    }
    if (_views.nameText) {
        _views.nameText->SetColor(colour);
    }
}

void UIMusicItem::ShowSpinner(bool shown) {
    UIRectTransformTweenRotate* spinner = _views.loadingTweener;
    if (!spinner) {
        return;
    }
    if (shown) {
        // Activated before Play and stopped before it is hidden, so the tween is not started on an
        // inactive object.
        spinner->GetGameObject()->SetActive(true);
        spinner->Play(true, _services.coroutineManager);
    } else {
        spinner->Stop(true);
        spinner->GetGameObject()->SetActive(false);
    }
}

bool UIMusicItem::loadingShown() const {
    // Tells whether the spinner itself is switched on, even if a parent of it is hidden.
    return _views.loadingTweener && _views.loadingTweener->GetGameObject()->activeSelf();
}

void UIMusicItem::SetStatus(Status status) {
    // Setting the present status again changes nothing, not even the texts. OnClip resets the
    // status first where it needs the full update.
    if (status == _currentStatus) {
        return;
    }
    const Status previous = _currentStatus;
    // A move from locked to playing is refused further down, so the lock must stay; without this
    // exception it would vanish from a row that is still locked.
    if (_views.lockIcon && !(status == Status::Plaing && previous == Status::Locked)) {
        _views.lockIcon->SetActive(status == Status::Locked);
    }
    const auto setActive = [](auto* view, bool active) {
        if (view) {
            view->GetGameObject()->SetActive(active);
        }
    };
    switch (status) {
    case Status::Locked:
        if (_views.background) {
            _views.background->SetEnabled(false);
        }
        Paint(false);
        if (_views.controllerButtons) {
            _views.controllerButtons->SetActive(false);
        }
        if (_views.nameText) {
            _views.nameText->SetText(LocalizationManager::GetValue(GameEnums::LocalizationKey::Locked));
        }
        ShowSpinner(false);
        break;
    case Status::Unlocked:
        if (_views.background) {
            _views.background->SetEnabled(false);
        }
        Paint(true);
        if (_views.controllerButtons) {
            _views.controllerButtons->SetActive(true);
        }
        setActive(_views.playButton, true);
        setActive(_views.pauseButton, false);
        if (_views.nameText) {
            _views.nameText->SetText(
                LocalizationManager::GetValue(std::string_view(_musicItem.Localization)));
        }
        ShowSpinner(false);
        // Only a row that was playing has something to stop. A row that becomes unlocked during
        // set-up must not touch the music of another.
        if (previous == Status::Plaing) {
            StopClip();
        }
        break;
    case Status::Plaing:
        if (previous == Status::Locked) {
            return; // a locked track never plays
        }
        if (_views.background) {
            _views.background->SetEnabled(true);
        }
        Paint(true);
        if (_views.controllerButtons) {
            _views.controllerButtons->SetActive(true);
        }
        setActive(_views.playButton, false);
        setActive(_views.pauseButton, true);
        if (_views.nameText) {
            _views.nameText->SetText(
                LocalizationManager::GetValue(std::string_view(_musicItem.Localization)));
        }
        // Set before the load, because the answer can come within the call. With no loader,
        // LoadAndPlay calls OnClip with null at once, and OnClip has to see the playing status to
        // go back to unlocked.
        _currentStatus = status;
        // From any other status the row takes on the playing look without starting a clip.
        if (previous == Status::Unlocked) {
            LoadAndPlay();
        }
        // Returns instead of breaking: the assignment after the switch would overwrite the
        // unlocked status that a failed load may just have set.
        return;
    default:
        break;
    }
    _currentStatus = status;
}

void UIMusicItem::LoadAndPlay() {
    // Claimed before the clip is ready, so the shared key already names this track during the
    // load.
    RuntimeGameConfig::MusicItemKey = _key;
    if (_audioClip) {
        if (_services.audioManager) {
            _services.audioManager->PlayAudio(_audioClip);
        }
        engine::Log::Info("[UIMusicItem] playing " + _key);
        return;
    }
    ShowSpinner(true);
    if (_views.pauseButton) {
        // No pause button while there is nothing to pause; OnClip shows it again.
        _views.pauseButton->GetGameObject()->SetActive(false);
    }
    if (_loadingClip) {
        return; // the load under way plays it when it arrives
    }
    // Raised before the request, since OnClip lowers it and may run inside the call.
    _loadingClip = true;
    engine::Ref<UIMusicItem> self(this);
    auto arrived = [self](std::shared_ptr<engine::AudioClip> clip) {
        // A row that went before its clip came drops it.
        if (UIMusicItem* item = self.Get()) {
            item->OnClip(std::move(clip));
        }
    };
    // An injected loader goes before the file manager. With neither, the row takes the same path
    // as for a failed load.
    if (_services.loadClip) {
        _services.loadClip(_musicItem.Sound, std::move(arrived));
    } else if (FileManager* files = _services.fileManager) {
        files->LoadAudio(_musicItem.Sound, std::move(arrived));
    } else {
        arrived(nullptr);
    }
}

void UIMusicItem::OnClip(std::shared_ptr<engine::AudioClip> clip) {
    _loadingClip = false;
    if (!clip) {
        engine::Log::Warning("[UIMusicItem] cannot load " + _musicItem.Sound);
        if (_services.nativePopupManager) {
            _services.nativePopupManager->ShowPopup(GameEnums::LocalizationKey::error_message_title,
                                                    GameEnums::LocalizationKey::error_message_cantload,
                                                    GameEnums::LocalizationKey::Ok, {});
        }
        // Back to a playable row: the player may try again.
        if (_currentStatus == Status::Plaing) {
            // Another row may have claimed the key during the load, and its claim must stand.
            if (RuntimeGameConfig::MusicItemKey == _key) {
                RuntimeGameConfig::MusicItemKey.clear();
            }
            // Clearing the status gets past the early return for an unchanged status and hides the
            // playing status from SetStatus, so StopClip is not called for a clip that never
            // started.
            _currentStatus = Status::None;
            SetStatus(Status::Unlocked);
        }
        return;
    }
    // Kept even if the row has left the playing status meanwhile: the next press then plays
    // without loading. It is also stored before PlayAudio, so a signal carrying this clip matches
    // in OnPlayAudioClip.
    _audioClip = std::move(clip);
    if (_currentStatus != Status::Plaing) {
        return;
    }
    ShowSpinner(false);
    if (_views.pauseButton) {
        _views.pauseButton->GetGameObject()->SetActive(true);
    }
    // Claimed again, as the key may have changed while the clip was loading.
    RuntimeGameConfig::MusicItemKey = _key;
    if (_services.audioManager) {
        _services.audioManager->PlayAudio(_audioClip);
    }
    engine::Log::Info("[UIMusicItem] playing " + _key);
}

// The key is cleared only while it is this row's own. If another row has taken over, it stays, and
// it also stays when the clip is loaded but StopAudio reports false.
void UIMusicItem::StopClip() {
    if (_services.audioManager && _services.audioManager->StopAudio(_audioClip) &&
        RuntimeGameConfig::MusicItemKey == _key) {
        RuntimeGameConfig::MusicItemKey.clear();
    } else if (!_audioClip && RuntimeGameConfig::MusicItemKey == _key) {
        // Paused while its clip was still loading.
        RuntimeGameConfig::MusicItemKey.clear();
    }
}

void UIMusicItem::OnPlayAudioClip(const OnPlayAudioClipSignal& signal) {
    // Another clip has started, so this row gives up its playing look. While its own clip is
    // loading, _audioClip is still null, so a signal with any real clip sends it back too.
    if (_currentStatus == Status::Plaing && signal.Clip != _audioClip) {
        CheckStatus();
    }
}

void UIMusicItem::Start() {
    // During the tutorial the row loads no cover.
    if (RuntimeGameConfig::TutorialActive()) {
        return;
    }
    StartTask(LoadCoverNextFrame());
}

engine::Task UIMusicItem::LoadCoverNextFrame() {
    // Services and image name are read after this wait, so they may still be filled in during the
    // frame of Start.
    co_await engine::NextFrame{};
    FileManager* files = _services.fileManager;
    if (!files || _musicItem.Image.empty()) {
        co_return;
    }
    engine::Ref<UIMusicItem> self(this);
    // Copied, because the callback needs the name even when the row is gone. The file manager is
    // held as a plain pointer and has to outlive the load.
    const std::string key = _musicItem.Image;
    files->LoadMusicTexture(key, key, [self, files, key](std::shared_ptr<engine::Texture2D> texture) {
        if (UIMusicItem* item = self.Get()) {
            item->OnCover(std::move(texture));
        } else if (texture) {
            files->UnloadImageTexture(key); // the row went: its count is given back at once
        }
    });
}

void UIMusicItem::OnCover(std::shared_ptr<engine::Texture2D> texture) {
    if (!texture || !_services.fileManager) {
        return;
    }
    if (_holdsCover) {
        // One count per row: a second arrival is given back.
        _services.fileManager->UnloadImageTexture(_musicItem.Image);
    }
    // Marks that this row owes one UnloadImageTexture, paid in ReleaseServices or OnDestroy,
    // whichever comes first.
    _holdsCover = true;
    _cover = texture;
    if (_views.iconImage) {
        _views.iconImage->SetTexture(_cover);
    }
}

// Gives the cover's count back while the file manager is still known, then forgets the services.
// The lowered flag keeps OnDestroy from giving it back twice.
void UIMusicItem::ReleaseServices() {
    if (_holdsCover && _services.fileManager) {
        _services.fileManager->UnloadImageTexture(_musicItem.Image);
    }
    _holdsCover = false;
    _services = {};
}

void UIMusicItem::OnDestroy() {
    // Stops the music only if this row is the one playing, so destroying an idle row leaves
    // another track alone.
    if (_currentStatus == Status::Plaing && _audioClip && _services.audioManager) {
        _services.audioManager->StopAudio(_audioClip);
    }
    if (_holdsCover && _services.fileManager) {
        _services.fileManager->UnloadImageTexture(_musicItem.Image);
        _holdsCover = false;
    }
    _audioClip.reset();
}
