#include "colouring/tutorial/TutorialManager.h"

#include "core/store/RuntimeGameConfig.h"

bool TutorialManager::Activate() {
    return RuntimeGameConfig::TutorialActive();
}

bool TutorialManager::CheckAction(GameEnums::TutorialAction action) {
    _askedActions.push_back(action);
    return true;
}
