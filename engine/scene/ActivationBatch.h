#pragma once

namespace engine::detail {

// While one is alive, activating objects only records them; when the outermost batch ends, Awake and
// OnEnable run over each recorded tree depth first. Instantiate and scene builds use it so a factory
// can build a whole tree before any of its components wakes.
class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

} // namespace engine::detail
