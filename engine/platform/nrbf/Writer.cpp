/*
 * Turns a Document's object graph into stream bytes with a queue instead of recursion. Run gives
 * the root its id, writes the header and then takes objects off the queue; writing one object's
 * members or elements assigns ids to the objects they refer to and queues the new classes and
 * arrays. Strings and value types are written in place. The id counter, the library table and the
 * class definitions are shared by all the write methods, so the order of their calls decides the
 * numbers in the output. The first failure is kept in one error string, which stops the loop and
 * discards the bytes.
 */
#include "engine/platform/nrbf/Writer.h"

#include "engine/platform/nrbf/ByteWriter.h"

#include <deque>
#include <new>
#include <string>
#include <unordered_map>

namespace engine::nrbf {
namespace {

// Value types are written by recursion, so this bounds the stack. It also ends a value type that
// contains itself, which no id lookup would catch.
constexpr int MaxInlineDepth = 64;

// State for one stream: ids, libraries and definitions carry over from record to record, so an
// instance serves a single Run.
class StreamWriter {
public:
    Result<std::vector<uint8_t>> Run(const Document& document) {
        const Value& root = document.root();
        if (!root.IsObject()) {
            return Result<std::vector<uint8_t>>::Failure("the root must be an object");
        }
        // Looked up before anything else, so the root draws 1 from the fresh counter; the header
        // needs that id.
        const int32_t rootId = Lookup(root.Identity()).id;
        _out.WriteByte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        _out.WriteInt32(rootId);
        _out.WriteInt32(-1);
        _out.WriteInt32(1);
        _out.WriteInt32(0);
        // Each object enters the queue once: the root here, the others when their lookup is new.
        // Cycles therefore come to an end.
        _queue.push_back(root);
        while (!_queue.empty() && _error.empty()) {
            // Copied, because pop_front destroys the element and writing the object may push more.
            const Value next = _queue.front();
            _queue.pop_front();
            WriteTopLevel(next);
        }
        if (!_error.empty()) {
            return Result<std::vector<uint8_t>>::Failure(_error);
        }
        _out.WriteByte(static_cast<uint8_t>(RecordType::MessageEnd));
        return _out.Take();
    }

private:
    // Keeps the first message, since later ones may only follow from it. Returning false lets
    // callers write "return Fail(...)"; Run looks at _error, not at the result.
    bool Fail(std::string message) {
        if (_error.empty()) {
            _error = std::move(message);
        }
        return false;
    }

    // isNew is true just for the lookup that assigned the id, which tells the caller that the
    // object still has to be written.
    struct IdLookup {
        int32_t id = 0;
        bool isNew = false;
    };

    // The platform's id rule: every lookup of a referenced object draws a number from the counter, also
    // when the object already has an id (the number is then lost), unless it is the object looked up
    // last. Value types and libraries draw from the same counter.
    IdLookup Lookup(const void* identity) {
        if (identity == _previous) {
            return {_previousId, false};
        }
        // With the counter at 2, looking up a new B gives 2; going back to A (id 1) returns 1 but
        // uses up 3, so a new C gets 4. Looking up A twice in a row draws nothing the second time.
        const int32_t drawn = _nextId++;
        const auto [entry, isNew] = _ids.emplace(identity, drawn);
        _previous = identity;
        _previousId = entry->second;
        return {entry->second, isNew};
    }

    void WriteRecordType(RecordType type) { _out.WriteByte(static_cast<uint8_t>(type)); }

    // Returns the library's id, writing its record on first use. That record goes out at once, so
    // call this before starting a record that mentions the library, or its bytes would land inside
    // that record.
    int32_t EnsureLibrary(const std::string& name) {
        const auto found = _libraries.find(name);
        if (found != _libraries.end()) {
            return found->second;
        }
        // The name's map entry stands for the library's identity.
        auto& entry = *_libraries.emplace(name, 0).first;
        // The entry's address works as a key because unordered_map elements stay where they are
        // when the table grows. This lookup also becomes the "previous" one, which affects whether
        // the next object lookup draws a number.
        const int32_t id = Lookup(&entry).id;
        entry.second = id;
        WriteRecordType(RecordType::BinaryLibrary);
        _out.WriteInt32(id);
        _out.WriteLengthPrefixedString(name);
        return id;
    }

