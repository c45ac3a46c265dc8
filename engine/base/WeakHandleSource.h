#pragma once

#include <memory>

namespace engine {

// Weak handles to a plain object (engine objects have Ref) for callbacks that may run after it is
// gone: a handle reads expired once the object was destroyed or Revoke() was called (it left its
// context and must not act any more). The source owns nothing.
template <class T>
class WeakHandleSource {
public:
    explicit WeakHandleSource(T* object) : _anchor(object, [](T*) {}) {}
    WeakHandleSource(const WeakHandleSource&) = delete;
    WeakHandleSource& operator=(const WeakHandleSource&) = delete;

    std::weak_ptr<T> Handle() const { return _anchor; }
    void Revoke() { _anchor.reset(); }

private:
    std::shared_ptr<T> _anchor;
};

} // namespace engine
