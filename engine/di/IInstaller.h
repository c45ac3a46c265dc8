#pragma once

namespace engine {

class Container;

// A unit of wiring: adds bindings and signal declarations to a context's container.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace engine
