/*
 * Builds the colouring screen's menus and, in a separate step, hands them to the container.
 * Building fills the caller's refs, while binding takes plain pointers and skips null ones, so a
 * tutorial overlay that was not built is simply not bound.
 */
#include "colouring/viewer/ViewerMenuBinding.h"

#include "colouring/tutorial/ITutorialMenu.h"
#include "colouring/tutorial/TutorialManager.h"
#include "colouring/tutorial/TutorialMenuBuilder.h"
#include "colouring/tutorial/UITutorialMenu.h"
#include "colouring/viewer/UIHardModeInfo.h"
#include "colouring/viewer/UISaveBeforeBackButton.h"
#include "colouring/viewer/UIViewerMenu.h"
#include "colouring/viewer/ViewerMenuBuilder.h"
#include "core/config/GameConfigLoader.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"

void BuildViewerMenus(engine::RectTransform* canvas, engine::Ref<UIViewerMenu>& viewerMenu,
                      engine::Ref<UITutorialMenu>& tutorialMenu) {
    viewerMenu = BuildViewerMenu(canvas);
    // With the tutorial off, tutorialMenu is left as the caller passed it.
    if (TutorialManager::Activate()) {
        tutorialMenu = BuildTutorialMenu(canvas, GameConfigLoader::Shared()->TutorialActionsA);
    }
}

void BindViewerMenus(engine::Container& container, UIViewerMenu* viewerMenu, UIHardModeInfo* hardModeInfo,
                     UITutorialMenu* tutorialMenu) {
    if (viewerMenu) {
        container.Bind<UIViewerMenu>().FromInstance(viewerMenu).As<IViewerLeave>();
        // BuildViewerMenu puts this component on the menu's own object. It is queued for injection
        // only; no binding is made for it here.
        if (auto* keyBack = viewerMenu->GetComponent<UISaveBeforeBackButton>()) {
            container.QueueForInject(keyBack);
        }
    }
    if (hardModeInfo) {
        container.Bind<UIHardModeInfo>().FromInstance(hardModeInfo);
    }
    if (tutorialMenu) {
        container.Bind<UITutorialMenu>().FromInstance(tutorialMenu).As<ITutorialMenu>();
    }
}
