/*
 * Turns taps into recorded fills and works out what follows from them. A tap runs two tasks side
 * by side: one hides the area, the other writes the tap point into the record's mask under the
 * area's index and asks for a delayed save. Palette use takes another path, where OnUseSymbol
 * recounts the colour's areas and either moves on to the next open colour or starts the finish
 * page. Continue and restart walk the stored mask through one shared helper. The flags
 * _restartImage, _isComplete and _isSymbolUsed link these paths, so the order in which they change
 * matters.
 */
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/ISymbolsPanel.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureLooks.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/DateTime.h"
#include "engine/di/SignalBus.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"

#include <algorithm>
#include <unordered_set>

// The colouring itself: the intro, continue and restart, which colour comes next, the hint search,
// fills recorded into the progress record, and the progress of each colour and of the picture.

namespace {

std::vector<int> MaskKeys(const AssetImage::SavedImageModel& record) {
    std::vector<int> keys;
    keys.reserve(record.Mask.Count());
    for (const auto& entry : record.Mask) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace

void AssetImage::OnInitializeAssetImage(const PlayViewerTweenSignal& signal) {
    if (signal.Full) {
        return;
    }
    // Colouring time is counted from here, so the time spent before the intro ended is not added
    // to the first fill.
    _timeSession = engine::Time::timeSinceLevelLoad();
    if (!TutorialRunning() && _imageProgress && _imageProgress->Mask.Count() > 0) {
        const GameEnums::ImageColoringMode mode = RuntimeGameConfig::ImageColoringMode;
        if (mode == GameEnums::ImageColoringMode::Continue || mode == GameEnums::ImageColoringMode::Restart) {
            ContinueMenuShowResult(mode == GameEnums::ImageColoringMode::Continue);
            // The menu's choice is used up once; left in place, the next intro would apply it
            // again instead of offering the sharing menu.
            RuntimeGameConfig::ImageColoringMode = GameEnums::ImageColoringMode::Coloring;
            return;
        }
        const bool complete = CheckGlobalProgress();
        if (_signalBus != nullptr) {
            _signalBus->Fire(ShowSharingMenuSignal{complete ? SharingMenuStatus::CompleteImage
                                                            : SharingMenuStatus::AlreadyStarted});
        }
        return;
    }
    ActivateNextSymbol(nullptr);
}

void AssetImage::ContinueMenuShowResult(bool isContinue) {
    for (const auto& border : _borders) {
        if (engine::GameObject* object = border.Get()) {
            object->SetActive(true);
        }
    }
    if (_imageProgress) {
        // A snapshot of the keys, so the steps below do not iterate the live mask while signal
        // handlers run.
        const std::vector<int> keys = MaskKeys(*_imageProgress);
        if (isContinue) {
            ActivateNextSymbol(nullptr);
            UsageSymbolsFromMask(keys);
        } else {
            // The areas are reopened, and after a fill the palette is set up again, before the
            // first open colour is picked from it.
            CancelImageResultMask(keys);
            ActivateNextSymbol(nullptr);
        }
    } else {
        ActivateNextSymbol(nullptr);
    }
    // The stored colouring time is kept: the next fill adds only the time since the intro.
    _restartImage = !isContinue;
    // While this is true CheckGlobalProgress answers true without counting, so the resumed picture
    // could never report its real share.
    _isComplete = false;
}

// With null this only looks up the first open colour. With a colour it also marks that colour
// complete, so it is not a pure query; a colour that is already complete or not in this palette
// gives null.
LayerSymbolItem* AssetImage::GetNextSymbol(LayerSymbolItem* symbol) {
    std::vector<LayerSymbolItem*> open;
    for (LayerSymbolItem* entry : _generateSymbols) {
        if (!entry->IsComplete) {
            open.push_back(entry);
        }
    }
    if (symbol == nullptr) {
        return open.empty() ? nullptr : open.front();
    }
    const auto found = std::find(open.begin(), open.end(), symbol);
    if (found == open.end()) {
        return nullptr;
    }
    symbol->IsComplete = true;
    // Taken before the mark: the only open colour answers itself.
    const std::size_t position = static_cast<std::size_t>(found - open.begin());
    // The search wraps around in palette order: with A, B and C open, finishing C gives (2 + 1) %
    // 3 = 0, so A comes next.
    return open[(position + 1) % open.size()];
}

void AssetImage::GetNextSymbol(const GetNextSymbolSignal& signal) {
    if (signal.Callback) {
        signal.Callback(GetNextSymbol(nullptr));
    }
}

void AssetImage::ActivateNextSymbol(LayerSymbolItem* symbol) {
    const std::string variant = GameConfig::GetTutorialVariant();
    // Outside the tutorial the next colour is announced on each call. During it, only a call
    // without a colour in variants 1 and 2 does so; a finished colour is then just marked, and no
    // other is selected.
    if (!TutorialRunning() || (symbol == nullptr && (variant == "1" || variant == "2"))) {
        LayerSymbolItem* next = GetNextSymbol(symbol);
        if (next != nullptr && _signalBus != nullptr) {
            _signalBus->Fire(SetSymbolSignal{next, [](std::function<void()> action) {
                                                 if (action) {
                                                     action();
                                                 }
                                             }});
        }
        return;
    }
    if (symbol != nullptr) {
        symbol->IsComplete = true;
    }
}

void AssetImage::OnFindLayerImageBySymbol(const FindLayerImageBySymbolSignal& signal) {
    LayerSymbolItem* symbol = signal.SymbolItem;
    // A colour that is not in this picture's palette is ignored, so the search cannot start for
    // another picture's colour.
    if (symbol == nullptr ||
        std::find(_generateSymbols.begin(), _generateSymbols.end(), symbol) == _generateSymbols.end()) {
        return;
    }
    for (LayerImageItem* item : _images) {
        // The first open area in picture order wins; when the colour has none left, no signal is
        // sent.
        if (!item->IsComplete && item->Key() == symbol->Key) {
            if (_signalBus != nullptr) {
                _signalBus->Fire(StartSearchLayerImageBySymbolSignal{symbol, item});
            }
            return;
        }
    }
}

// Visits the areas in picture order, not in mask order, and each at most once. With six areas, the
// mask 4, 1, 4, 9 calls back for 1 and then 4: the repeat collapses and 9 is out of range.
void AssetImage::UseImageResultMask(const std::vector<int>& mask,
                                    const std::function<void(LayerImageItem*)>& callback) {
    std::vector<bool> marked(_images.size(), false);
    for (int index : mask) {
        if (index >= 0 && static_cast<std::size_t>(index) < _images.size()) {
            marked[static_cast<std::size_t>(index)] = true;
        }
    }
    for (std::size_t i = 0; i < _images.size(); ++i) {
        if (marked[i]) {
            callback(_images[i]);
        }
    }
}

void AssetImage::SetImageResultMask(const std::vector<int>& mask) {
    UseImageResultMask(mask, [](LayerImageItem* item) {
        item->IsComplete = true;
        item->Hide();
    });
}

void AssetImage::UsageSymbolsFromMask(const std::vector<int>& mask) {
    // One recount per colour brings the palette to the same state as one per area, without the
    // quadratic cost on large pictures.
    std::vector<LayerSymbolItem*> symbols;
    std::unordered_set<const LayerSymbolItem*> seen;
    // The insert result lets a colour through only at its first marked area; the signals wait
    // until the walk is over.
    UseImageResultMask(mask, [&](LayerImageItem* item) {
        LayerSymbolItem* symbol = item->Symbol();
        if (symbol != nullptr && seen.insert(symbol).second) {
            symbols.push_back(symbol);
        }
    });
    if (_signalBus == nullptr) {
        return;
    }
    for (LayerSymbolItem* symbol : symbols) {
        _signalBus->Fire(UseSymbolSignal{symbol});
    }
}

// Reopens the areas on screen only. The stored record stays as it is until the first fill after
// the restart replaces it.
void AssetImage::CancelImageResultMask(const std::vector<int>& mask) {
    const bool used = _isSymbolUsed;
    UseImageResultMask(mask, [used](LayerImageItem* item) {
        item->IsComplete = false;
        item->Show(true);
        if (used) {
            item->Initialize();
        }
    });
    // Without a fill recorded since the flag was last cleared, the looks and the palette are not
    // rebuilt.
    if (!used) {
        return;
    }
    _isSymbolUsed = false;
    for (LayerSymbolItem* symbol : _generateSymbols) {
        symbol->Initialize();
    }
    if (ISymbolsPanel* panel = SymbolPanel()) {
        panel->SetSymbols(_generateSymbols);
    }
}

void AssetImage::OnActionLayerImage(const ActionLayerImageSignal& signal) {
    LayerImageItem* item = signal.ImageItem;
    if (item == nullptr) {
        return;
    }
    // Finished handles are dropped at each tap, otherwise the list would grow with every fill.
    std::erase_if(_hideImageItemCoroutines, [](const engine::TaskHandle& h) { return !h.IsRunning(); });
    const engine::Vector3 click = signal.ClickPosition;
    engine::TaskHandle fill = Run(item->HideImageItemCoroutine({click.x, click.y}, true, signal.Delay));
    if (fill.IsRunning()) {
        _hideImageItemCoroutines.push_back(fill);
    }
    // This task is kept out of the list, so stopping the replay's tasks does not cancel the
    // recording of a fill.
    Run(OnActionLayerImageCoroutine(item, click));
}

engine::Task AssetImage::OnActionLayerImageCoroutine(LayerImageItem* image, engine::Vector3 clickPoint) {
    // Both objects can be destroyed during the wait, so they are checked through references before
    // any member is touched.
    const engine::Ref<AssetImage> self(this);
    const engine::Ref<LayerImageItem> area(image);
    co_await engine::EndOfFrame{};
    if (!self || !area) {
        co_return;
    }
    // The key is the area's position in this picture; an area of another picture records nothing.
    const int key = image->Index;
    if (key < 0 || static_cast<std::size_t>(key) >= _images.size() ||
        _images[static_cast<std::size_t>(key)] != image) {
        co_return;
    }
    // A second tap on a recorded area keeps its first point and adds no time or try. While
    // restarting, the old mask does not count, since it is about to be replaced.
    if (!_restartImage && _imageProgress && _imageProgress->Mask.ContainsKey(key)) {
        co_return;
    }
    // While restarting this first write makes the fresh record and index entry.
    SetTimestamp(engine::DateTime::UtcNow().Ticks());
    // Must be cleared after SetTimestamp and before the next access: with the flag still up,
    // imageProgress would build another blank record and lose the timestamp just written.
    _restartImage = false;
    SavedImageModel& record = imageProgress();
    record.Mask[key] = engine::nrbf::Array<float>{clickPoint.x, clickPoint.y, clickPoint.z};
    const float now = engine::Time::timeSinceLevelLoad();
    // Adds the seconds since the intro or the previous fill: an intro at 100 and fills at 112 and
    // 130 add 12 and 18, together 30.
    record.Time += now - _timeSession;
    SetHardMode(_runtimeGameConfig != nullptr ? _runtimeGameConfig->HardMode() : PictureLooks::HardMode());
    int recorded = 0;
    for (const auto& entry : record.Mask) {
        // Keys that match no area are left out, so they cannot push the remaining count too low:
        // 50 areas with 12 valid keys leave 38.
        if (entry.first >= 0 && static_cast<std::size_t>(entry.first) < _images.size()) {
            ++recorded;
        }
    }
    SetNotCompletedItemsCount(static_cast<int>(_images.size()) - recorded);
    _timeSession = now;
    // From now on leaving the screen writes the record, saves take thumbnails and a restart
    // rebuilds the looks.
    _isSymbolUsed = true;
    record.CountTry += 1;
    RealtimeSaveData(SaveDelay);
}

int AssetImage::CountAreas(const LayerSymbolItem& symbol, int* filled) const {
    int count = 0;
    int done = 0;
    for (const LayerImageItem* item : symbol.GetImageItems()) {
        ++count;
        if (item->IsComplete) {
            ++done;
        }
    }
    if (filled != nullptr) {
        *filled = done;
    }
    return count;
}

void AssetImage::OnUseSymbol(const UseSymbolSignal& signal) {
    LayerSymbolItem* symbol = signal.SymbolItem;
    if (symbol == nullptr) {
        return;
    }
    int filled = 0;
    const int count = CountAreas(*symbol, &filled);
    if (count == 0) {
        // A booster tool: no areas of its own.
        return;
    }
    const float share = static_cast<float>(filled) / static_cast<float>(count);
    // Asked even when the colour is unfinished, because the call also sends the progress of the
    // whole picture.
    const bool done = CheckGlobalProgress();
    // Three of four areas give 0.75 and stop here; equal counts divide to exactly 1. The flag
    // keeps the finish page from being started twice.
    if (share >= 1.0f && !_isComplete) {
        if (done) {
            _isComplete = true;
            Run(ShowFinishPage());
        } else {
            ActivateNextSymbol(symbol);
        }
    }
    if (_signalBus != nullptr) {
        _signalBus->Fire(ProgressSymbolSignal{symbol, share});
    }
}

// Counts the flags on the areas, not the mask entries. Until _isComplete is set, each call sends
// the progress signal again, and a full picture also sends the completion signal again; afterwards
// it just answers true.
bool AssetImage::CheckGlobalProgress() {
    if (_isComplete) {
        return true;
    }
    std::size_t filled = 0;
    for (const LayerImageItem* item : _images) {
        if (item->IsComplete) {
            ++filled;
        }
    }
    // A picture without areas has nothing to complete.
    const float share =
        _images.empty() ? 0.0f : static_cast<float>(filled) / static_cast<float>(_images.size());
    if (_signalBus != nullptr) {
        _signalBus->Fire(ProgressImageSignal{share});
    }
    if (share >= 1.0f) {
        if (_signalBus != nullptr) {
            _signalBus->Fire<CompleteImageSignal>();
        }
        return true;
    }
    return false;
}
