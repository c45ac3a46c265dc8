#pragma once

namespace engine {
class RectTransform;
}
class UIAllInDialog;
class UIBoosterCooldownPopup;
class UIBusterAddMenu;
class UIUnlimBoostersMenu;

// The booster windows of the colouring screen, built in code over `canvas` (stretched, hidden on their
// closed page until opened). Queue the returned window for injection before it wakes.

// The add-booster window: a card with the kind's picture, title and description, the reward button
// (page 0 "watch a video", page 1 the notice that none is available) and the close button.
UIBusterAddMenu* BuildBusterAddMenu(engine::RectTransform* canvas);

// The cooldown toast: a dark pill with one line of text, standing above the palette strip of `parent`
// (the screen's bottom area); it fades in and out through its canvas group.
UIBoosterCooldownPopup* BuildBoosterCooldownPopup(engine::RectTransform* parent);

// The all-in dialog: a card with the magic hat, the question whether to fill the whole picture and
// the yes and no buttons; hidden through its canvas group while closed.
UIAllInDialog* BuildAllInDialog(engine::RectTransform* canvas);

// The unlimited-booster window: the granted kinds' pictures, the countdown of the period and the
// close button.
UIUnlimBoostersMenu* BuildUnlimBoostersMenu(engine::RectTransform* canvas);
