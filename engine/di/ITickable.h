#pragma once

namespace engine {

// Called once a frame in the Update phase while its context runs.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

} // namespace engine
