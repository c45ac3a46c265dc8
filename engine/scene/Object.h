#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {

class Lifecycle;

// Shared by an object and every weak handle to it; cleared when the object is destroyed.
struct ObjectControl {
    Object* object = nullptr;
};

} // namespace detail

// Base of every engine object: an identity, a name and an end. Scene objects (GameObject, Component)
// are owned by their scene, parent or GameObject; other engine objects (textures, materials, meshes)
// are made with Object::Create and owned through std::shared_ptr. Hold other objects through Ref<T>,
// which reads as null once the object is destroyed.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the run, never 0.
    int GetInstanceID() const { return _instanceId; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // False once destroyed (and for a component or object being torn down after its OnDestroy).
    bool IsAlive() const { return _control->object != nullptr; }

    // Ends the object at the end of the frame; until then it still reads as alive. Null or an object
    // already destroyed is ignored; asking twice is the same as asking once.
    static void Destroy(Object* object);
    // Ends the object now: hooks run (OnDisable, then OnDestroy, children first) and its memory is freed
    // (scene objects) or released by its last owner (shared objects).
    static void DestroyImmediate(Object* object);

    // A non-scene engine object owned by shared pointers. Destroy/DestroyImmediate end its identity
    // (handles read null, ReleaseResources runs) while holders keep valid memory until they let go.
    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        static_assert(std::is_base_of_v<Object, T>, "Object::Create makes engine objects");
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

protected:
    Object();
    explicit Object(std::string name);

    // Shared objects: frees what the object holds (pixels, buffers) when it is destroyed.
    virtual void ReleaseResources() {}

private:
    template <class T>
    friend class Ref;
    friend class detail::Lifecycle;

    // How this kind of object ends at once. Scene objects run their hooks and free themselves.
    virtual void DestroyNow();
    // Handles read null from here on.
    void Invalidate() { _control->object = nullptr; }

    std::shared_ptr<detail::ObjectControl> _control;
    std::string _name;
    int _instanceId = 0;
    bool _destroyQueued = false;
};

} // namespace engine
