#pragma once

namespace engine {

class Container;

// A class that needs services declares one `void Construct(Container&)` that resolves them; the
// container calls it when it injects the object.
template <class T>
concept Injectable = requires(T& object, Container& container) {
    object.Construct(container);
};

} // namespace engine
