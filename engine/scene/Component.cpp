/*
 * Keeps a component's own flags and passes the consequences on: hooks run through Lifecycle, tasks
 * through the component's own runner. Enabling, disabling and starting tasks take effect at once
 * only while the owning object is active in the hierarchy. SetEnabled and DestroyNow note a drawn
 * change before they call Lifecycle.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return _gameObject ? _gameObject->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    DrawnChanges::Note();
    // Stored before the hooks run, so a hook that calls SetEnabled with the same value returns
    // early instead of recursing.
    _enabled = enabled;
    // On an inactive or dying object only the flag changes; no hook runs from here.
    if (!_gameObject || _destroying || !_gameObject->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        detail::Lifecycle::EnableComponent(this);
    } else {
        detail::Lifecycle::DisableComponent(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroying && IsAlive() && _gameObject && _gameObject->activeInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
    if (!_gameObject || _destroying || !_gameObject->activeInHierarchy()) {
        Log::Error("Task couldn't be started because the game object '" +
                   (_gameObject ? _gameObject->name() : std::string()) + "' is inactive");
        return {};
    }
    // The first step may destroy this component; nothing here touches it afterwards.
    return _tasks.StartTask(std::move(task));
}

void Component::StopTask(TaskHandle& handle) {
    _tasks.StopTask(handle);
}

void Component::StopAllTasks() {
    _tasks.StopAll();
}

void Component::DestroyNow() {
    // Whatever drew from it (a mesh filter's mesh) draws otherwise now.
    DrawnChanges::Note();
    detail::Lifecycle::DestroyComponent(this);
}

} // namespace engine
