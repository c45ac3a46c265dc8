/*
 * Serves coverage fields from one process-wide list under one mutex. A request first searches the
 * list; on a miss it drops stale entries, makes room if the list is full, then builds and stores
 * the field. Frame numbers guard both removals: a request neither drops nor evicts an entry
 * already used in its own frame.
 */
#include "engine/render/MeshCoverageCache.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Entry {
    // Weak, so an entry does not keep its mesh alive; once the mesh is gone the pointer no longer
    // locks and the entry counts as stale.
    std::weak_ptr<Mesh> mesh;
    int meshId;
    uint64_t version;
    int level;
    // Null for a mesh that has no field (so it is not examined again).
    std::shared_ptr<const MeshCoverageField> field;
    uint64_t usedInFrame;
};

struct Cache {
    std::mutex mutex;
    std::vector<Entry> entries;
    uint64_t prunedInFrame = ~0ULL;
};

Cache& Shared() {
    static Cache cache;
    return cache;
}

bool Stale(const Entry& entry) {
    const std::shared_ptr<Mesh> mesh = entry.mesh.lock();
    return !mesh || !mesh->IsAlive() || mesh->version() != entry.version;
}

} // namespace

std::shared_ptr<const MeshCoverageField> MeshCoverageCache::For(const std::shared_ptr<Mesh>& mesh,
                                                                uint64_t frame, int level) {
    if (!mesh || !mesh->IsAlive()) {
        return nullptr;
    }
    Cache& cache = Shared();
    std::lock_guard lock(cache.mutex);
    auto& entries = cache.entries;
    const int id = mesh->GetInstanceID();
    const uint64_t version = mesh->version();
    for (Entry& entry : entries) {
        if (entry.meshId == id && entry.version == version && entry.level == level) {
            entry.usedInFrame = frame;
            return entry.field;
        }
    }
    // Once a frame, release the fields of meshes destroyed or changed since they were made (unless a
    // field was queued in this frame).
    if (cache.prunedInFrame != frame) {
        // Reached only on a miss, so a frame of hits alone scans nothing and stale entries wait
        // for a later miss.
        cache.prunedInFrame = frame;
        std::erase_if(entries, [&](const Entry& e) { return e.usedInFrame != frame && Stale(e); });
    }
    if (entries.size() >= Capacity) {
        auto oldest = std::min_element(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.usedInFrame < b.usedInFrame;
        });
        // If even the least recently used entry was used in this frame, so were all the others,
        // and none may go.
        if (oldest->usedInFrame == frame) {
            return nullptr;
        }
        entries.erase(oldest);
    }
    // Built with the mutex held: a second thread wanting the same field waits, then finds it
    // instead of building it again. A null result is stored too and takes up a slot.
    entries.push_back({mesh, id, version, level, MeshCoverageField::Of(*mesh, level), frame});
    return entries.back().field;
}

size_t MeshCoverageCache::Size() {
    Cache& cache = Shared();
    std::lock_guard lock(cache.mutex);
    return cache.entries.size();
}

size_t MeshCoverageCache::HeldBytes() {
    Cache& cache = Shared();
    std::lock_guard lock(cache.mutex);
    size_t bytes = 0;
    for (const Entry& entry : cache.entries) {
        bytes += sizeof(Entry) + (entry.field ? sizeof(MeshCoverageField) + entry.field->HeldBytes() : 0);
    }
    return bytes;
}

void MeshCoverageCache::Clear() {
    Cache& cache = Shared();
    std::lock_guard lock(cache.mutex);
    cache.entries.clear();
    cache.prunedInFrame = ~0ULL;
}

} // namespace engine
