#pragma once

namespace engine {
class SceneContext;
}

// The installers every scene after the start scene carries, first in its context: the global
// bindings, remote configuration and the content-table client, analytics, files and sound. Screens
// in lower layers get this function from the composition root instead of naming the installers.
void InstallSceneServices(engine::SceneContext& context);
