#pragma once

#include "engine/platform/nrbf/Document.h"
#include "engine/platform/nrbf/Result.h"

#include <cstdint>
#include <span>

namespace engine::nrbf {

struct ReaderOptions {
    // Nesting of records written inline inside other records (value types, inline objects).
    int maxDepth = 64;
    // Member values and array elements the whole stream may declare. Null runs let a few bytes declare
    // many elements, so this caps memory where the remaining byte count cannot.
    int64_t maxValues = int64_t{1} << 21;
    int maxRank = 32;
};

// Reads one serialization stream (header, records, message end) into an object graph. Every count and
// length is checked against the bytes that remain before anything is allocated; malformed, truncated
// or over-limit input gives an error, never a crash. Bytes after the message end are ignored.
class Reader {
public:
    static Result<Document> Read(std::span<const uint8_t> bytes, const ReaderOptions& options = {});
};

} // namespace engine::nrbf
