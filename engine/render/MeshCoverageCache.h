#pragma once

#include "engine/render/MeshCoverageField.h"

#include <cstdint>
#include <memory>

namespace engine {

// The coverage fields of the few meshes drawn from one (the digits of a picture's number labels), one
// per mesh, version and level: made on first use, kept while the mesh lives unchanged, so a field's texture
// keeps its pixels version and an unchanged frame still compares equal. Thread-safe.
class MeshCoverageCache {
public:
    static constexpr size_t Capacity = 32;

    // The field for `mesh` at its current version and `level`, null when it has none (see
    // MeshCoverageField::Of) or when every slot holds a field drawn in the frame `frame`: those textures
    // are queued and must outlive the frame's flush, so the mesh keeps its triangles instead.
    static std::shared_ptr<const MeshCoverageField> For(const std::shared_ptr<Mesh>& mesh, uint64_t frame,
                                                        int level = 0);
    // How many fields are held (tests), and their bytes.
    static size_t Size();
    static size_t HeldBytes();
    static void Clear();
};

} // namespace engine
