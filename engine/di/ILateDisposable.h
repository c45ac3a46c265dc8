#pragma once

namespace engine {

// Called when its context ends, after every Dispose of that context.
class ILateDisposable {
public:
    virtual ~ILateDisposable() = default;
    virtual void LateDispose() = 0;
};

} // namespace engine
