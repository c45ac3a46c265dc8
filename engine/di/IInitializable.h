#pragma once

namespace engine {

// Called once when its context starts, after every binding of the context was created and injected.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace engine
