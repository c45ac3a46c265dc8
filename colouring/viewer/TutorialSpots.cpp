/*
 * Turns a tutorial action into a point on the screen, or nullopt when there is nothing to point
 * at. ScreenSpot chooses the lookup: a palette item by index, the centre of a booster button, the
 * widest open area of one colour, or the middle of the screen for the zoom steps. Nothing is
 * cached; the lookups read the current scene and the active viewer, so an answer holds only for
 * the moment of the call.
 */
#include "colouring/viewer/TutorialSpots.h"

#include "colouring/boosters/UIMagicCountItem.h"
#include "colouring/palette/UISymbolsPanel.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/viewer/ViewerManager.h"
#include "colouring/viewer/ViewerScene.h"
#include "colouring/viewer/ViewerScreenSpots.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

using Action = GameEnums::TutorialAction;
using engine::Vector2;

namespace {

// Taps go to the picture above the palette strip (the top bar stays hidden in the tutorial, and the
// overlay's text takes no touches).
constexpr float BottomShare = 0.13f;

std::optional<Vector2> PaletteItem(std::size_t index) {
    UISymbolsPanel* panel = CurrentViewerScene().symbolsPanel.Get();
    if (!panel) {
        return std::nullopt;
    }
    const std::vector<PaletteScreenSpot> items = PaletteScreenSpots(*panel);
    if (index >= items.size()) {
        return std::nullopt;
    }
    return items[index].screen;
}

// The cast gives null for a transform that is not a RectTransform, which counts as no spot. So
// does a button that is inactive itself or under an inactive parent, since the finger would point
// at nothing visible.
std::optional<Vector2> Booster(UIMagicCountItem* booster) {
    auto* rect = booster ? dynamic_cast<engine::RectTransform*>(booster->GetTransform()) : nullptr;
    if (!rect || !booster->GetGameObject()->activeInHierarchy()) {
        return std::nullopt;
    }
    return rect->worldRect().center();
}

// Of two unfinished areas on screen with radius 12 and 30, the second wins; on equal radii the
// first found stays, because the comparison is strict. An empty key, PaletteKey's answer for a
// missing position, ends in nullopt before any area is measured.
std::optional<Vector2> OpenAreaOf(const std::string& key) {
    ViewerManager* viewer = ActiveViewerManager();
    AssetImage* image = viewer ? viewer->assetImage() : nullptr;
    engine::Camera* camera = CurrentViewerScene().pictureCamera.Get();
    if (!image || !camera || key.empty()) {
        return std::nullopt;
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const AreaScreenSpot* best = nullptr;
    // `best` points into this vector, so the vector has to outlive the loop; the return copies the
    // point out.
    const std::vector<AreaScreenSpot> spots = AreaScreenSpots(*image, *camera);
    for (const AreaScreenSpot& spot : spots) {
        // On a screen 1000 high, y must lie above 130 and below 1000, which keeps the finger off
        // the palette strip.
        const bool onScreen = spot.screen.x >= 0.0f && spot.screen.x < width &&
                              spot.screen.y > height * BottomShare && spot.screen.y < height;
        if (spot.key == key && !spot.complete && onScreen && (!best || spot.radius > best->radius)) {
            best = &spot;
        }
    }
    return best ? std::optional<Vector2>(best->screen) : std::nullopt;
}

std::string PaletteKey(std::size_t position) {
    ViewerManager* viewer = ActiveViewerManager();
    AssetImage* image = viewer ? viewer->assetImage() : nullptr;
    if (!image || position >= image->GetSymbols().size()) {
        return {};
    }
    return image->GetSymbols()[position]->Key;
}

} // namespace

std::optional<Vector2> TutorialSpots::ScreenSpot(Action action) {
    switch (action) {
    case Action::SymbolSelect:
        return PaletteItem(0);
    case Action::Symbol2Select:
        return PaletteItem(1);
    case Action::MagicWardSelect:
        return Booster(CurrentViewerScene().wandItem.Get());
    case Action::UseHint:
        return Booster(CurrentViewerScene().hintItem.Get());
    case Action::SymbolAction: {
        // The colour the player has selected comes first; with none selected, the first palette
        // colour stands in.
        ViewerManager* viewer = ActiveViewerManager();
        LayerSymbolItem* current = viewer ? viewer->currentSymbol() : nullptr;
        return OpenAreaOf(current ? current->Key : PaletteKey(0));
    }
    case Action::MagicWardAction:
        return OpenAreaOf(PaletteKey(2));
    case Action::AllInAction:
        return OpenAreaOf(PaletteKey(3));
    case Action::ZoomIn:
    case Action::ZoomOut:
        return Vector2{static_cast<float>(engine::Screen::width()) * 0.5f,
                       static_cast<float>(engine::Screen::height()) * 0.5f};
    default:
        return std::nullopt;
    }
}
