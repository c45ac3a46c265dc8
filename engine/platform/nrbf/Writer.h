#pragma once

#include "engine/platform/nrbf/Document.h"
#include "engine/platform/nrbf/Result.h"

#include <cstdint>
#include <vector>

namespace engine::nrbf {

// Writes an object graph as one serialization stream, laid out as the platform's own serialiser lays it
// out, byte for byte: the root first (id 1), then every referenced object in the order in which it was
// first met; library records just before the first record that needs them; strings inline at their
// first use and referenced after; value types inline under negative ids; the second and later objects
// of a class as ClassWithId; runs of nulls in arrays as ObjectNull, ObjectNullMultiple256 or
// ObjectNullMultiple. Ids come from one counter shared by objects, value types and libraries, and a
// lookup of an object that already has an id still uses up a number, as the platform's does.
class Writer {
public:
    static Result<std::vector<uint8_t>> Write(const Document& document);
};

} // namespace engine::nrbf
