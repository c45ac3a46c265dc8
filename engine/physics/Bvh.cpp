/*
 * Builds a binary tree over numbered boxes and walks it to find the items a swept sphere may
 * touch. BuildNode reorders _items in place so that each leaf owns one contiguous run of it, and
 * nodes name their children by index. QuerySegment tests node boxes only, not the boxes of single
 * items, so callers get candidates and must do the exact test themselves.
 */
#include "engine/physics/Bvh.h"

#include <algorithm>

namespace engine {

void Bvh::Clear() {
    _nodes.clear();
    _items.clear();
}

void Bvh::Build(const std::vector<Aabb>& boxes) {
    Clear();
    // Indexed by original box number, like `boxes`, so the slots of empty boxes stay unused.
    std::vector<Vector3> centres(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].IsEmpty()) {
            _items.push_back(static_cast<int>(i));
            centres[i] = boxes[i].Center();
        }
    }
    if (_items.empty()) {
        return;
    }
    _nodes.reserve(_items.size() * 2);
    _nodes.emplace_back();
    BuildNode(boxes, centres, 0, 0, static_cast<int>(_items.size()));
}

void Bvh::BuildNode(const std::vector<Aabb>& boxes, const std::vector<Vector3>& centres, int nodeIndex,
                    int begin, int end) {
    Aabb box;
    // The split axis comes from the spread of the centres, since a few large boxes could make the
    // full box long where the centres barely differ.
    Aabb centreBox;
    for (int i = begin; i < end; ++i) {
        const auto item = static_cast<std::size_t>(_items[static_cast<std::size_t>(i)]);
        box.Encapsulate(boxes[item]);
        centreBox.Encapsulate(centres[item]);
    }
    // Held as an index because the emplace_back calls below may move the nodes.
    auto node = static_cast<std::size_t>(nodeIndex);
    _nodes[node].box = box;
    if (end - begin <= LeafSize) {
        _nodes[node].first = begin;
        _nodes[node].count = end - begin;
        return;
    }
    const Vector3 extent = centreBox.max - centreBox.min;
    int axis = 0;
    if (extent.y > extent.x) {
        axis = 1;
    }
    if (extent.z > extent[axis]) {
        axis = 2;
    }
    // Splitting by count keeps both halves non-empty even when all centres coincide, so the
    // recursion ends: 5 items become 2 and 3.
    const int middle = begin + (end - begin) / 2;
    // Ties broken by item number keep the tree the same whatever order nth_element leaves.
    std::nth_element(_items.begin() + begin, _items.begin() + middle, _items.begin() + end,
                     [&](int a, int b) {
                         const float ca = centres[static_cast<std::size_t>(a)][axis];
                         const float cb = centres[static_cast<std::size_t>(b)][axis];
                         return ca < cb || (ca == cb && a < b);
                     });
    const int left = static_cast<int>(_nodes.size());
    // Both children are appended before either is filled; otherwise the left subtree would take
    // the slot at left + 1.
    _nodes.emplace_back();
    _nodes.emplace_back();
    _nodes[node].first = left;
    _nodes[node].count = 0;
    BuildNode(boxes, centres, left, begin, middle);
    BuildNode(boxes, centres, left + 1, middle, end);
}

void Bvh::QuerySegment(Vector3 origin, Vector3 direction, float maxDistance, float radius,
                       const std::function<void(int item)>& visit) const {
    if (_nodes.empty()) {
        return;
    }
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = _nodes[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        if (!node.box.SegmentHits(origin, direction, maxDistance, radius)) {
            continue;
        }
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                visit(_items[static_cast<std::size_t>(i)]);
            }
        } else {
            // The right child goes on first so that the left one is popped and visited first.
            stack.push_back(node.first + 1);
            stack.push_back(node.first);
        }
    }
}

} // namespace engine