    // Must run before WriteAdditionalInfo for the same type, which expects the library to be in
    // the table already.
    bool EnsureTypeLibrary(const MemberType& type) {
        if (type.binaryType == BinaryType::Class) {
            if (type.libraryName.empty()) {
                return Fail("class type " + type.className + " has no library");
            }
            EnsureLibrary(type.libraryName);
        }
        return true;
    }

    // The id is read straight from the table: a second Lookup could use up a number and shift the
    // ids that follow. The string branch serves a root string, as other strings are written inline
    // where they are first met.
    void WriteTopLevel(const Value& value) {
        const int32_t id = _ids.at(value.Identity());
        if (const StringObject* string = value.AsString()) {
            WriteString(*string, id);
        } else if (const ClassObject* object = value.AsClass()) {
            WriteClass(*object, id, 0);
        } else if (const ArrayObject* array = value.AsArray()) {
            WriteArray(*array, id);
        }
    }

    void WriteString(const StringObject& string, int32_t id) {
        WriteRecordType(RecordType::BinaryObjectString);
        _out.WriteInt32(id);
        _out.WriteLengthPrefixedString(string.value);
    }

    // Writes the record head, then the member values. `id` is positive for queued objects and
    // negative for inline value types; `depth` is 0 for queued objects and grows by one with each
    // value type nested inside, so 64 is accepted and 65 fails.
    bool WriteClass(const ClassObject& object, int32_t id, int depth) {
        if (depth > MaxInlineDepth) {
            return Fail("value types nested deeper than " + std::to_string(MaxInlineDepth));
        }
        const ClassMeta& meta = object.meta();
        // The member loop below indexes memberTypes by member, so the two lists must be equally
        // long.
        if (meta.typed && meta.memberTypes.size() != meta.memberNames.size()) {
            return Fail("class " + meta.name + " has " + std::to_string(meta.memberNames.size()) +
                        " members but " + std::to_string(meta.memberTypes.size()) + " member types");
        }
        // The class's own library and those of its member types go out before the class record
        // begins. System classes have no library record, and their 0 is not written.
        const int32_t libraryId = meta.isSystem() ? 0 : EnsureLibrary(meta.libraryName);
        if (meta.typed) {
            for (const MemberType& type : meta.memberTypes) {
                if (!EnsureTypeLibrary(type)) {
                    return false;
                }
            }
        }
        // The short form is used when the whole definition matches, not just the name. If a class
        // of the same name has other members or types, it gets a full record and becomes the
        // definition that later objects refer to.
        const auto known = _metaByName.find(meta.name);
        if (known != _metaByName.end() && *known->second.meta == meta) {
            WriteRecordType(RecordType::ClassWithId);
            _out.WriteInt32(id);
            _out.WriteInt32(known->second.id);
        } else {
            WriteClassRecord(meta, id, libraryId);
            // Stored before the members are written, so a value type of the same class nested in
            // them can already refer to it. The address of the metadata is kept, so the document
            // must stay unchanged during the run.
            _metaByName.insert_or_assign(meta.name, MetaDefinition{&meta, id});
        }
        for (size_t i = 0; i < object.memberCount(); ++i) {
            const MemberType* type = meta.typed ? &meta.memberTypes[i] : nullptr;
            // A member declared primitive is written as bare bytes, its type being in the
            // definition. Other members, and all members of an untyped class, are written as
            // records that say what they are.
            if (type != nullptr && type->binaryType == BinaryType::Primitive) {
                if (!WriteRawPrimitive(object.ValueAt(i), type->primitiveType, meta.name,
                                       meta.memberNames[i])) {
                    return false;
                }
            } else if (!WriteRecordValue(object.ValueAt(i), depth)) {
                return false;
            }
        }
        return true;
    }

