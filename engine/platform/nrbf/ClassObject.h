#pragma once

#include "engine/platform/nrbf/ClassMeta.h"
#include "engine/platform/nrbf/Value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// An object of a class: its metadata and one value per member, in the metadata's member order.
class ClassObject {
public:
    // Every member starts null; the member count never changes afterwards.
    explicit ClassObject(std::shared_ptr<const ClassMeta> meta);

    const ClassMeta& meta() const { return *_meta; }
    const std::shared_ptr<const ClassMeta>& sharedMeta() const { return _meta; }
    const std::string& name() const { return _meta->name; }

    size_t memberCount() const { return _values.size(); }
    std::span<const Value> values() const { return _values; }
    Value& ValueAt(size_t index) { return _values[index]; }
    const Value& ValueAt(size_t index) const { return _values[index]; }
    // nullptr when the class has no such member.
    const Value* Member(std::string_view name) const;
    // False when the class has no such member.
    bool SetMember(std::string_view name, Value value);

    // A value type (a struct such as a key-value pair or an enumeration value) is written inline where
    // it is used, under a negative id, and never referenced; other objects are written once and
    // referenced.
    bool valueType() const { return _valueType; }
    void SetValueType(bool valueType) { _valueType = valueType; }
    // The id the stream gave it; 0 for objects built in memory.
    int32_t objectId() const { return _objectId; }
    void SetObjectId(int32_t id) { _objectId = id; }

private:
    std::shared_ptr<const ClassMeta> _meta;
    std::vector<Value> _values;
    bool _valueType = false;
    int32_t _objectId = 0;
};

} // namespace engine::nrbf
