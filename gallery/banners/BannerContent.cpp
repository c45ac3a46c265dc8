/*
 * Restarts the children in two passes, first listing the active ones and then toggling them.
 */
#include "gallery/banners/BannerContent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace VQ::Banners {

void BannerContent::EnableChilds() {
    engine::Transform* transform = GetTransform();
    // The list is complete before the first toggle, so whatever a toggle sets off cannot shift
    // this loop's indices.
    std::vector<engine::GameObject*> active;
    for (int i = 0; i < transform->childCount(); ++i) {
        engine::GameObject* child = transform->GetChild(i)->GetGameObject();
        if (child->activeSelf()) {
            active.push_back(child);
        }
    }
    for (engine::GameObject* child : active) {
        child->SetActive(false);
        child->SetActive(true);
    }
}

} // namespace VQ::Banners
