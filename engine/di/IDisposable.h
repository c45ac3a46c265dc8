#pragma once

namespace engine {

// Called when its context ends, before any LateDispose of that context.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace engine
