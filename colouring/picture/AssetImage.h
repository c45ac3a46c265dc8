#pragma once

#include "colouring/signals/ViewerSignals.h"
#include "core/models/UserDataModel.h"
#include "engine/di/SignalSubscription.h"
#include "engine/render/AreaLayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Container;
class SignalBus;
class Texture2D;
} // namespace engine
class CoroutineManager;
class FileManager;
class GameConfig;
class ISymbolsPanel;
class IUnlimBoostersMenu;
class LayerImageItem;
class LayerSymbolItem;
class RuntimeGameConfig;
class ScreenCaptureManager;
class ScreenshotCamera;
class TutorialManager;

// The root of a loaded picture: its areas, its palette and its art layers; the set-up that turns the
// archive's tree into a picture ready for colouring; and, once injected, the colouring itself: fills,
// the progress record and its saving, thumbnails, progress, completion and the replay.
// The operations live in one source file per concern (AssetImage*.cpp).
class AssetImage : public engine::Component {
public:
    using SavedImageModel = UserDataModel::ProgressImagesModel::SavedImageModel;
    using IndexEntry = UserDataModel::ProgressImagesGlobalModel::SavedImageModel;
    // Reads a picture's saved record; the callback may come at once or in a later frame.
    using ProgressLoader = std::function<void(const std::string& fileName,
                                              std::function<void(std::unique_ptr<SavedImageModel>)>)>;

    // Seconds a fill waits before the record is written.
    static constexpr float SaveDelay = 5.0f;

    std::string fileName;
    int MaxLayerNumber = 0;

    // Runs once the saved progress has been applied (the picture's "initialised" moment), just before
    // InitializeAssetImageSignal is fired. For tools that run a picture without a screen.
    std::function<void(AssetImage&)> OnInitialized;

    // CoroutineManager, RuntimeGameConfig, GameConfig, SignalBus; optional: FileManager,
    // ScreenCaptureManager, ScreenshotCamera, ISymbolsPanel, IUnlimBoostersMenu, TutorialManager.
    // Called before Init. Without it (tools) the picture still sets up; its tasks run on itself.
    void Construct(engine::Container& container);

    // --- Set-up (AssetImage.cpp) ---

    // Replaces the model store's LoadProgressImage (tests, tools).
    void SetProgressLoader(ProgressLoader loader) { _progressLoader = std::move(loader); }
    void Init();
    const std::vector<LayerImageItem*>& GetImageElements() const { return _images; }
    const std::vector<LayerSymbolItem*>& GetSymbols() const { return _generateSymbols; }
    void AddSymbol(LayerSymbolItem* item) { _generateSymbols.push_back(item); }
    void SetGenerateSymbols(std::vector<LayerSymbolItem*> symbols) { _generateSymbols = std::move(symbols); }
    void SetBorders(std::vector<engine::Ref<engine::GameObject>> borders) { _borders = std::move(borders); }
    const std::vector<engine::Ref<engine::GameObject>>& borders() const { return _borders; }
    bool initialized() const { return _initialized; }
    // The layer the areas are drawn through (built by Init), or null.
    engine::AreaLayer* areaLayer() const { return _areaLayer.Get(); }

    // Applies a saved mask: every area whose index is a key is complete and hidden; unknown keys are
    // ignored.
    void ApplyProgress(std::shared_ptr<SavedImageModel> record);

    // --- The record (AssetImageRecord.cpp) ---

    // The loaded or written record, or null; never creates one.
    const std::shared_ptr<SavedImageModel>& record() const { return _imageProgress; }
    // The record to write: a new empty one when there is none or while a restart is pending.
    SavedImageModel& imageProgress();
    // This picture's progress-index entry to write: taken, added or (while restarting) replaced.
    IndexEntry& globalProgress();
    // Fields kept in both the record and the index entry.
    void SetTimestamp(int64_t ticks);
    void SetCompleted(bool completed);
    void SetHardMode(bool hardMode);
    void SetNotCompletedItemsCount(int count);
    // 0 without a record.
    int CountTry() const;
    float ColoringTime() const;

    // --- Intro, continue, restart, next colour, hint (AssetImageProgress.cpp) ---

    void OnInitializeAssetImage(const PlayViewerTweenSignal& signal);
    void ContinueMenuShowResult(const ContinueColoringImageSignal& signal) {
        ContinueMenuShowResult(signal.Continue);
    }
    void ContinueMenuShowResult(bool isContinue);
    LayerSymbolItem* GetNextSymbol(LayerSymbolItem* symbol);
    void GetNextSymbol(const GetNextSymbolSignal& signal);
    void ActivateNextSymbol(LayerSymbolItem* symbol);
    void OnFindLayerImageBySymbol(const FindLayerImageBySymbolSignal& signal);
    // `mask`: area indexes; indexes the picture does not have are ignored. Linear in areas + mask.
    void UseImageResultMask(const std::vector<int>& mask,
                            const std::function<void(LayerImageItem*)>& callback);
    void SetImageResultMask(const std::vector<int>& mask);
    void CancelImageResultMask(const std::vector<int>& mask);
    // One UseSymbolSignal per distinct colour of the restored areas, in order of first appearance.
    void UsageSymbolsFromMask(const std::vector<int>& mask);

