/*
 * Opens a Lifecycle batch when constructed and closes it on any scope exit, exceptions included.
 */
#include "engine/scene/ActivationBatch.h"

#include "engine/scene/Lifecycle.h"

namespace engine::detail {

ActivationBatch::ActivationBatch() {
    Lifecycle::BeginBatch();
}

ActivationBatch::~ActivationBatch() {
    Lifecycle::EndBatch();
}

} // namespace engine::detail