    void WriteClassRecord(const ClassMeta& meta, int32_t id, int32_t libraryId) {
        if (meta.typed) {
            WriteRecordType(meta.isSystem() ? RecordType::SystemClassWithMembersAndTypes
                                            : RecordType::ClassWithMembersAndTypes);
        } else {
            WriteRecordType(meta.isSystem() ? RecordType::SystemClassWithMembers
                                            : RecordType::ClassWithMembers);
        }
        _out.WriteInt32(id);
        _out.WriteLengthPrefixedString(meta.name);
        _out.WriteInt32(static_cast<int32_t>(meta.memberNames.size()));
        for (const std::string& name : meta.memberNames) {
            _out.WriteLengthPrefixedString(name);
        }
        // All type bytes come first, then all the extra details in the same order. For an Int32
        // member and a String member that is two type bytes followed by one primitive type byte,
        // as String adds nothing.
        if (meta.typed) {
            for (const MemberType& type : meta.memberTypes) {
                _out.WriteByte(static_cast<uint8_t>(type.binaryType));
            }
            for (const MemberType& type : meta.memberTypes) {
                WriteAdditionalInfo(type);
            }
        }
        if (!meta.isSystem()) {
            _out.WriteInt32(libraryId);
        }
    }

    // Extra details by kind of type: the kinds in the default case add no bytes. The library id is
    // taken from the table, and `at` throws if EnsureTypeLibrary was not called first.
    void WriteAdditionalInfo(const MemberType& type) {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            _out.WriteByte(static_cast<uint8_t>(type.primitiveType));
            break;
        case BinaryType::SystemClass:
            _out.WriteLengthPrefixedString(type.className);
            break;
        case BinaryType::Class:
            _out.WriteLengthPrefixedString(type.className);
            _out.WriteInt32(_libraries.at(type.libraryName));
            break;
        default:
            break;
        }
    }

    // Writes one value as a self-describing record. The order of the tests matters: nulls and
    // primitives have no identity to look up, and value types must be taken out before Lookup,
    // since they are copied in place and not shared.
    bool WriteRecordValue(const Value& value, int depth) {
        if (value.IsNull()) {
            WriteRecordType(RecordType::ObjectNull);
            return true;
        }
        if (const Primitive* primitive = value.AsPrimitive()) {
            if (!IsValuePrimitive(primitive->type())) {
                return Fail("invalid primitive type");
            }
            WriteRecordType(RecordType::MemberPrimitiveTyped);
            _out.WriteByte(static_cast<uint8_t>(primitive->type()));
            return WritePrimitive(*primitive);
        }
        if (const ClassObject* object = value.AsClass(); object != nullptr && object->valueType()) {
            // Draws from the common counter: at 5 the value type gets id -5 and the next draw is
            // 6. It is not entered in _ids, so a value type met twice is written twice.
            return WriteClass(*object, -(_nextId++), depth + 1);
        }
        const IdLookup lookup = Lookup(value.Identity());
        if (!lookup.isNew) {
            WriteReference(lookup.id);
            return true;
        }
        if (const StringObject* string = value.AsString()) {
            WriteString(*string, lookup.id);
            return true;
        }
        // A class or array is referred to before its record exists; the record follows when the
        // queue reaches it. Long chains of objects therefore do not deepen the call stack.
        WriteReference(lookup.id);
        _queue.push_back(value);
        return true;
    }

    void WriteReference(int32_t id) {
        WriteRecordType(RecordType::MemberReference);
        _out.WriteInt32(id);
    }

