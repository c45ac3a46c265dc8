#pragma once

#include <cstdint>
#include <string>

namespace engine::nrbf {

// A string record. It is an object of the graph, so several members may share one string.
struct StringObject {
    std::string value;
    // The id the stream gave it; 0 for strings built in memory.
    int32_t objectId = 0;
};

} // namespace engine::nrbf