    // --- Fills and progress (AssetImageProgress.cpp) ---

    void OnActionLayerImage(const ActionLayerImageSignal& signal);
    engine::Task OnActionLayerImageCoroutine(LayerImageItem* image, engine::Vector3 clickPoint);
    void OnUseSymbol(const UseSymbolSignal& signal);
    bool CheckGlobalProgress();

    // --- Saving and thumbnails (AssetImageSaving.cpp) ---

    void RealtimeSaveData(float timeout);
    void StopRealtimeSaveData();
    engine::Task RealtimeSaveDataCoroutine(float timeout);
    bool savePending() const { return _updateImageCoroutine.IsRunning(); }
    void SaveAssetImageData(const SaveDataSignal& signal) {
        SaveAssetImageData(signal.Callback, signal.Finish);
    }
    void SaveAssetImageData(std::function<void()> callback, bool finish);
    void SaveScreenshotImage(bool finish, std::function<void()> callback);

    // --- Completion (AssetImageCompletion.cpp) ---

    engine::Task ShowFinishPage();
    engine::Task Delay();
    void CompleteImage();

    // --- Replay (AssetImageReplay.cpp) ---

    void ColoringReplayPlay(const ColoringReplayPlaySignal& signal);
    void ColoringReplayStop();
    void ColoringReplayStopCoroutines();
    void ResetImagesAfterColoringReplay();
    engine::Task ColoringReplayPlayCoroutine(std::shared_ptr<const SavedImageModel> record);
    bool replayActive() const { return _replayActive; }

    // State, for the screen and tests.
    bool isSymbolUsed() const { return _isSymbolUsed; }
    bool restartImage() const { return _restartImage; }
    bool isComplete() const { return _isComplete; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SubscribeSignals();
    void FinishInitialization();
    // On the injected task runner, else on the picture itself.
    engine::TaskHandle Run(engine::Task task);
    void WriteRecordOnLeave();
    bool TutorialRunning() const;
    ISymbolsPanel* SymbolPanel() const;
    IUnlimBoostersMenu* UnlimBoosters() const;
    // Writes a thumbnail; `own`: the texture is destroyed once written.
    void SaveCapture(const std::string& name, std::shared_ptr<engine::Texture2D> texture, bool own,
                     std::function<void()> whenWritten);
    // The areas of a colour, from its own list (only those of this picture).
    int CountAreas(const LayerSymbolItem& symbol, int* filled) const;

    std::vector<LayerImageItem*> _images;
    std::vector<LayerSymbolItem*> _generateSymbols;
    std::vector<engine::Ref<engine::GameObject>> _borders;
    engine::Ref<engine::AreaLayer> _areaLayer;
    std::shared_ptr<SavedImageModel> _imageProgress;
    // The index entry was fetched (looked up by key each time: the store may replace its models).
    bool _globalFetched = false;
    // Stands in for the index without an injected store (tools).
    IndexEntry _detachedEntry;
    bool _initialized = false;
    bool _setUpDone = false;
    bool _recordArrived = false;
    ProgressLoader _progressLoader;

    // Injected.
    const GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    FileManager* _fileManager = nullptr;
    ScreenCaptureManager* _screenCaptureManager = nullptr;
    engine::Ref<ScreenshotCamera> _screenshotCamera;
    ISymbolsPanel* _symbolPanel = nullptr;
    engine::Ref<engine::Object> _symbolPanelObject;
    bool _symbolPanelIsObject = false;
    IUnlimBoostersMenu* _unlimBoosters = nullptr;
    engine::Ref<engine::Object> _unlimBoostersObject;
    bool _unlimBoostersIsObject = false;
    TutorialManager* _tutorialManager = nullptr;
    bool _constructed = false;
    std::vector<engine::SignalSubscription> _subscriptions;

    // Progress.
    bool _isSymbolUsed = false;
    bool _restartImage = false;
    bool _isComplete = false;
    float _timeSession = 0.0f;
    bool _endGame = false;
    bool _replayActive = false;
    engine::TaskHandle _updateImageCoroutine;
    std::vector<engine::TaskHandle> _hideImageItemCoroutines;
    std::vector<engine::TaskHandle> _ownTasks;
};
