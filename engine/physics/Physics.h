#pragma once

#include "engine/base/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace engine {

// Casts against the enabled mesh colliders of objects active in the hierarchy. Results are
// deterministic: hits are ordered by distance, equal distances by the colliders' creation order.
class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Every collider on a layer of `layerMask` (bit 1 << layer) that a sphere of `radius` moving from
    // `origin` along `direction` touches within maxDistance; one hit per collider, its nearest
    // contact. Radius 0 is a ray. A zero direction, a negative radius or distance gives no hits.
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = Infinity, int layerMask = AllLayers);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              int layerMask = AllLayers) {
        return SphereCastAll(origin, 0.0f, direction, maxDistance, layerMask);
    }
    // The nearest hit of RaycastAll; false when there is none.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers);

private:
    friend class MeshCollider;
    static void Register(MeshCollider* collider);
    static void Unregister(MeshCollider* collider);
    static void MarkDirty();
};

} // namespace engine
