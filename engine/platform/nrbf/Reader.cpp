/*
 * Parses a binary serialization stream into a Document in one forward pass over the bytes. After
 * the header, records are read until the end marker; objects nest recursively, and each finished
 * or started object is entered in an id table shared by the whole pass. References to ids not seen
 * yet are queued and patched once all records are in, and then the root is looked up. Failures
 * travel as false up the call chain, with the message kept in the byte reader, and limits on
 * values, depth and rank bound the work a stream can demand.
 */
#include "engine/platform/nrbf/Reader.h"

#include "engine/base/DateTime.h"
#include "engine/platform/nrbf/ByteReader.h"

#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {
namespace {

// Accepts an optional minus, at least one digit, and optionally a point followed by at least one
// digit. "-12.50" and "0" pass; "", "+1", ".5", "12." and "1e3" do not.
bool IsDecimalText(const std::string& text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
        if (digits == 0) {
            return false;
        }
    }
    // Anything left over, such as a space or an exponent, makes the text invalid.
    return i == text.size();
}

// Holds the state of one parse. The tables and the value budget are never reset, so an instance
// serves a single Run.
class StreamReader {
public:
    StreamReader(std::span<const uint8_t> bytes, const ReaderOptions& options)
        : _in(bytes), _options(options), _valuesLeft(options.maxValues) {}

    Result<Document> Run() {
        int32_t rootId = 0;
        // The order matters: fixups can be resolved only after the last record, since a reference
        // may point to an object defined anywhere later in the stream.
        if (!ReadHeader(rootId) || !ReadRecords() || !ResolveFixups()) {
            return Result<Document>::Failure(_in.error());
        }
        // The header names the root by id before any object exists, so it can be checked only now.
        const auto root = _objects.find(rootId);
        if (root == _objects.end()) {
            return Result<Document>::Failure("the root object " + std::to_string(rootId) +
                                             " is not in the stream");
        }
        _document.SetRoot(root->second);
        return std::move(_document);
    }

private:
    // A reference met before its target. The slot points into the member or element storage of an
    // object owned by the document, so that storage must not move until ResolveFixups has run.
    struct Fixup {
        Value* slot = nullptr;
        int32_t id = 0;
    };

    // Stores the message in the byte reader, where Run picks it up, so read errors and format
    // errors are reported the same way. Returns its result so that callers can write return
    // Fail(...).
    bool Fail(const std::string& message) { return _in.Fail(message); }

    bool ReadRecordType(RecordType& type) {
        uint8_t byte = 0;
        if (!_in.ReadByte(byte)) {
            return false;
        }
        // The byte is cast unchecked; callers switch on the result and reject unknown values in
        // their default branch.
        type = static_cast<RecordType>(byte);
        return true;
    }

    bool ReadHeader(int32_t& rootId) {
        RecordType type{};
        int32_t headerId = 0, major = 0, minor = 0;
        if (!ReadRecordType(type)) {
            return false;
        }
        if (type != RecordType::SerializedStreamHeader) {
            return Fail("not a serialization stream (no header record)");
        }
        if (!_in.ReadInt32(rootId) || !_in.ReadInt32(headerId) || !_in.ReadInt32(major) ||
            !_in.ReadInt32(minor)) {
            return false;
        }
        // Only version 1.0 is accepted; the header id is read to move past it and is not used.
        if (major != 1 || minor != 0) {
            return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        return true;
    }

    // Reads top-level records until MessageEnd. Running out of bytes first is a failure, and bytes
    // after the end marker are not looked at.
    bool ReadRecords() {
        for (;;) {
            RecordType type{};
            if (!ReadRecordType(type)) {
                return false;
            }
            switch (type) {
            case RecordType::MessageEnd:
                return true;
            case RecordType::BinaryLibrary:
                if (!ReadLibrary()) {
                    return false;
                }
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                // The local value can be dropped because reading an object also registers it under
                // its id, which is how references and the root lookup find it. No fixup can point
                // at this local, since fixups are made only for slots handed to ReadValueRecord.
                Value object;
                if (!ReadObjectRecord(type, object, 1)) {
                    return false;
                }
                break;
            }
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                return Fail("remoting method records are not supported");
            default:
                return Fail("unexpected record type " + std::to_string(static_cast<int>(type)) +
                            " at top level");
            }
        }
    }

