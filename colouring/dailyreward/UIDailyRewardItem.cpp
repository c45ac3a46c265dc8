/*
 * Writes the granted amount into the row's label, when one is set.
 */
#include "colouring/dailyreward/UIDailyRewardItem.h"

#include <string>

void UIDailyRewardItem::SetCount(std::uint32_t count) {
    if (engine::Text* text = _countText.Get()) {
        text->SetText("+" + std::to_string(count));
    }
}
