#pragma once

#include "engine/platform/archive/ArchiveData.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a field reader may check references against while an archive is read: the counts of the whole
// manifest, known before any component's fields are read. Holds the first error.
class ArchiveReadContext {
public:
    int objectCount = 0;
    // Kinds of each object's components, in order.
    std::vector<std::vector<std::string>> componentKinds;
    int meshCount = 0;
    int textureCount = 0;

    bool Fail(std::string message) {
        if (_error.empty()) {
            _error = std::move(message);
        }
        return false;
    }
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }

private:
    std::string _error;
};

} // namespace engine
