#pragma once

#include <memory>

namespace engine {
class RectTransform;
class Texture2D;
} // namespace engine
class UIRateDialog;
class UISharingMenu;

// The result menu's scene content, built in code over `canvas` (a 1080-unit-wide interface): the title
// band, the watermark over the preview, the export row (save, share, the replay video), the buttons
// below it, the restart confirmation, the "saved" and "copied" notes and the close button. Hidden on
// its closed page until opened. `watermark` is the configuration's watermark texture (may be null).
// Queue the returned menu for injection before it wakes.
UISharingMenu* BuildSharingMenu(engine::RectTransform* canvas,
                                std::shared_ptr<const engine::Texture2D> watermark);

// The rate-the-app dialog: a card with five stars, the title, the message and the three answers.
UIRateDialog* BuildRateDialog(engine::RectTransform* canvas);

// What the result screens add to a scene.
struct SharingScreen {
    UISharingMenu* menu = nullptr;
    UIRateDialog* rateDialog = nullptr;
};

// The result menu and the rate dialog over `canvas`, with the configuration's watermark texture (its
// artwork drawn in code when no asset of that name is registered). Queue both for injection.
SharingScreen BuildSharingScreen(engine::RectTransform* canvas);
