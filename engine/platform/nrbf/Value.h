#pragma once

#include "engine/platform/nrbf/Primitive.h"

#include <cstddef>
#include <variant>

namespace engine::nrbf {

struct StringObject;
class ClassObject;
class ArrayObject;

// A member value or array element: null, an inline primitive, or one object of the graph. Objects are
// owned by their Document; a Value only points at them, so shared and cyclic references cost nothing.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(Primitive primitive) : _data(std::move(primitive)) {}
    Value(StringObject* string);
    Value(ClassObject* object);
    Value(ArrayObject* array);

    bool IsNull() const { return std::holds_alternative<std::monostate>(_data); }
    bool IsObject() const { return AsString() != nullptr || AsClass() != nullptr || AsArray() != nullptr; }
    const Primitive* AsPrimitive() const { return std::get_if<Primitive>(&_data); }
    StringObject* AsString() const;
    ClassObject* AsClass() const;
    ArrayObject* AsArray() const;
    // The object's address (nullptr for null and primitives): its identity in the graph.
    const void* Identity() const;

private:
    std::variant<std::monostate, Primitive, StringObject*, ClassObject*, ArrayObject*> _data;
};

} // namespace engine::nrbf
