#include "engine/physics/Physics.h"

#include "engine/physics/Bvh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SweptSphere.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Colliders taking part in casts, kept in creation order (instance ids rise with creation) so that the
// collider index and tie-breaking never depend on enable order. Weak handles: a test harness may free
// the scene without running hooks, and a dead entry is simply dropped.
struct World {
    std::vector<Ref<MeshCollider>> colliders;
    Bvh index;
    bool dirty = true;
};

World& TheWorld() {
    static World world;
    return world;
}

// Drops dead entries, refreshes world copies and rebuilds the collider index when anything moved.
void Refresh(World& world) {
    const auto dead = std::remove_if(world.colliders.begin(), world.colliders.end(),
                                     [](const Ref<MeshCollider>& collider) { return !collider; });
    if (dead != world.colliders.end()) {
        world.colliders.erase(dead, world.colliders.end());
        world.dirty = true;
    }
    for (const auto& collider : world.colliders) {
        if (collider->RefreshWorld()) {
            world.dirty = true;
        }
    }
    if (world.dirty) {
        std::vector<Aabb> boxes;
        boxes.reserve(world.colliders.size());
        for (const auto& collider : world.colliders) {
            boxes.push_back(collider->worldBox());
        }
        world.index.Build(boxes);
        world.dirty = false;
    }
}

} // namespace

void Physics::Register(MeshCollider* collider) {
    World& world = TheWorld();
    const int id = collider->GetInstanceID();
    auto at = std::lower_bound(
        world.colliders.begin(), world.colliders.end(), id,
        [](const Ref<MeshCollider>& entry, int value) { return entry && entry->GetInstanceID() < value; });
    if (at != world.colliders.end() && at->Get() == collider) {
        return;
    }
    world.colliders.insert(at, Ref<MeshCollider>(collider));
    world.dirty = true;
}

void Physics::Unregister(MeshCollider* collider) {
    World& world = TheWorld();
    const auto at =
        std::find_if(world.colliders.begin(), world.colliders.end(),
                     [collider](const Ref<MeshCollider>& entry) { return entry.Get() == collider; });
    if (at != world.colliders.end()) {
        world.colliders.erase(at);
        world.dirty = true;
    }
}

void Physics::MarkDirty() {
    TheWorld().dirty = true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    const float length = direction.Magnitude();
    if (!(length > 0.0f) || !(radius >= 0.0f) || !(maxDistance >= 0.0f) || !std::isfinite(length)) {
        return hits;
    }
    direction = direction / length;
    // Keeps the slab tests free of inf * 0.
    maxDistance = std::min(maxDistance, 1e30f);

    World& world = TheWorld();
    Refresh(world);
    std::vector<int> candidates;
    world.index.QuerySegment(origin, direction, maxDistance, radius,
                             [&candidates](int item) { candidates.push_back(item); });
    std::sort(candidates.begin(), candidates.end());

    for (int item : candidates) {
        const MeshCollider* collider = world.colliders[static_cast<std::size_t>(item)].Get();
        const int layer = collider->GetGameObject()->layer();
        if ((static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(layer))) == 0) {
            continue;
        }
        std::optional<SweepContact> best;
        int bestTriangle = -1;
        collider->QueryTriangles(origin, direction, maxDistance, radius, [&](int triangle) {
            Vector3 a;
            Vector3 b;
            Vector3 c;
            collider->WorldTriangle(triangle, a, b, c);
            auto contact = SweepSphereTriangle(origin, direction, radius, maxDistance, a, b, c);
            // Equal distances keep the lowest triangle, whatever order the index visits them in.
            if (contact && (!best || contact->distance < best->distance ||
                            (contact->distance == best->distance && triangle < bestTriangle))) {
                best = contact;
                bestTriangle = triangle;
            }
        });
        if (best) {
            RaycastHit hit;
            hit.collider = Ref<MeshCollider>(const_cast<MeshCollider*>(collider));
            hit.distance = best->distance;
            hit.point = best->point;
            hit.normal = best->normal;
            hit.triangleIndex = bestTriangle;
            hits.push_back(std::move(hit));
        }
    }
    // Candidates are in creation order, so a stable sort breaks distance ties by creation.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(origin, direction, maxDistance, layerMask);
    if (hits.empty()) {
        return false;
    }
    hit = std::move(hits.front());
    return true;
}

} // namespace engine