    // Library ids live in their own table, so one may equal an object id without a clash. A second
    // declaration of the same id fails even if the name is the same.
    bool ReadLibrary() {
        int32_t id = 0;
        std::string name;
        if (!_in.ReadInt32(id) || !_in.ReadLengthPrefixedString(name)) {
            return false;
        }
        if (!_libraries.emplace(id, std::move(name)).second) {
            return Fail("library id " + std::to_string(id) + " declared twice");
        }
        return true;
    }

    // The library must have been declared earlier in the stream; unlike object references, library
    // ids are not fixed up later.
    bool LibraryName(int32_t id, std::string& name) {
        const auto found = _libraries.find(id);
        if (found == _libraries.end()) {
            return Fail("unknown library id " + std::to_string(id));
        }
        name = found->second;
        return true;
    }

    // Takes members and array elements from one budget for the whole stream, before their storage
    // is created. This matters for arrays of records, where a null run of a few bytes can stand
    // for millions of slots. With 100 left, a charge of 60 passes and a following 50 fails, as
    // only 40 remain.
    bool Charge(int64_t count) {
        if (count > _valuesLeft) {
            return Fail("the stream declares more values than the limit of " +
                        std::to_string(_options.maxValues));
        }
        _valuesLeft -= count;
        return true;
    }

    // Enters an object under its id. Zero is refused and each id may be used once; negative ids
    // are accepted and mark value types in ReadClassObject.
    bool Register(int32_t id, Value value) {
        if (id == 0) {
            return Fail("object id 0");
        }
        if (!_objects.emplace(id, value).second) {
            return Fail("object id " + std::to_string(id) + " used twice");
        }
        return true;
    }

    bool ResolveFixups() {
        // Every table entry is known by now, so an id still missing is an error rather than a
        // forward reference.
        for (const Fixup& fixup : _fixups) {
            const auto found = _objects.find(fixup.id);
            if (found == _objects.end()) {
                return Fail("reference to object " + std::to_string(fixup.id) +
                            ", which the stream never defines");
            }
            *fixup.slot = found->second;
        }
        return true;
    }

