#pragma once

namespace engine {

// The process runs with the invariant culture: "." as decimal point, no grouping, in the C library and
// in C++ streams alike. Call it on the main thread at start-up, before other threads format numbers.
class Culture {
public:
    static void SetInvariant();
    static bool IsInvariant();
};

} // namespace engine
