/*
 * Gives each object an instance id and a control block shared with its weak handles, then ends it
 * either through Lifecycle's queue or at once through the virtual DestroyNow.
 */
#include "engine/scene/Object.h"

#include "engine/scene/DrawnChanges.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {

// Counts up before returning, so the first id is 1.
int NextInstanceId() {
    static int next = 0;
    return ++next;
}

} // namespace

Object::Object() : _control(std::make_shared<detail::ObjectControl>()), _instanceId(NextInstanceId()) {
    _control->object = this;
}

Object::Object(std::string name) : Object() {
    _name = std::move(name);
}

Object::~Object() {
    // Handles may outlive the object, so they are cleared even when DestroyNow never ran.
    Invalidate();
}

void Object::Destroy(Object* object) {
    if (!object || !object->IsAlive() || object->_destroyQueued) {
        return;
    }
    object->_destroyQueued = true;
    detail::Lifecycle::QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (object && object->IsAlive()) {
        object->DestroyNow();
    }
}

void Object::DestroyNow() {
    // A destroyed mesh, material, texture or renderer draws nothing from now on.
    DrawnChanges::Note();
    ReleaseResources();
    Invalidate();
}

} // namespace engine
