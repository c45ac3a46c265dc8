/*
 * Loads one offer picture at a time through the file manager and passes the texture to a callback.
 * Load first drops the previous picture, then asks for the file; the answer is either a texture or
 * bytes that still have to be decoded. The callbacks hold the shared state weakly and compare
 * generations, so a late answer never reaches a newer load. A texture that was accepted counts as
 * held until Release gives it back.
 */
#include "ui_toolkit/offers/OfferPreview.h"

#include "core/config/GameConfig.h"
#include "engine/render/Texture2D.h"

// Shared with the file manager's callbacks, which may arrive after the window let go of the preview:
// `generation` tells them whether their load is still the current one.
struct OfferPreview::State {
    FileManager* files = nullptr;
    // Expires with the file manager; the raw pointer above may be used only while this is alive.
    std::weak_ptr<const void> filesAlive;
    std::string key;
    std::uint64_t generation = 0;
    bool loading = false;
    bool held = false;
    // Decode request that can still be withdrawn; 0 means there is none.
    FileManager::RequestId request = 0;
    Show show;

    bool FilesAlive() const { return files != nullptr && !filesAlive.expired(); }
};

OfferPreview::~OfferPreview() {
    Release();
}

bool OfferPreview::holds() const {
    return _state && _state->held;
}

bool OfferPreview::loading() const {
    return _state && _state->loading;
}

void OfferPreview::Release() {
    if (!_state) {
        return;
    }
    State& state = *_state;
    // Raised before anything else, so a callback arriving from here on, even during the calls
    // below, finds itself outdated.
    ++state.generation;
    state.show = nullptr;
    if (state.FilesAlive()) {
        if (state.request != 0) {
            // Withdrawn before the decode answered: its count is never taken.
            state.files->StopLoadingTexture(state.key, state.request);
        }
        if (state.held) {
            state.files->UnloadImageTexture(state.key);
        }
    }
    // Cleared so that a second Release, such as the destructor's, neither withdraws nor unloads
    // again.
    state.request = 0;
    state.loading = false;
    state.held = false;
}

void OfferPreview::Load(FileManager* files, const GameConfig* gameConfig, const std::string& imageId,
                        const std::string& fileName, bool ignoreDefault, Show show) {
    // Has to run before the state is refilled, because it needs the old key, request and file
    // manager.
    Release();
    if (!_state) {
        _state = std::make_shared<State>();
    }
    // Without a file manager or a name, the preview just stays empty and `show` is not called.
    if (files == nullptr || fileName.empty()) {
        return;
    }
    State& state = *_state;
    state.files = files;
    state.filesAlive = files->LifeToken();
    state.key = fileName;
    state.show = std::move(show);
    state.loading = true;
    const std::uint64_t generation = state.generation;
    const std::weak_ptr<State> weak = _state;
    // A texture for a load that is no longer current gives its count straight back.
    auto onTexture = [weak, generation, files, alive = state.filesAlive,
                      fileName](std::shared_ptr<engine::Texture2D> texture) {
        const std::shared_ptr<State> current = weak.lock();
        // Example: the first load runs with generation 0 and a second Load raises it to 1. The
        // first texture then arrives with 0, does not match and is unloaded under its own file
        // name, not under the key now in the state.
        if (!current || current->generation != generation) {
            if (texture && !alive.expired()) {
                files->UnloadImageTexture(fileName);
            }
            return;
        }
        current->loading = false;
        current->request = 0;
        // A failed load ends here: nothing is held and `show` is not called.
        if (!texture) {
            return;
        }
        // Set before `show` runs, so a Release from inside it gives the texture back.
        current->held = true;
        // Called through a copy, because a Release during the call clears the stored function.
        if (Show show = current->show) {
            show(std::move(texture));
        }
    };
    auto onBytes = [weak, generation, gameConfig, onTexture](FileManager::Bytes bytes, bool userScreenshot) {
        const std::shared_ptr<State> current = weak.lock();
        if (!current || current->generation != generation || !current->FilesAlive()) {
            return;
        }
        // Format and size used without a configuration; an unknown format name falls back to RGB24
        // too.
        engine::TextureFormat format = engine::TextureFormat::RGB24;
        std::array<int, 2> size{0, 0};
        if (gameConfig != nullptr) {
            format = FileManager::TextureFormatByName(gameConfig->GetScreenshotsImageFormat(userScreenshot))
                         .value_or(engine::TextureFormat::RGB24);
            if (userScreenshot) {
                size = GameConfig::UserScreenshotsResolution();
            } else if (gameConfig->ScreenshotsResolution.size() >= 2) {
                size = {gameConfig->ScreenshotsResolution[0], gameConfig->ScreenshotsResolution[1]};
            }
        }
        // The decode may answer inside this call, and its callback may even start another load.
        // The request is therefore stored only if this load is still current and still waiting.
        const FileManager::RequestId request =
            current->files->LoadTextureFromBytes(current->key, std::move(bytes), format, size, onTexture);
        // 0 when it was answered at once; otherwise the request to withdraw on release.
        if (current->generation == generation && current->loading) {
            current->request = request;
        }
    };
    files->LoadScreenshotFile(imageId, fileName, ignoreDefault, onBytes, onTexture);
}
