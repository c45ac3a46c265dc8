/*
 * Does the checks that do not depend on a field's C++ type: it takes a graph value apart into
 * text, a 64-bit integer, a span of list items or a span of dictionary entries, and words the
 * failure when the shape is wrong. The templates in the header call these functions and convert
 * the parts into fields. A failure is recorded with an empty path, and the callers put their own
 * step in front as they return, so the message reads from the root inwards.
 */
#include "engine/platform/nrbf/ModelReader.h"

#include "engine/platform/nrbf/ArrayObject.h"
#include "engine/platform/nrbf/ClassObject.h"
#include "engine/platform/nrbf/StringObject.h"

namespace engine::nrbf {
namespace {

std::string Describe(const Value& value) {
    if (value.IsNull()) {
        return "null";
    }
    if (const Primitive* primitive = value.AsPrimitive()) {
        return "a " + std::string(PrimitiveTypeName(primitive->type()));
    }
    if (value.AsString() != nullptr) {
        return "a string";
    }
    if (const ClassObject* object = value.AsClass()) {
        return "an object of class " + object->name();
    }
    // What is neither null, a primitive, a string nor a class object is reported as an array.
    return "an array";
}

} // namespace

std::string ModelReader::error() const {
    if (_message.empty()) {
        return {};
    }
    return _root + _path + ": " + _message;
}

bool ModelReader::Fail(std::string message) {
    _message = std::move(message);
    // The path restarts at the point of failure; steps left from an earlier failure would
    // otherwise trail behind the new ones.
    _path.clear();
    return false;
}

bool ModelReader::FailType(std::string_view expected, const Value& found) {
    return Fail("expected " + std::string(expected) + ", found " + Describe(found));
}

void ModelReader::AddMember(std::string_view name) {
    // Steps go in at the front because the innermost caller adds its step first: .key, then [3],
    // then .Member give .Member[3].key.
    _path.insert(0, "." + std::string(name));
}

void ModelReader::AddIndex(size_t index) {
    _path.insert(0, "[" + std::to_string(index) + "]");
}

bool ModelReader::Enter() {
    if (++_depth > _maxDepth) {
        // A refused level is not counted, so a caller must call Leave only after Enter returned
        // true.
        --_depth;
        return Fail("nested deeper than " + std::to_string(_maxDepth));
    }
    return true;
}

bool ModelReader::ReadString(const Value& value, std::string& text, bool& isNull) {
    isNull = value.IsNull();
    if (isNull) {
        text.clear();
        return true;
    }
    const StringObject* string = value.AsString();
    if (string == nullptr) {
        return FailType("String", value);
    }
    text = string->value;
    return true;
}

bool ModelReader::ReadInteger(const Value& value, PrimitiveType wanted, int64_t& signedValue,
                              uint64_t& unsignedValue, bool& isSigned) {
    const Primitive* primitive = value.AsPrimitive();
    if (primitive == nullptr || !primitive->IsInteger()) {
        return FailType(PrimitiveTypeName(wanted), value);
    }
    // An integer for which ToInt64 gives nothing is fetched through AsUInt64 instead. Only the
    // output that isSigned selects is written; the other keeps the caller's value.
    if (const std::optional<int64_t> number = primitive->ToInt64()) {
        isSigned = true;
        signedValue = *number;
    } else {
        isSigned = false;
        unsignedValue = primitive->AsUInt64();
    }
    return true;
}

bool ModelReader::ReadEnumRaw(const Value& value, int64_t& signedValue, uint64_t& unsignedValue,
                              bool& isSigned) {
    // The platform writes an enumeration as a record with one member, `value__`; a bare integer is
    // taken too.
    if (const ClassObject* object = value.AsClass()) {
        const Value* raw = object->Member("value__");
        if (raw == nullptr) {
            return FailType("an enumeration", value);
        }
        // Int32 only words the error message here; ReadEnum checks the range against the real
        // underlying type.
        return ReadInteger(*raw, PrimitiveType::Int32, signedValue, unsignedValue, isSigned);
    }
    return ReadInteger(value, PrimitiveType::Int32, signedValue, unsignedValue, isSigned);
}

bool ModelReader::Sequence(const Value& value, std::span<const Value>& items) {
    if (const ArrayObject* array = value.AsArray()) {
        if (array->rank() != 1) {
            return Fail("expected a one-dimension array, found rank " + std::to_string(array->rank()));
        }
        items = array->elements();
        return true;
    }
    const ClassObject* list = value.AsClass();
    const Value* itemsValue = list != nullptr ? list->Member("_items") : nullptr;
    const Value* sizeValue = list != nullptr ? list->Member("_size") : nullptr;
    if (itemsValue == nullptr || sizeValue == nullptr) {
        return FailType("a list", value);
    }
    const Primitive* size = sizeValue->AsPrimitive();
    const std::optional<int64_t> count = size != nullptr ? size->ToInt64() : std::nullopt;
    if (!count || *count < 0) {
        return Fail("list size is not a count");
    }
    // A null item array is accepted only with a count of 0; with a larger count it fails the array
    // test below.
    if (itemsValue->IsNull() && *count == 0) {
        items = {};
        return true;
    }
    const ArrayObject* array = itemsValue->AsArray();
    if (array == nullptr || array->rank() != 1) {
        return Fail("list items are not an array");
    }
    if (static_cast<uint64_t>(*count) > array->size()) {
        return Fail("list size " + std::to_string(*count) + " exceeds its " + std::to_string(array->size()) +
                    " items");
    }
    // The array may be longer than the list: with _size 3 and 4 items, the span covers the first
    // three and the spare slot is not read. The span points into the graph and copies nothing.
    items = array->elements().first(static_cast<size_t>(*count));
    return true;
}

bool ModelReader::Pairs(const Value& value, std::span<const Value>& pairs) {
    const ClassObject* dictionary = value.AsClass();
    if (dictionary == nullptr) {
        return FailType("a dictionary", value);
    }
    const Value* pairsValue = dictionary->Member("KeyValuePairs");
    if (pairsValue == nullptr) {
        // When there is no entries member, HashSize is what tells an empty dictionary from an
        // object of another class.
        if (dictionary->Member("HashSize") == nullptr) {
            return FailType("a dictionary", value);
        }
        pairs = {};
        return true;
    }
    if (pairsValue->IsNull()) {
        pairs = {};
        return true;
    }
    const ArrayObject* array = pairsValue->AsArray();
    if (array == nullptr || array->rank() != 1) {
        return Fail("dictionary entries are not an array");
    }
    pairs = array->elements();
    return true;
}

bool ModelReader::PairParts(const Value& pair, const Value*& key, const Value*& mapped) {
    const ClassObject* object = pair.AsClass();
    key = object != nullptr ? object->Member("key") : nullptr;
    mapped = object != nullptr ? object->Member("value") : nullptr;
    // On success both pointers are set, but the values behind them may still be null; ReadMap
    // tests the key for that.
    if (key == nullptr || mapped == nullptr) {
        return FailType("a key-value pair", pair);
    }
    return true;
}

} // namespace engine::nrbf
