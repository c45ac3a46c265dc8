#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Container;
class RectTransform;
} // namespace engine
class UIHardModeInfo;
class UITutorialMenu;
class UIViewerMenu;

// The colouring screen's top bar and, while the tutorial runs, the tutorial overlay over `canvas`
// (under the dimming overlay and the windows).
void BuildViewerMenus(engine::RectTransform* canvas, engine::Ref<UIViewerMenu>& viewerMenu,
                      engine::Ref<UITutorialMenu>& tutorialMenu);

// Binds what the builders made under the names the screen's services ask for (any may be null).
void BindViewerMenus(engine::Container& container, UIViewerMenu* viewerMenu, UIHardModeInfo* hardModeInfo,
                     UITutorialMenu* tutorialMenu);
