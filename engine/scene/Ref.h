#pragma once

#include "engine/scene/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace engine {

// A weak handle to an engine object: Get() gives the object while it lives and nullptr once it was
// destroyed. Comparison is by the object it points at, so two handles to destroyed objects compare
// equal (both read as null), like a handle compared with nullptr.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _control(object ? object->Object::_control : nullptr) {}
    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Ref(const Ref<U>& other)
        : _control(other._control) {}

    T* Get() const {
        Object* object = _control ? _control->object : nullptr;
        return object ? static_cast<T*>(object) : nullptr;
    }
    explicit operator bool() const { return _control && _control->object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { _control.reset(); }
    // The object as its Object base, or null.
    const Object* RawObject() const { return _control ? _control->object : nullptr; }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.RawObject() == b.RawObject();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) {
        return a.RawObject() == (b && b->IsAlive() ? static_cast<const Object*>(b) : nullptr);
    }

private:
    template <class U>
    friend class Ref;

    std::shared_ptr<detail::ObjectControl> _control;
};

} // namespace engine
