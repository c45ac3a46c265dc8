#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Container;
class RectTransform;
} // namespace engine
class UIHiddenImageBanner;
class UIPremiumImageBanner;
class UIShareApp;

// The gallery's picture and share windows, built in code over `canvas` (a 1080-unit-wide interface,
// stretched) and hidden on their closed page until opened. Queue the returned window for injection
// before it wakes; the premium window is bound under IPremiumImageOffer.

// The premium-picture offer: a card with the picture's preview, the hard-mode badge, the offer's text,
// the reward button (page 0 "unlock for free", page 1 the notice that no video is available) and the
// close button.
UIPremiumImageBanner* BuildPremiumImageBanner(engine::RectTransform* canvas);

// The unlocked-picture announcement: the preview, one of two captions (a hidden or a premium picture),
// the hard-mode badge, the colour button and the close button.
UIHiddenImageBanner* BuildHiddenImageBanner(engine::RectTransform* canvas);

// The share-the-app window: the title, the game's name, the share button and the close button.
UIShareApp* BuildShareApp(engine::RectTransform* canvas);

// A gallery scene's windows: the premium offer (for its tiles) and, on the main menu, the unlocked-picture
// announcement and the share-the-app window.
struct GalleryOfferWindows {
    engine::Ref<UIPremiumImageBanner> premium;
    engine::Ref<UIHiddenImageBanner> hidden;
    engine::Ref<UIShareApp> shareApp;
};

// Builds them over `canvas` (on top of what it holds); `mainMenu` adds the two main-menu windows.
GalleryOfferWindows BuildGalleryOfferWindows(engine::RectTransform* canvas, bool mainMenu);
// Binds the windows that are alive (the premium one under IPremiumImageOffer) and the services they
// use (IOfferWindowServices). The scene also adds BannersInstaller for their signal.
void BindGalleryOfferWindows(engine::Container& container, const GalleryOfferWindows& windows);
