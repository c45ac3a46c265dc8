/*
 * Builds a Value from object pointers and reads them back out of its variant. The constructors
 * pass through one helper that turns a null pointer into the empty state, so a stored object
 * pointer is non-null and the accessors can use nullptr to mean "another kind".
 */
#include "engine/platform/nrbf/Value.h"

namespace engine::nrbf {
namespace {

template <class T>
std::variant<std::monostate, Primitive, StringObject*, ClassObject*, ArrayObject*> PointerOrNull(T* pointer) {
    if (pointer == nullptr) {
        return std::monostate{};
    }
    return pointer;
}

} // namespace

Value::Value(StringObject* string) : _data(PointerOrNull(string)) {}
Value::Value(ClassObject* object) : _data(PointerOrNull(object)) {}
Value::Value(ArrayObject* array) : _data(PointerOrNull(array)) {}

StringObject* Value::AsString() const {
    StringObject* const* pointer = std::get_if<StringObject*>(&_data);
    return pointer != nullptr ? *pointer : nullptr;
}

ClassObject* Value::AsClass() const {
    ClassObject* const* pointer = std::get_if<ClassObject*>(&_data);
    return pointer != nullptr ? *pointer : nullptr;
}

ArrayObject* Value::AsArray() const {
    ArrayObject* const* pointer = std::get_if<ArrayObject*>(&_data);
    return pointer != nullptr ? *pointer : nullptr;
}

// Tries each kind in turn; null and primitives fall through to AsArray, which yields nullptr for
// them.
const void* Value::Identity() const {
    if (StringObject* string = AsString()) {
        return string;
    }
    if (ClassObject* object = AsClass()) {
        return object;
    }
    return AsArray();
}

} // namespace engine::nrbf
