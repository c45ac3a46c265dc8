#pragma once

#include "engine/platform/nrbf/MemberType.h"
#include "engine/platform/nrbf/Value.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::nrbf {

// An array: its shape (kind, rank, lengths, lower bounds), its element type and its elements in
// row-major order. Elements of a primitive element type are primitives, all others are records.
class ArrayObject {
public:
    // Every element starts null; the element count (the product of the lengths) never changes.
    ArrayObject(BinaryArrayType arrayType, std::vector<int32_t> lengths, std::vector<int32_t> lowerBounds,
                MemberType elementType);

    BinaryArrayType arrayType() const { return _arrayType; }
    int rank() const { return static_cast<int>(_lengths.size()); }
    const std::vector<int32_t>& lengths() const { return _lengths; }
    // One per dimension, all 0 unless the array kind has offsets.
    const std::vector<int32_t>& lowerBounds() const { return _lowerBounds; }
    const MemberType& elementType() const { return _elementType; }

    size_t size() const { return _elements.size(); }
    std::span<const Value> elements() const { return _elements; }
    Value& At(size_t index) { return _elements[index]; }
    const Value& At(size_t index) const { return _elements[index]; }

    int32_t objectId() const { return _objectId; }
    void SetObjectId(int32_t id) { _objectId = id; }

    // Product of the lengths, or -1 when a length is negative or the product exceeds `limit`.
    static int64_t ElementCount(const std::vector<int32_t>& lengths, int64_t limit);

private:
    BinaryArrayType _arrayType = BinaryArrayType::Single;
    std::vector<int32_t> _lengths;
    std::vector<int32_t> _lowerBounds;
    MemberType _elementType;
    std::vector<Value> _elements;
    int32_t _objectId = 0;
};

} // namespace engine::nrbf
