#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class RectTransform;
class Texture2D;
} // namespace engine

// The result menu's modes and the signals around it that the toolkit's widgets hear. The result menu
// names the mode `UISharingMenu::Status`; it is declared here, below the menu, so that the toolkit can
// carry the signal without knowing the menu.
enum class SharingMenuStatus : std::uint8_t {
    AlreadyStarted = 1,
    FinishColoring = 2,
    CompleteImage = 3,
    ShareImage = 4,
    PremiumImage = 5,
};

// Opens the result menu.
struct ShowSharingMenuSignal {
    SharingMenuStatus Status = SharingMenuStatus::AlreadyStarted;
};

// Opens the result menu over a gallery tile: its preview texture (null when it is no plain texture)
// and the tile's preview object, from which the menu's preview grows.
struct ShowSharingMenuWithImageSignal {
    SharingMenuStatus Status = SharingMenuStatus::AlreadyStarted;
    std::shared_ptr<engine::Texture2D> Texture;
    engine::RectTransform* Pivot = nullptr;
};

// The result menu is opening: its preview takes the camera.
struct OnSharingZoominSignal {};
// The result menu is closing: its preview zooms out.
struct OnSharingZoomoutSignal {};
