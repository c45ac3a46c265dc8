#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureLooks.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"

// The replay of the colouring: every cover comes back, then the covers disappear again in fill order,
// spread over the configured duration; afterwards the picture is put back as the record says.

namespace {

constexpr float ReplayLeadIn = 0.5f;
constexpr float ReplayTail = 1.0f;
constexpr const char* DisappearingBorders = "disappearing_borders";

// An entry the picture can show: an index it has and a point with at least x and y.
bool Replayable(int index, const engine::nrbf::Array<float>& point, std::size_t areas) {
    return index >= 0 && static_cast<std::size_t>(index) < areas && point.size() >= 2;
}

} // namespace

void AssetImage::ColoringReplayPlay(const ColoringReplayPlaySignal& signal) {
    _endGame = signal.EndGame;
    if (_imageProgress) {
        ColoringReplayStopCoroutines();
        for (LayerImageItem* item : _images) {
            item->IsComplete = false;
            item->SetLayer(GameEnums::Layers::Default);
            item->Initialize();
            item->Show(false);
        }
        _replayActive = true;
    }
    // The replay works on a copy: a fill recorded meanwhile does not change the run under way.
    std::shared_ptr<const SavedImageModel> record =
        _imageProgress ? std::make_shared<const SavedImageModel>(*_imageProgress) : nullptr;
    engine::TaskHandle handle = Run(ColoringReplayPlayCoroutine(std::move(record)));
    if (handle.IsRunning()) {
        _hideImageItemCoroutines.push_back(handle);
    }
}

void AssetImage::ColoringReplayStop() {
    ColoringReplayStopCoroutines();
    ResetImagesAfterColoringReplay();
}

void AssetImage::ColoringReplayStopCoroutines() {
    // Copied first: stopping may run code that touches the list.
    std::vector<engine::TaskHandle> tasks = std::move(_hideImageItemCoroutines);
    _hideImageItemCoroutines.clear();
    for (const engine::TaskHandle& task : tasks) {
        task.Stop();
    }
}

engine::Task AssetImage::ColoringReplayPlayCoroutine(std::shared_ptr<const SavedImageModel> record) {
    const engine::Ref<AssetImage> self(this);
    for (const auto& border : _borders) {
        if (engine::GameObject* object = border.Get()) {
            object->SetActive(true);
        }
    }
    const GameConfig& config = _gameConfig != nullptr ? *_gameConfig : PictureLooks::Config();
    const float duration = config.GetPictureColoringAnimationDuration();
    co_await engine::WaitForSeconds{ReplayLeadIn};
    if (!self) {
        co_return;
    }
    if (record) {
        const std::size_t count = record->Mask.Count();
        int position = 0;
        for (const auto& [index, point] : record->Mask) {
            // Skipped entries still count in n: they leave a gap in the timing.
            if (!Replayable(index, point, _images.size())) {
                continue;
            }
            LayerImageItem* item = _images[static_cast<std::size_t>(index)];
            const float delay = duration / static_cast<float>(count) * static_cast<float>(position);
            engine::TaskHandle hide = Run(item->HideImageItemCoroutine({point[0], point[1]}, false, delay));
            if (hide.IsRunning()) {
                _hideImageItemCoroutines.push_back(hide);
            }
            ++position;
        }
    }
    co_await engine::WaitForSeconds{duration + ReplayTail};
    if (!self) {
        co_return;
    }
    ResetImagesAfterColoringReplay();
    if (_signalBus != nullptr) {
        _signalBus->Fire(ColoringReplayFinishSignal{_endGame});
    }
    if (RuntimeGameConfig::ImageColoringAlgorithm == DisappearingBorders) {
        // The art layers are the root's direct children that are not areas; only the last stays on.
        std::vector<engine::Ref<engine::GameObject>> layers;
        engine::Transform* root = GetGameObject()->GetTransform();
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* object = root->GetChild(i)->GetGameObject();
            if (object->GetComponent<LayerImageItem>() == nullptr) {
                layers.emplace_back(object);
            }
        }
        _borders = std::move(layers);
        if (!_borders.empty()) {
            for (const auto& border : _borders) {
                if (engine::GameObject* object = border.Get()) {
                    object->SetActive(false);
                }
            }
            if (engine::GameObject* last = _borders.back().Get()) {
                last->SetActive(true);
            }
        }
    }
}

void AssetImage::ResetImagesAfterColoringReplay() {
    _replayActive = false;
    if (_restartImage) {
        // A restart chosen and nothing filled since: the picture is empty.
        for (LayerImageItem* item : _images) {
            item->Initialize();
            item->IsComplete = false;
            item->Show(true);
        }
        return;
    }
    if (!_imageProgress) {
        return;
    }
    for (const auto& [index, point] : _imageProgress->Mask) {
        if (Replayable(index, point, _images.size())) {
            LayerImageItem* item = _images[static_cast<std::size_t>(index)];
            item->IsComplete = true;
            item->Hide();
        }
    }
}
