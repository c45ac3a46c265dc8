/*
 * Runs the end of a picture in three steps: ShowFinishPage waits for the covers, records the
 * completion and starts a save; the save's callback starts Delay; Delay waits, fires the result
 * signal and calls CompleteImage, which writes the record and opens the sharing menu. The two
 * coroutines hold a handle to the picture and stop if it dies while they wait.
 */
#include "ads_analytics/AnalyticsManager.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/IUnlimBoostersMenu.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureLooks.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/DateTime.h"
#include "engine/base/Invariant.h"
#include "engine/di/SignalBus.h"
#include "engine/tasks/Awaitables.h"
#include "gallery/sound/AudioManager.h"

// The completion of a picture: the record, the player's counters, the events, the sound, the last
// thumbnails, the celebration and the result menu.

engine::Task AssetImage::ShowFinishPage() {
    const engine::Ref<AssetImage> self(this);
    // Every cover has finished hiding.
    co_await engine::WaitUntil([this] {
        // One active cover keeps the wait going; a picture with no areas passes at once.
        for (const LayerImageItem* item : _images) {
            if (item->GetGameObject()->activeSelf()) {
                return false;
            }
        }
        return true;
    });
    if (!self) {
        co_return;
    }
    // Set before the saves below, so that what they write already carries the completed state.
    SetCompleted(true);
    const std::string imageKey = RuntimeGameConfig::ImageItemKey;
    const std::string categoryKey = RuntimeGameConfig::CategoryItemKey;
    const bool hardMode =
        _runtimeGameConfig != nullptr ? _runtimeGameConfig->HardMode() : PictureLooks::HardMode();
    if (!TutorialRunning()) {
        AnalyticsManager::LogColoringComplete(imageKey, categoryKey, ColoringTime(), hardMode,
                                              RuntimeGameConfig::Numbers);
        AnalyticsManager::LogGameEnd(categoryKey, _timeSession, imageKey, hardMode);
    }
    // Without an injected config the counters are skipped, but the sound, the save and the steps
    // after it still happen.
    if (_runtimeGameConfig != nullptr) {
        auto& completed = _runtimeGameConfig->CompletedImages();
        // Only the first completion of an image key is counted, so finishing a restarted picture
        // again leaves CompleteImagesCount and the stored time unchanged.
        if (!completed.ContainsKey(imageKey)) {
            completed[imageKey] = engine::DateTime::UtcNow();
            UserDataModel& user = _runtimeGameConfig->UserData();
            user.CompleteImagesCount += 1;
            AnalyticsManager::ImageCompleted(std::string(GameEnums::GetName(RuntimeGameConfig::ViewMode)),
                                             imageKey, "", categoryKey, user.CompleteImagesCount,
                                             engine::Invariant::FormatFloat(ColoringTime()));
            // Taken after the insertion, so it includes this picture: with a setting of 5, the
            // tenth image gives 10 % 5 == 0 and the eleventh gives 1.
            const int count = static_cast<int>(completed.Count());
            const GameConfig& config = _gameConfig != nullptr ? *_gameConfig : PictureLooks::Config();
            // N = 0 makes no count a multiple.
            const int every = config.CompleteImagesForUnlockMusic();
            if (every > 0 && count % every == 0) {
                _runtimeGameConfig->SaveUserData(true);
            } else if (IUnlimBoostersMenu* menu = UnlimBoosters();
                       menu != nullptr && menu->CheckUnlimBoosters()) {
                _runtimeGameConfig->SaveUserData(true);
            }
        }
        _runtimeGameConfig->SaveUserData(true);
    }
    AudioManager::PlayOneShot(GameEnums::Sounds::CompleteColoring);
    // Delay starts from the callback, so the celebration wait begins only once the save reports
    // back. The picture may be gone by then, hence the check on the captured handle before Run
    // touches it.
    SaveAssetImageData(
        [this, self] {
            if (self) {
                Run(Delay());
            }
        },
        false);
}

engine::Task AssetImage::Delay() {
    const engine::Ref<AssetImage> self(this);
    const GameConfig& config = _gameConfig != nullptr ? *_gameConfig : PictureLooks::Config();
    co_await engine::WaitForSeconds{config.GetPictureColoringAnimationDelay()};
    if (!self) {
        co_return;
    }
    // Fired before CompleteImage, so the result signal goes out ahead of the sharing menu signal.
    if (_signalBus != nullptr) {
        _signalBus->Fire<PlayResultSignal>();
    }
    CompleteImage();
}

void AssetImage::CompleteImage() {
    // Cancels a delayed save that may still be waiting from the last fill, since the record is
    // written right below.
    StopRealtimeSaveData();
    // At once; with the record completed it writes no thumbnails.
    RealtimeSaveData(0.0f);
    if (_signalBus != nullptr) {
        _signalBus->Fire(ShowSharingMenuSignal{SharingMenuStatus::FinishColoring});
    }
}
