#pragma once

#include "engine/physics/Aabb.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A bounding-volume hierarchy over numbered boxes, built by median splits on the longest axis. The
// build is deterministic: the same boxes give the same tree, so queries visit leaves in a fixed order.
class Bvh {
public:
    // Replaces the tree; item i of the queries is boxes[i]. Empty boxes are left out.
    void Build(const std::vector<Aabb>& boxes);
    void Clear();
    bool IsEmpty() const { return _nodes.empty(); }
    // Calls visit(item) for every item whose box the swept sphere may touch.
    void QuerySegment(Vector3 origin, Vector3 direction, float maxDistance, float radius,
                      const std::function<void(int item)>& visit) const;

private:
    struct Node {
        Aabb box;
        // Leaves: first item in _items and count; inner nodes: left child index, count 0 (right is
        // left + 1).
        std::int32_t first = 0;
        std::int32_t count = 0;
    };

    // Fills node `nodeIndex` with items [begin, end), appending its children.
    void BuildNode(const std::vector<Aabb>& boxes, const std::vector<Vector3>& centres, int nodeIndex,
                   int begin, int end);

    static constexpr int LeafSize = 4;
    std::vector<Node> _nodes;
    std::vector<int> _items;
};

} // namespace engine
