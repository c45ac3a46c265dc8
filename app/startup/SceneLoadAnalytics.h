#pragma once

#include "core/scenes/ISceneLoadAnalytics.h"

// Hands the scene loader's load reports to the analytics hub (event "load_scene"). Stateless: one
// object serves the whole run, so the loader's pointer never outlives it.
class SceneLoadAnalytics final : public ISceneLoadAnalytics {
public:
    static SceneLoadAnalytics& Instance();

    void LogLoadScene(const std::string& sceneName) override;
};