    // A record where a member value or array element stands. A null run sets `nullRun` to its length
    // (the slot stays null); every other record leaves it 0.
    bool ReadValueRecord(Value& slot, int32_t& nullRun, int depth) {
        nullRun = 0;
        // Loops because a library declaration may stand in front of the actual value; it is stored
        // and the next record is read for the same slot.
        for (;;) {
            RecordType type{};
            if (!ReadRecordType(type)) {
                return false;
            }
            switch (type) {
            case RecordType::BinaryLibrary:
                if (!ReadLibrary()) {
                    return false;
                }
                continue;
            case RecordType::ObjectNull:
                slot = nullptr;
                return true;
            case RecordType::ObjectNullMultiple256: {
                uint8_t count = 0;
                if (!_in.ReadByte(count)) {
                    return false;
                }
                // A count of zero must fail here, because callers take nullRun 0 to mean that one
                // ordinary value was read.
                if (count == 0) {
                    return Fail("empty null run");
                }
                nullRun = count;
                return true;
            }
            case RecordType::ObjectNullMultiple: {
                int32_t count = 0;
                if (!_in.ReadInt32(count)) {
                    return false;
                }
                // The count is signed in the stream, so zero and negative runs are refused before
                // callers use it to advance.
                if (count <= 0) {
                    return Fail("null run of " + std::to_string(count));
                }
                nullRun = count;
                return true;
            }
            case RecordType::MemberReference: {
                int32_t id = 0;
                if (!_in.ReadInt32(id)) {
                    return false;
                }
                // A container is registered before its contents are read, so a reference back to
                // an enclosing object, or to itself, is found here at once. Only ids that come
                // later need a fixup.
                const auto found = _objects.find(id);
                if (found != _objects.end()) {
                    slot = found->second;
                } else {
                    _fixups.push_back({&slot, id});
                }
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                uint8_t primitiveType = 0;
                if (!_in.ReadByte(primitiveType)) {
                    return false;
                }
                Primitive primitive;
                // The type byte has not been checked at this point; ReadPrimitive refuses values
                // it does not know.
                if (!ReadPrimitive(static_cast<PrimitiveType>(primitiveType), primitive)) {
                    return false;
                }
                slot = std::move(primitive);
                return true;
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                // This is where depth grows: one level for each object written inline in another.
                // References do not add a level.
                return ReadObjectRecord(type, slot, depth + 1);
            default:
                return Fail("unexpected record type " + std::to_string(static_cast<int>(type)) +
                            " in a value");
            }
        }
    }

    // Dispatches an object record whose type byte has been consumed. The depth check bounds the
    // recursion and with it the call stack: with maxDepth 2, a top-level object (depth 1) may
    // contain an inline object (depth 2), but that one may not contain another.
    bool ReadObjectRecord(RecordType type, Value& result, int depth) {
        if (depth > _options.maxDepth) {
            return Fail("records nested deeper than " + std::to_string(_options.maxDepth));
        }
        switch (type) {
        case RecordType::BinaryObjectString: {
            int32_t id = 0;
            std::string text;
            if (!_in.ReadInt32(id) || !_in.ReadLengthPrefixedString(text)) {
                return false;
            }
            // The document creates and owns the string; the value and the id table refer to the
            // same object, so all references to this id share it.
            StringObject* string = _document.NewString(std::move(text));
            string->objectId = id;
            result = string;
            return Register(id, result);
        }
        case RecordType::ClassWithId:
            return ReadClassWithId(result, depth);
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClass(type, result, depth);
        case RecordType::ArraySinglePrimitive:
            return ReadArraySinglePrimitive(result);
        case RecordType::ArraySingleObject:
            return ReadArraySingle(MemberType::ForObject(), result, depth);
        case RecordType::ArraySingleString:
            return ReadArraySingle(MemberType::ForString(), result, depth);
        case RecordType::BinaryArray:
            return ReadBinaryArray(result, depth);
        default:
            return Fail("record type " + std::to_string(static_cast<int>(type)) + " is not an object");
        }
    }

    // Reads an object that reuses the layout of an earlier class record, named by the id of the
    // object that first carried it. The layout must already have been read; there is no fixup for
    // metadata.
    bool ReadClassWithId(Value& result, int depth) {
        int32_t id = 0, metadataId = 0;
        if (!_in.ReadInt32(id) || !_in.ReadInt32(metadataId)) {
            return false;
        }
        const auto meta = _metas.find(metadataId);
        if (meta == _metas.end()) {
            return Fail("class metadata of object " + std::to_string(metadataId) +
                        " is not defined before use");
        }
        // The metadata is passed as a shared pointer by value, so it stays valid while nested
        // records add entries to the table.
        return ReadClassObject(id, meta->second, result, depth);
    }

    // Reads a class record that carries its own layout: id, name, member names, then member types
    // and a library id if the record type has them, and last the member values. The fields must be
    // read in this order.
    bool ReadClass(RecordType type, Value& result, int depth) {
        auto meta = std::make_shared<ClassMeta>();
        int32_t id = 0;
        int32_t memberCount = 0;
        if (!_in.ReadInt32(id) || !_in.ReadLengthPrefixedString(meta->name) || !_in.ReadInt32(memberCount)) {
            return false;
        }
        // Each member name takes at least its length byte.
        if (memberCount < 0 || static_cast<size_t>(memberCount) > _in.remaining()) {
            return Fail("member count " + std::to_string(memberCount) + " does not fit the " +
                        std::to_string(_in.remaining()) + " bytes left");
        }
        meta->memberNames.resize(static_cast<size_t>(memberCount));
        for (std::string& name : meta->memberNames) {
            if (!_in.ReadLengthPrefixedString(name)) {
                return false;
            }
        }
        // Records without types leave memberTypes empty, and each of their members is then read as
        // a full record.
        const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                           type == RecordType::ClassWithMembersAndTypes;
        meta->typed = typed;
        if (typed && !ReadMemberTypes(*meta)) {
            return false;
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            int32_t libraryId = 0;
            if (!_in.ReadInt32(libraryId) || !LibraryName(libraryId, meta->libraryName)) {
                return false;
            }
        }
        // Stored before the members are read, because a member may itself be an object of this
        // class that refers back to this layout, as in a linked list whose next node sits inside
        // the first.
        if (!_metas.emplace(id, meta).second) {
            return Fail("object id " + std::to_string(id) + " used twice");
        }
        return ReadClassObject(id, std::move(meta), result, depth);
    }

    // The stream lists one type byte for every member first and the extra details of all members
    // after that, so two passes are needed; a single loop would read details as type bytes.
    bool ReadMemberTypes(ClassMeta& meta) {
        if (meta.memberNames.size() > _in.remaining()) {
            return Fail("member types do not fit the bytes left");
        }
        meta.memberTypes.resize(meta.memberNames.size());
        for (MemberType& memberType : meta.memberTypes) {
            uint8_t binaryType = 0;
            if (!_in.ReadByte(binaryType)) {
                return false;
            }
            // The range check comes before the cast, so later switches see only values up to
            // PrimitiveArray.
            if (binaryType > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                return Fail("unknown binary type " + std::to_string(binaryType));
            }
            memberType.binaryType = static_cast<BinaryType>(binaryType);
        }
        for (MemberType& memberType : meta.memberTypes) {
            if (!ReadAdditionalInfo(memberType)) {
                return false;
            }
        }
        return true;
    }

    // Reads the details that follow a type byte: a primitive type, a class name, or a class name
    // with a library id. The remaining kinds have none and consume no bytes. Shared by class
    // members and the elements of binary arrays.
    bool ReadAdditionalInfo(MemberType& type) {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            uint8_t primitiveType = 0;
            if (!_in.ReadByte(primitiveType)) {
                return false;
            }
            type.primitiveType = static_cast<PrimitiveType>(primitiveType);
            // Checking here lets later code use the primitive type without testing it again,
            // including the size division in NewArray.
            if (!IsValuePrimitive(type.primitiveType)) {
                return Fail("invalid primitive type " + std::to_string(primitiveType));
            }
            return true;
        }
        case BinaryType::SystemClass:
            return _in.ReadLengthPrefixedString(type.className);
        case BinaryType::Class: {
            int32_t libraryId = 0;
            return _in.ReadLengthPrefixedString(type.className) && _in.ReadInt32(libraryId) &&
                   LibraryName(libraryId, type.libraryName);
        }
        default:
            return true;
        }
    }

    // Creates the object, registers it, and then fills its members in layout order. Registration
    // has to come first so that members can refer back to the object.
    bool ReadClassObject(int32_t id, std::shared_ptr<const ClassMeta> meta, Value& result, int depth) {
        // Each object is charged for its members, so many small records that reuse one large
        // layout still run into the limit.
        if (!Charge(static_cast<int64_t>(meta->memberNames.size()))) {
            return false;
        }
        ClassObject* object = _document.NewClass(std::move(meta));
        object->SetObjectId(id);
        // A negative id marks an instance of a value type.
        object->SetValueType(id < 0);
        result = object;
        if (!Register(id, result)) {
            return false;
        }
        // The shared pointer was moved into the object, so the layout is read back from there.
        const ClassMeta& classMeta = object->meta();
        // Members still covered by the last null run. A run of 3 at member 1 covers members 1, 2
        // and 3: the first is used up when the run is read, leaving 2 here for the following
        // passes.
        int32_t pendingNulls = 0;
        for (size_t i = 0; i < object->memberCount(); ++i) {
            // Typed primitives stand in the stream as bare bytes without a record type. The typed
            // flag is tested first because memberTypes is empty for untyped layouts.
            if (classMeta.typed && classMeta.memberTypes[i].binaryType == BinaryType::Primitive) {
                Primitive primitive;
                if (!ReadPrimitive(classMeta.memberTypes[i].primitiveType, primitive)) {
                    return false;
                }
                object->ValueAt(i) = std::move(primitive);
            } else if (pendingNulls > 0) {
                --pendingNulls;
            } else {
                int32_t nullRun = 0;
                if (!ReadValueRecord(object->ValueAt(i), nullRun, depth)) {
                    return false;
                }
                pendingNulls = nullRun > 0 ? nullRun - 1 : 0;
            }
        }
        // A run must end within the object; leftover nulls would mean the stream and the layout
        // disagree.
        if (pendingNulls > 0) {
            return Fail("null run longer than the members of " + classMeta.name);
        }
        return true;
    }

    // Reads one bare primitive whose type the caller already knows. The value is assigned only
    // after its bytes were read, and unknown types fail in the default branch.
    bool ReadPrimitive(PrimitiveType type, Primitive& value) {
        switch (type) {
        case PrimitiveType::Boolean: {
            uint8_t byte = 0;
            if (!_in.ReadByte(byte)) {
                return false;
            }
            // Any byte other than 0 counts as true.
            value = Primitive::Boolean(byte != 0);
            return true;
        }
        case PrimitiveType::Byte: {
            uint8_t byte = 0;
            if (!_in.ReadByte(byte)) {
                return false;
            }
            value = Primitive::Byte(byte);
            return true;
        }
        case PrimitiveType::SByte: {
            uint8_t byte = 0;
            if (!_in.ReadByte(byte)) {
                return false;
            }
            value = Primitive::SByte(static_cast<int8_t>(byte));
            return true;
        }
        case PrimitiveType::Char: {
            char32_t character = 0;
            if (!_in.ReadChar(character)) {
                return false;
            }
            value = Primitive::Char(character);
            return true;
        }
        case PrimitiveType::Decimal: {
            std::string text;
            if (!_in.ReadLengthPrefixedString(text)) {
                return false;
            }
            // Decimals travel as text and are kept that way, so the form is checked here and
            // digits such as the trailing zero of "1.50" survive.
            if (!IsDecimalText(text)) {
                return Fail("malformed decimal \"" + text + "\"");
            }
            value = Primitive::Decimal(std::move(text));
            return true;
        }
        case PrimitiveType::Double: {
            double number = 0;
            if (!_in.ReadDouble(number)) {
                return false;
            }
            value = Primitive::Double(number);
            return true;
        }
        case PrimitiveType::Single: {
            float number = 0;
            if (!_in.ReadSingle(number)) {
                return false;
            }
            value = Primitive::Single(number);
            return true;
        }
        case PrimitiveType::Int16: {
            int16_t number = 0;
            if (!_in.ReadInt16(number)) {
                return false;
            }
            value = Primitive::Int16(number);
            return true;
        }
        case PrimitiveType::UInt16: {
            uint16_t number = 0;
            if (!_in.ReadUInt16(number)) {
                return false;
            }
            value = Primitive::UInt16(number);
            return true;
        }
        case PrimitiveType::Int32: {
            int32_t number = 0;
            if (!_in.ReadInt32(number)) {
                return false;
            }
            value = Primitive::Int32(number);
            return true;
        }
        case PrimitiveType::UInt32: {
            uint32_t number = 0;
            if (!_in.ReadUInt32(number)) {
                return false;
            }
            value = Primitive::UInt32(number);
            return true;
        }
        case PrimitiveType::Int64: {
            int64_t number = 0;
            if (!_in.ReadInt64(number)) {
                return false;
            }
            value = Primitive::Int64(number);
            return true;
        }
        case PrimitiveType::UInt64: {
            uint64_t number = 0;
            if (!_in.ReadUInt64(number)) {
                return false;
            }
            value = Primitive::UInt64(number);
            return true;
        }
        case PrimitiveType::TimeSpan: {
            int64_t ticks = 0;
            if (!_in.ReadInt64(ticks)) {
                return false;
            }
            value = Primitive::TimeSpan(ticks);
            return true;
        }
        case PrimitiveType::DateTime: {
            int64_t data = 0;
            if (!_in.ReadInt64(data)) {
                return false;
            }
            value = Primitive::DateTime(data);
            // The tick field has 62 bits and can hold more than the largest date, so the range is
            // checked with the kind bits masked off.
            if (value.DateTimeTicks() > engine::DateTime::MaxTicks) {
                return Fail("date and time ticks out of range");
            }
            return true;
        }
        default:
            return Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
        }
    }

    // Checks the declared size, creates the array and registers it, leaving the elements to
    // ReadElements. On success the array pointer is set; callers rely on && to skip the element
    // pass when it is not.
    bool NewArray(int32_t id, BinaryArrayType arrayType, std::vector<int32_t> lengths,
                  std::vector<int32_t> lowerBounds, MemberType elementType, Value& result,
                  ArrayObject*& array) {
        // The element count is the product of all lengths: 3 by 4 gives 12. It is capped at the
        // int32 maximum, and a negative result signals lengths beyond that.
        const int64_t count = ArrayObject::ElementCount(lengths, std::numeric_limits<int32_t>::max());
        if (count < 0) {
            return Fail("array lengths out of range");
        }
        // Primitive elements each take bytes, so the count can be held against what is left: with
        // 10 bytes and a minimum size of 4, two elements fit and three fail. Other arrays cannot
        // be checked this way, because null runs cover many elements in few bytes.
        if (elementType.binaryType == BinaryType::Primitive &&
            count > static_cast<int64_t>(_in.remaining() / MinPrimitiveSize(elementType.primitiveType))) {
            return Fail("array of " + std::to_string(count) + " primitives does not fit the " +
                        std::to_string(_in.remaining()) + " bytes left");
        }
        if (!Charge(count)) {
            return false;
        }
        // The lengths and the element type are moved from here, so the checks above must stay in
        // front.
        array =
            _document.NewArray(arrayType, std::move(lengths), std::move(lowerBounds), std::move(elementType));
        array->SetObjectId(id);
        result = array;
        return Register(id, result);
    }

    bool ReadArrayInfo(int32_t& id, int32_t& length) {
        if (!_in.ReadInt32(id) || !_in.ReadInt32(length)) {
            return false;
        }
        if (length < 0) {
            return Fail("negative array length");
        }
        return true;
    }

    bool ReadArraySinglePrimitive(Value& result) {
        int32_t id = 0, length = 0;
        uint8_t primitiveType = 0;
        if (!ReadArrayInfo(id, length) || !_in.ReadByte(primitiveType)) {
            return false;
        }
        const auto type = static_cast<PrimitiveType>(primitiveType);
        if (!IsValuePrimitive(type)) {
            return Fail("invalid primitive type " + std::to_string(primitiveType));
        }
        ArrayObject* array = nullptr;
        return NewArray(id, BinaryArrayType::Single, {length}, {0}, MemberType::ForPrimitive(type), result,
                        array) &&
               ReadElements(*array, 0);
    }

    bool ReadArraySingle(MemberType elementType, Value& result, int depth) {
        int32_t id = 0, length = 0;
        if (!ReadArrayInfo(id, length)) {
            return false;
        }
        ArrayObject* array = nullptr;
        return NewArray(id, BinaryArrayType::Single, {length}, {0}, std::move(elementType), result, array) &&
               ReadElements(*array, depth);
    }

    // Reads the general array record. Its parts come in a fixed order: id, kind, rank, lengths,
    // lower bounds for kinds that have them, element type with its details, and then the elements.
    bool ReadBinaryArray(Value& result, int depth) {
        int32_t id = 0, rank = 0;
        uint8_t arrayTypeByte = 0;
        if (!_in.ReadInt32(id) || !_in.ReadByte(arrayTypeByte) || !_in.ReadInt32(rank)) {
            return false;
        }
        if (arrayTypeByte > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            return Fail("unknown array kind " + std::to_string(arrayTypeByte));
        }
        const auto arrayType = static_cast<BinaryArrayType>(arrayTypeByte);
        const bool rectangular =
            arrayType == BinaryArrayType::Rectangular || arrayType == BinaryArrayType::RectangularOffset;
        // The rank is checked before it sizes the vectors below. Only the rectangular kinds may
        // have more than one dimension.
        if (rank < 1 || rank > _options.maxRank || (!rectangular && rank != 1)) {
            return Fail("array rank " + std::to_string(rank) + " invalid for its kind");
        }
        std::vector<int32_t> lengths(static_cast<size_t>(rank));
        for (int32_t& length : lengths) {
            if (!_in.ReadInt32(length)) {
                return false;
            }
            if (length < 0) {
                return Fail("negative array length");
            }
        }
        // Kinds without stored bounds start at 0 in every dimension, and no bytes are read for
        // them.
        std::vector<int32_t> lowerBounds(static_cast<size_t>(rank), 0);
        if (HasLowerBounds(arrayType)) {
            for (int32_t& bound : lowerBounds) {
                if (!_in.ReadInt32(bound)) {
                    return false;
                }
            }
        }
        uint8_t binaryType = 0;
        if (!_in.ReadByte(binaryType)) {
            return false;
        }
        if (binaryType > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            return Fail("unknown binary type " + std::to_string(binaryType));
        }
        MemberType elementType;
        elementType.binaryType = static_cast<BinaryType>(binaryType);
        if (!ReadAdditionalInfo(elementType)) {
            return false;
        }
        ArrayObject* array = nullptr;
        return NewArray(id, arrayType, std::move(lengths), std::move(lowerBounds), std::move(elementType),
                        result, array) &&
               ReadElements(*array, depth);
    }

    // Fills the array in flat order whatever its rank. Primitives are read back to back; other
    // elements are records, where one null record may cover several slots.
    bool ReadElements(ArrayObject& array, int depth) {
        const size_t count = array.size();
        if (array.elementType().binaryType == BinaryType::Primitive) {
            for (size_t i = 0; i < count; ++i) {
                Primitive primitive;
                if (!ReadPrimitive(array.elementType().primitiveType, primitive)) {
                    return false;
                }
                array.At(i) = std::move(primitive);
            }
            return true;
        }
        size_t i = 0;
        while (i < count) {
            int32_t nullRun = 0;
            if (!ReadValueRecord(array.At(i), nullRun, depth)) {
                return false;
            }
            // Zero means that a single slot was handled. Otherwise the run counts from the current
            // slot, so with 10 elements and i at 4 a run of 6 ends exactly at the end and a run of
            // 7 fails.
            if (nullRun == 0) {
                ++i;
            } else if (static_cast<size_t>(nullRun) > count - i) {
                return Fail("null run longer than the rest of the array");
            } else {
                i += static_cast<size_t>(nullRun);
            }
        }
        return true;
    }

    ByteReader _in;
    // Held by reference, so the options must outlive the reader; Read keeps both within one call.
    const ReaderOptions& _options;
    int64_t _valuesLeft = 0;
    Document _document;
    // Filled by Register for strings, classes and arrays alike, so they share one id space.
    std::unordered_map<int32_t, Value> _objects;
    // Keyed by the id of the object whose record carried the layout; later instances share it.
    std::unordered_map<int32_t, std::shared_ptr<const ClassMeta>> _metas;
    std::unordered_map<int32_t, std::string> _libraries;
    std::vector<Fixup> _fixups;
};

} // namespace

// Turns exceptions into a failed Result, so callers handle memory exhaustion and other standard
// exceptions like a malformed stream. bad_alloc is caught first because it derives from
// std::exception and would otherwise get the general message.
Result<Document> Reader::Read(std::span<const uint8_t> bytes, const ReaderOptions& options) {
    try {
        StreamReader reader(bytes, options);
        return reader.Run();
    } catch (const std::bad_alloc&) {
        return Result<Document>::Failure("out of memory while reading the stream");
    } catch (const std::exception& exception) {
        return Result<Document>::Failure(std::string("failed to read the stream: ") + exception.what());
    }
}

} // namespace engine::nrbf
