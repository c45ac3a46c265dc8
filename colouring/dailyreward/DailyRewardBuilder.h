#pragma once

namespace engine {
class RectTransform;
}
class UIDailyReward;

// The daily-reward window, built in code over `canvas` (stretched, hidden on its closed page until
// opened): a card with the title, one row per booster kind (its picture and "+n"), the text that turns
// to the second page and the claim button. Queue the returned window for injection before it wakes,
// and bind the screen's dimming overlay (UIBlackoutImage) where it is injected.
UIDailyReward* BuildDailyReward(engine::RectTransform* canvas);
