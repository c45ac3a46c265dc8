#pragma once

#include "engine/platform/archive/ArchiveData.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a field reader may check references against while an archive is read: the counts of the whole
// manifest, known before any component's fields are read. Holds the first error.
class ArchiveReadContext {
public:
    int objectCount = 0;
    // Kinds of every object's components, object by object: object o's are those from firstComponent[o]
    // up to firstComponent[o + 1] (one list for all, not one per object).
    std::vector<std::string> componentKinds;
    std::vector<std::size_t> firstComponent;

    std::span<const std::string> KindsOf(std::size_t object) const {
        return std::span<const std::string>(componentKinds)
            .subspan(firstComponent[object], firstComponent[object + 1] - firstComponent[object]);
    }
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
