/*
 * Sizes an array's flat element storage from its dimension lengths, counting the elements without
 * overflow.
 */
#include "engine/platform/nrbf/ArrayObject.h"

#include <limits>

namespace engine::nrbf {

ArrayObject::ArrayObject(BinaryArrayType arrayType, std::vector<int32_t> lengths,
                         std::vector<int32_t> lowerBounds, MemberType elementType)
    : _arrayType(arrayType), _lengths(std::move(lengths)), _lowerBounds(std::move(lowerBounds)),
      _elementType(std::move(elementType)) {
    if (_lowerBounds.size() != _lengths.size()) {
        _lowerBounds.assign(_lengths.size(), 0);
    }
    const int64_t count = ElementCount(_lengths, std::numeric_limits<int32_t>::max());
    // Lengths 2 and 3 give 6 elements; a shape the count rejects gives none.
    _elements.resize(count < 0 ? 0 : static_cast<size_t>(count));
}

int64_t ArrayObject::ElementCount(const std::vector<int32_t>& lengths, int64_t limit) {
    int64_t count = 1;
    for (const int32_t length : lengths) {
        if (length < 0) {
            return -1;
        }
        // Dividing avoids overflow in the product: with limit 100 and count 30, length 4 is
        // refused because 30 > 25. A zero length must skip the division.
        if (length != 0 && count > limit / length) {
            return -1;
        }
        count *= length;
    }
    return count > limit ? -1 : count;
}

} // namespace engine::nrbf
