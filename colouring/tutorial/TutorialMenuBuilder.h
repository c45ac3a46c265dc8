#pragma once

#include "core/enums/GameEnums.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
}
class UITutorialMenu;

// What the overlay shows at each step of an action list: the text key of each page (the first page
// before the first action completes, then one per change of the expected action, then an empty last
// page), and for each step count the action the finger points at.
struct TutorialScript {
    std::vector<std::string> pageTexts;
    std::vector<GameEnums::TutorialAction> stepActions;
};
TutorialScript MakeTutorialScript(const std::vector<GameEnums::TutorialAction>& actions);

// The tutorial overlay over `canvas` (stretched, taking no touches but its back button): the text panel
// at the top with one page per step, the back button at the top left, and the finger, whose animation
// has one state per step count ("Step" integer parameter). Queue the menu for injection before it wakes.
UITutorialMenu* BuildTutorialMenu(engine::RectTransform* canvas,
                                  const std::vector<GameEnums::TutorialAction>& actions);
