/*
 * Makes the back action return to the previous scene, using the shared loader when none was
 * resolved or set.
 */
#include "core/backkey/UIBackSceneButton.h"

#include "core/scenes/SceneLoader.h"
#include "engine/di/Container.h"

void UIBackSceneButton::Construct(engine::Container& container) {
    UIPressBackToAction::Construct(container);
    _sceneLoader = container.Resolve<SceneLoader>();
}

void UIBackSceneButton::OnClick() {
    SceneLoader* loader = _sceneLoader ? _sceneLoader : &SceneLoader::Instance();
    loader->BackToPreviousScene();
}
