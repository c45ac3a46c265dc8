#pragma once

#include "core/files/FileManager.h"

#include <functional>
#include <memory>
#include <string>

class GameConfig;
namespace engine {
class Texture2D;
}

// One offer window's preview texture: loads a picture's preview through the file manager's cache and
// holds at most one count of it. A new load or a release gives back what the previous one took, also
// when its decode is still on the way (the late texture is released as it arrives).
class OfferPreview {
public:
    using Show = std::function<void(std::shared_ptr<engine::Texture2D>)>;

    OfferPreview() = default;
    ~OfferPreview();
    OfferPreview(const OfferPreview&) = delete;
    OfferPreview& operator=(const OfferPreview&) = delete;

    // The preview `fileName` of picture `imageId` (the file name is the cache key): the player's own
    // thumbnail when the picture is in progress, else the default preview, which `ignoreDefault` refuses.
    // `show` runs once with the texture unless released before.
    void Load(FileManager* files, const GameConfig* gameConfig, const std::string& imageId,
              const std::string& fileName, bool ignoreDefault, Show show);
    void Release();

    // A texture count is held (the decode arrived and was not released).
    bool holds() const;
    // A load is on the way.
    bool loading() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};
