#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class MeshCollider;

// One collider touched by a cast: the nearest contact along the cast.
struct RaycastHit {
    Ref<MeshCollider> collider;
    // Along the cast from its origin; 0 when the sphere overlapped the collider at the start.
    float distance = 0.0f;
    // The touched point on the collider's surface, and the surface normal facing the cast.
    Vector3 point;
    Vector3 normal;
    int triangleIndex = -1;
};

} // namespace engine
