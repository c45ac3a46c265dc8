#pragma once

#include "core/enums/GameEnums.h"

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}
class UIImageItem;

// The gallery lists' signals. Every scene that shows picture lists declares them
// (DeclareGalleryListSignals), since its tiles and lists fire them.

// A tile showed for the first time while no other tile was open: the list may create its next page.
struct OnUIImageEnableSignal {
    std::string ImageId;
};

// A started picture was opened over its list: the other tiles step back, its list centres it.
struct OnUIImageItemSelectSignal {
    UIImageItem* ImageItem = nullptr;
    std::shared_ptr<engine::Texture2D> Texture;
    bool Completed = false;
};

// A picture was chosen, before it opens: the screens remember their scroll position.
struct OnChooseImage {};

// A fuller preview arrived on the tile that is being opened: the result menu takes it.
struct OnUIImageLoadImageSignal {
    std::shared_ptr<engine::Texture2D> Texture;
};

// A list of this mode started moving: its cells hold back decoding.
struct OnUIImageListStartDragSignal {
    GameEnums::ImageListMode ListType{};
};

// It stopped (or its first page was created): held bytes are decoded now.
struct OnUIImageListEndDragSignal {
    GameEnums::ImageListMode ListType{};
};

// The global hard-mode setting is about to change (the settings screen fires it; listeners still read
// the old setting).
struct OnChangeHardModeSignal {
    bool Enable = false;
};

// The hide-completed setting changed (the settings screen fires it); the main menu rebuilds its row of
// the player's work.
struct HideCompletedToggleSignal {
    bool IsEnable = false;
};
