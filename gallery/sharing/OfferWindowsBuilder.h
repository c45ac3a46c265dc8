#pragma once

namespace engine {
class RectTransform;
}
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
