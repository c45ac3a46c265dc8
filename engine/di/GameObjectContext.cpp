/*
 * Picks the parent of a context carried by an object, namely its scene's context if that exists
 * and has not ended, otherwise the project context, and places created objects under its own
 * transform.
 */
#include "engine/di/GameObjectContext.h"

#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/GameObject.h"

namespace engine {

Context* GameObjectContext::ParentContext() {
    GameObject* object = GetGameObject();
    if (SceneContext* sceneContext = object ? SceneContext::Find(object->scene()) : nullptr) {
        if (Context* context = sceneContext->context(); context && !context->ended()) {
            return context;
        }
    }
    return &ProjectContext::Get();
}

void GameObjectContext::PlaceObjects(Container& container) {
    container.SetDefaultParent(GetTransform());
}

} // namespace engine
