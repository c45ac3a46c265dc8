/*
 * Keeps two copies of the picture's state in step: the full record and its short entry in the
 * index, with each setter writing the same value to both. Accessors create what is absent, so even
 * reading through them can replace data during a restart. They never lower _restartImage; the
 * caller must do so after the first write.
 */
#include "colouring/picture/AssetImage.h"
#include "core/store/RuntimeGameConfig.h"

// Access to the picture's progress record and its progress-index entry. While a restart is pending
// the first write replaces both with fresh ones.

AssetImage::SavedImageModel& AssetImage::imageProgress() {
    if (!_imageProgress || _restartImage) {
        _imageProgress = std::make_shared<SavedImageModel>();
    }
    return *_imageProgress;
}

AssetImage::IndexEntry& AssetImage::globalProgress() {
    if (_runtimeGameConfig == nullptr) {
        if (!_globalFetched || _restartImage) {
            _detachedEntry = IndexEntry{};
            _globalFetched = true;
        }
        return _detachedEntry;
    }
    auto& images = _runtimeGameConfig->ProgressImagesGlobal().Images;
    if (!_globalFetched || _restartImage || !images.ContainsKey(fileName)) {
        // An entry the index already knows is kept; an unknown name or a pending restart gets a
        // blank one.
        if (!_runtimeGameConfig->CheckInProgress(fileName) || _restartImage) {
            images[fileName] = IndexEntry{};
        }
        _globalFetched = true;
    }
    return images[fileName];
}

void AssetImage::SetTimestamp(int64_t ticks) {
    imageProgress().Timestamp = ticks;
    globalProgress().Timestamp = ticks;
}

void AssetImage::SetCompleted(bool completed) {
    imageProgress().Completed = completed;
    globalProgress().Completed = completed;
}

void AssetImage::SetHardMode(bool hardMode) {
    imageProgress().HardMode = hardMode;
    globalProgress().HardMode = hardMode;
}

void AssetImage::SetNotCompletedItemsCount(int count) {
    imageProgress().NotCompletedItemsCount = count;
    globalProgress().NotCompletedItemsCount = count;
}

// Reads the pointer directly, so asking neither creates a record nor discards the old one during a
// restart.
int AssetImage::CountTry() const {
    return _imageProgress ? _imageProgress->CountTry : 0;
}

float AssetImage::ColoringTime() const {
    return _imageProgress ? _imageProgress->Time : 0.0f;
}