    // Writes the shape and element type, then the elements. The shape check comes first because
    // the code below reads lengths()[0] and a reader will rely on the lengths to know how many
    // elements follow.
    bool WriteArray(const ArrayObject& array, int32_t id) {
        const MemberType& elementType = array.elementType();
        if (array.rank() < 1 ||
            static_cast<int64_t>(array.size()) != ArrayObject::ElementCount(array.lengths(), INT32_MAX)) {
            return Fail("array shape does not match its elements");
        }
        if (!EnsureTypeLibrary(elementType)) {
            return false;
        }
        // One-dimensional plain arrays of primitives, strings or objects have compact records. The
        // rest, including one-dimensional arrays of a specific class, need BinaryArray, which
        // spells out rank, lengths and element type.
        const bool single = array.arrayType() == BinaryArrayType::Single && array.rank() == 1;
        if (single && elementType.binaryType == BinaryType::Primitive) {
            WriteRecordType(RecordType::ArraySinglePrimitive);
            _out.WriteInt32(id);
            _out.WriteInt32(array.lengths()[0]);
            _out.WriteByte(static_cast<uint8_t>(elementType.primitiveType));
        } else if (single && (elementType.binaryType == BinaryType::String ||
                              elementType.binaryType == BinaryType::Object)) {
            WriteRecordType(elementType.binaryType == BinaryType::String ? RecordType::ArraySingleString
                                                                         : RecordType::ArraySingleObject);
            _out.WriteInt32(id);
            _out.WriteInt32(array.lengths()[0]);
        } else {
            WriteRecordType(RecordType::BinaryArray);
            _out.WriteInt32(id);
            _out.WriteByte(static_cast<uint8_t>(array.arrayType()));
            _out.WriteInt32(array.rank());
            for (const int32_t length : array.lengths()) {
                _out.WriteInt32(length);
            }
            // Lower bounds are present just for the array types that declare them; writing them
            // for others would shift every byte after them.
            if (HasLowerBounds(array.arrayType())) {
                for (const int32_t bound : array.lowerBounds()) {
                    _out.WriteInt32(bound);
                }
            }
            _out.WriteByte(static_cast<uint8_t>(elementType.binaryType));
            WriteAdditionalInfo(elementType);
        }
        // Primitive elements are packed without record types, so a null or an element of another
        // type has no encoding here and fails.
        if (elementType.binaryType == BinaryType::Primitive) {
            for (const Value& element : array.elements()) {
                if (!WriteRawPrimitive(element, elementType.primitiveType, "array", "element")) {
                    return false;
                }
            }
            return true;
        }
        // Nulls are counted and written as a run before the next value and once more at the end.
        // For null, null, null, x, null the output is a run of 3, x, then a single ObjectNull.
        int32_t nulls = 0;
        for (const Value& element : array.elements()) {
            if (element.IsNull()) {
                ++nulls;
                continue;
            }
            WriteNullRun(nulls);
            nulls = 0;
            if (!WriteRecordValue(element, 0)) {
                return false;
            }
        }
        WriteNullRun(nulls);
        return true;
    }

    // Picks the shortest record for the run: 1 needs no count, 2 to 255 fit a one-byte count, 256
    // and up take an Int32. A count of 0 writes nothing, so callers need not test for it.
    void WriteNullRun(int32_t count) {
        if (count == 1) {
            WriteRecordType(RecordType::ObjectNull);
        } else if (count > 1 && count < 256) {
            WriteRecordType(RecordType::ObjectNullMultiple256);
            _out.WriteByte(static_cast<uint8_t>(count));
        } else if (count >= 256) {
            WriteRecordType(RecordType::ObjectNullMultiple);
            _out.WriteInt32(count);
        }
    }

    // The type must match exactly, with no conversion: the bytes carry no type, so an Int64 in a
    // member declared Int32 would put 8 bytes where a reader takes 4. `owner` and `member` serve
    // the error message.
    bool WriteRawPrimitive(const Value& value, PrimitiveType type, const std::string& owner,
                           const std::string& member) {
        const Primitive* primitive = value.AsPrimitive();
        if (primitive == nullptr || primitive->type() != type) {
            return Fail(owner + "." + member + ": expected a " + std::string(PrimitiveTypeName(type)) +
                        " value");
        }
        return WritePrimitive(*primitive);
    }

