#pragma once

namespace engine {

// Registers the archive component kinds of the renderer's own components (MeshFilter, MeshRenderer,
// SpriteRenderer) beside the engine's base kinds. Idempotent.
void RegisterRenderArchiveKinds();

} // namespace engine
