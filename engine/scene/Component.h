#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/TaskRunner.h"

#include <vector>

namespace engine {

class GameObject;
class Transform;

namespace detail {
class Lifecycle;
}

// Behaviour attached to a GameObject (GameObject::AddComponent). The engine calls the hooks:
//   Awake        once, when the object is first active in the hierarchy (also while disabled)
//   OnEnable     each time it becomes enabled and active in the hierarchy
//   Start        once, at the beginning of the next Update phase, before its first Update
//   Update, LateUpdate   once a frame while enabled and active, after Start
//   OnDisable    when it stops being enabled and active (also on the way to destruction)
//   OnDestroy    once, when destroyed, if Awake ran
//   OnApplicationQuit    at quit, on objects active in the hierarchy
// An exception that leaves a hook is logged; the engine carries on.
class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;

    bool enabled() const { return _enabled; }
    // Runs OnEnable/OnDisable at once when the object is active in the hierarchy. Tasks keep running:
    // only deactivating or destroying the object stops them.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a task on this component's own runner: its first step runs now. The task is stopped when
    // the object is deactivated or the component destroyed. On an object that is not active in the
    // hierarchy nothing runs, an error is logged and the handle reads as not running.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle& handle);
    void StopAllTasks();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // After this object's parent changed, and after the set or order of its children changed.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class detail::Lifecycle;

    void DestroyNow() override;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    // OnEnable ran and OnDisable has not yet.
    bool _enableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroying = false;
    TaskRunner _tasks;
};

} // namespace engine

// Component::GetComponent needs the complete GameObject; including it here keeps Component.h usable
// on its own (GameObject.h includes this header first, so the cycle resolves either way).
#include "engine/scene/GameObject.h"
