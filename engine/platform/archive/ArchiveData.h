#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A mesh blob of an archive, checked: every index names a vertex, counts match the blob. Views into the
// archive's storage of all its meshes (three arrays, not three per mesh), valid while the archive is.
struct ArchiveMesh {
    std::span<const Vector3> vertices;
    // Empty, or one per vertex.
    std::span<const Vector2> uvs;
    // Three vertex indices per triangle.
    std::span<const int> triangles;
};

// Work a preparer began on a texture blob as soon as the archive's entries were read (its decoding on
// another thread), so it overlaps reading the manifest and building the tree. Each kind of work derives
// its own; the kind that registered the preparer takes the result.
class ArchivePrepared {
public:
    virtual ~ArchivePrepared() = default;
};

// A texture blob: PNG bytes whose header matches the declared size. Decoding is the renderer's.
struct ArchiveTexture {
    std::vector<std::uint8_t> png;
    int width = 0;
    int height = 0;
    // Null when no preparer is registered.
    std::shared_ptr<ArchivePrepared> prepared;
};

// A component of the tree by the index of its object and its position in that object's list.
struct ArchiveComponentRef {
    int object = -1;
    int component = -1;
    bool IsNull() const { return object < 0; }
};

// What a component kind's reader makes of its fields; each kind derives its own.
class ArchiveFieldData {
public:
    virtual ~ArchiveFieldData() = default;
};

} // namespace engine
