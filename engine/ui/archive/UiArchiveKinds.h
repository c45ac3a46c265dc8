#pragma once

namespace engine {

// Registers the interface's transform kind "RectTransform" with the archive registry, so that an
// archive's objects can be interface objects placed in a canvas. Idempotent.
void RegisterUiArchiveKinds();

} // namespace engine
