/*
 * Gives the archive registry a factory that answers the kind name "RectTransform" by creating a
 * GameObject with a RectTransform under the given parent.
 */
#include "engine/ui/archive/UiArchiveKinds.h"

#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterUiArchiveKinds() {
    ArchiveComponentRegistry::RegisterTransformKind("RectTransform", [](std::string name, Transform* parent) {
        return GameObject::Create<RectTransform>(std::move(name), parent);
    });
}

} // namespace engine
