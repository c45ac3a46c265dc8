#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventInterfaces.h"

#include <vector>

namespace engine {

// Sends an event to handler components, the way the event system does.
class ExecuteEvents {
public:
    // Calls `call` on every active and enabled T of `target`; false when it has none.
    template <class T, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target || !target->activeInHierarchy()) {
            return false;
        }
        std::vector<Ref<Component>> handlers;
        for (Component* component : target->GetComponents<Component>()) {
            if (component->isActiveAndEnabled() && dynamic_cast<T*>(component)) {
                handlers.emplace_back(component);
            }
        }
        for (auto& handler : handlers) {
            // A handler may destroy or disable the ones after it.
            if (Component* live = handler.Get(); live && live->isActiveAndEnabled()) {
                call(*dynamic_cast<T*>(live));
            }
        }
        return !handlers.empty();
    }
    // The first of `start` and its ancestors that can handle T, or null.
    template <class T>
    static GameObject* GetEventHandler(GameObject* start) {
        for (Transform* t = start ? start->GetTransform() : nullptr; t; t = t->parent()) {
            if (CanHandle<T>(t->GetGameObject())) {
                return t->GetGameObject();
            }
        }
        return nullptr;
    }
    // Executes on GetEventHandler<T>(start); returns the object that handled it, or null.
    template <class T, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
        GameObject* handler = GetEventHandler<T>(start);
        if (handler) {
            Execute<T>(handler, call);
        }
        return handler;
    }
    template <class T>
    static bool CanHandle(GameObject* target) {
        if (!target || !target->activeInHierarchy()) {
            return false;
        }
        for (Component* component : target->GetComponents<Component>()) {
            if (component->isActiveAndEnabled() && dynamic_cast<T*>(component)) {
                return true;
            }
        }
        return false;
    }
};

} // namespace engine
