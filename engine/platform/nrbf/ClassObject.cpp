/*
 * Gives named access to an object's values by turning the name into an index through the shared
 * metadata.
 */
#include "engine/platform/nrbf/ClassObject.h"

namespace engine::nrbf {

// The size is read through _meta, which is initialised first, because the parameter has already
// been moved from.
ClassObject::ClassObject(std::shared_ptr<const ClassMeta> meta)
    : _meta(std::move(meta)), _values(_meta->memberNames.size()) {}

const Value* ClassObject::Member(std::string_view name) const {
    const int index = _meta->IndexOf(name);
    return index < 0 ? nullptr : &_values[static_cast<size_t>(index)];
}

bool ClassObject::SetMember(std::string_view name, Value value) {
    const int index = _meta->IndexOf(name);
    if (index < 0) {
        return false;
    }
    _values[static_cast<size_t>(index)] = std::move(value);
    return true;
}

} // namespace engine::nrbf
