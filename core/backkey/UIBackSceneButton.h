#pragma once

#include "core/backkey/UIPressBackToAction.h"

class SceneLoader;

// Goes back to the previous scene on back.
class UIBackSceneButton : public UIPressBackToAction {
public:
    void Construct(engine::Container& container);
    void SetSceneLoader(SceneLoader* loader) { _sceneLoader = loader; }

protected:
    void OnClick() override;

private:
    SceneLoader* _sceneLoader = nullptr;
};
