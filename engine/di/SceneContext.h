#pragma once

#include "engine/di/ContextComponent.h"

#include <functional>
#include <string>

namespace engine {

class Scene;

// The context of one scene, a child of the project context. Put it in the scene's build function
// (first, so that it wakes before the scene's other objects) and add the scene's installers right
// after AddComponent; it starts when the build is done and ends when the scene is left, before the
// scene's objects are destroyed. The objects its container creates are roots of its scene.
class SceneContext final : public ContextComponent {
public:
    ~SceneContext() override;

    // A "SceneContext" object at the root of the active scene, set up by `setup` and started.
    static SceneContext* Create(const std::function<void(SceneContext&)>& setup);

    // The context of a scene, or null.
    static SceneContext* Find(const Scene* scene);

protected:
    Context* ParentContext() override;
    void PlaceObjects(Container& container) override;
    void OnContextMade() override;
    void OnContextEnded() override;

private:
    const Scene* _scene = nullptr;
};

} // namespace engine
