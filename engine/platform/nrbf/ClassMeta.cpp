/*
 * Looks members up by a linear, case-sensitive scan; if a name occurs twice, the first index wins.
 */
#include "engine/platform/nrbf/ClassMeta.h"

namespace engine::nrbf {

int ClassMeta::IndexOf(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine::nrbf