    // Writes the payload alone; any type byte has been written by the caller. Integers are held as
    // 64 bits and cut to the width of their type, so an SByte of -1 becomes the byte 0xFF.
    bool WritePrimitive(const Primitive& primitive) {
        switch (primitive.type()) {
        case PrimitiveType::Boolean:
            _out.WriteByte(primitive.AsBoolean() ? 1 : 0);
            return true;
        case PrimitiveType::Byte:
            _out.WriteByte(static_cast<uint8_t>(primitive.AsUInt64()));
            return true;
        case PrimitiveType::SByte:
            _out.WriteByte(static_cast<uint8_t>(primitive.AsInt64()));
            return true;
        case PrimitiveType::Char:
            _out.WriteChar(primitive.AsChar());
            return true;
        case PrimitiveType::Decimal:
            _out.WriteLengthPrefixedString(primitive.AsDecimalText());
            return true;
        case PrimitiveType::Double:
            _out.WriteDouble(primitive.AsDouble());
            return true;
        case PrimitiveType::Single:
            _out.WriteSingle(primitive.AsSingle());
            return true;
        case PrimitiveType::Int16:
            _out.WriteInt16(static_cast<int16_t>(primitive.AsInt64()));
            return true;
        case PrimitiveType::UInt16:
            _out.WriteUInt16(static_cast<uint16_t>(primitive.AsUInt64()));
            return true;
        case PrimitiveType::Int32:
            _out.WriteInt32(static_cast<int32_t>(primitive.AsInt64()));
            return true;
        case PrimitiveType::UInt32:
            _out.WriteUInt32(static_cast<uint32_t>(primitive.AsUInt64()));
            return true;
        // Time spans and dates go out as their stored 64-bit value, unchanged.
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            _out.WriteInt64(primitive.AsInt64());
            return true;
        case PrimitiveType::UInt64:
            _out.WriteUInt64(primitive.AsUInt64());
            return true;
        default:
            return Fail("invalid primitive type " + std::to_string(static_cast<int>(primitive.type())));
        }
    }

    // The last full definition written under a class name: its metadata, to compare with, and the
    // id of the object that carried it, which ClassWithId records name. That id is negative if the
    // object was a value type.
    struct MetaDefinition {
        const ClassMeta* meta = nullptr;
        int32_t id = 0;
    };

    ByteWriter _out;
    // Next number to draw, for objects, value types and libraries alike.
    int32_t _nextId = 1;
    // Ids by address, for objects of the graph and for entries of _libraries.
    std::unordered_map<const void*, int32_t> _ids;
    // The last identity looked up and its id. nullptr matches no object, so the first lookup draws
    // a number.
    const void* _previous = nullptr;
    int32_t _previousId = 0;
    std::unordered_map<std::string, int32_t> _libraries;
    std::unordered_map<std::string, MetaDefinition> _metaByName;
    // Objects that have an id but whose records are still to be written, in the order they were
    // met.
    std::deque<Value> _queue;
    std::string _error;
};

} // namespace

// Each call starts with a new StreamWriter, so ids begin at 1 again. Exceptions become failures
// here; bad_alloc is caught first because it is itself a std::exception.
Result<std::vector<uint8_t>> Writer::Write(const Document& document) {
    try {
        StreamWriter writer;
        return writer.Run(document);
    } catch (const std::bad_alloc&) {
        return Result<std::vector<uint8_t>>::Failure("out of memory while writing the stream");
    } catch (const std::exception& exception) {
        return Result<std::vector<uint8_t>>::Failure(std::string("failed to write the stream: ") +
                                                     exception.what());
    }
}

} // namespace engine::nrbf
