/*
 * Appends records to a public byte vector through chained calls, each of which returns the
 * builder. Record methods are made of the small writers for integers, raw bytes and
 * length-prefixed text, and numbers end up in one little-endian routine. Nothing is checked or
 * completed: the caller supplies the values that a class or array record announces, in order, and
 * closes the stream with End(). That freedom is what lets tests write malformed streams with the
 * same calls. Member and its factory functions describe the fields of a class record or the
 * element type of an array.
 */
#pragma once

// Builds serialization streams byte by byte from the published record layout, independently of the
// writer under test, so fixtures say exactly what the platform's serialiser puts on disk.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nrbf_test {

inline constexpr std::string_view Mscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view GameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Binary types and primitive types of the member type information.
enum : uint8_t {
    BtPrimitive = 0,
    BtString = 1,
    BtObject = 2,
    BtSystemClass = 3,
    BtClass = 4,
    BtObjectArray = 5,
    BtStringArray = 6,
    BtPrimitiveArray = 7
};
// The codes jump from 3 to 5. The reader tests use 4 as an invalid code, and 18 as one that may
// not stand in front of an inline value.
enum : uint8_t {
    PtBoolean = 1,
    PtByte = 2,
    PtChar = 3,
    PtDecimal = 5,
    PtDouble = 6,
    PtInt16 = 7,
    PtInt32 = 8,
    PtInt64 = 9,
    PtSByte = 10,
    PtSingle = 11,
    PtTimeSpan = 12,
    PtDateTime = 13,
    PtUInt16 = 14,
    PtUInt32 = 15,
    PtUInt64 = 16
};

// "Name, mscorlib..." inside [[ ]] as generic arguments are written.
inline std::string Core(std::string_view name) {
    return "[" + std::string(name) + ", " + std::string(Mscorlib) + "]";
}
inline std::string Game(std::string_view name) {
    return "[" + std::string(name) + ", " + std::string(GameLibrary) + "]";
}
// The argument brings its own brackets from Core or Game, so the result has two pairs:
// ListOf(Core("System.String")) starts with List`1[[System.String, mscorlib.
inline std::string ListOf(const std::string& argument) {
    return "System.Collections.Generic.List`1[" + argument + "]";
}
// The two bracketed arguments are joined by a comma without a space. Type names are compared as
// text, so spacing matters.
inline std::string DictionaryOf(const std::string& key, const std::string& value) {
    return "System.Collections.Generic.Dictionary`2[" + key + "," + value + "]";
}
inline std::string PairOf(const std::string& key, const std::string& value) {
    return "System.Collections.Generic.KeyValuePair`2[" + key + "," + value + "]";
}

// Which of the fields reach the stream depends on binaryType; the others are ignored. The
// factories below fill in just the ones their kind needs.
struct Member {
    std::string name;
    uint8_t binaryType = BtObject;
    uint8_t primitiveType = 0; // Primitive, PrimitiveArray
    std::string className;     // SystemClass, Class
    int32_t libraryId = 0;     // Class
};

inline Member Prim(std::string name, uint8_t type) {
    return {std::move(name), BtPrimitive, type, {}, 0};
}
inline Member Str(std::string name) {
    return {std::move(name), BtString, 0, {}, 0};
}
inline Member Obj(std::string name) {
    return {std::move(name), BtObject, 0, {}, 0};
}
inline Member Sys(std::string name, std::string className) {
    return {std::move(name), BtSystemClass, 0, std::move(className), 0};
}
// The library id should belong to a Library record in the same stream, or the reader rejects the
// class.
inline Member Cls(std::string name, std::string className, int32_t library) {
    return {std::move(name), BtClass, 0, std::move(className), library};
}
inline Member StrArray(std::string name) {
    return {std::move(name), BtStringArray, 0, {}, 0};
}
inline Member PrimArray(std::string name, uint8_t type) {
    return {std::move(name), BtPrimitiveArray, type, {}, 0};
}

class StreamBuilder {
public:
    StreamBuilder& U8(uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    StreamBuilder& I16(int16_t value) { return Le(static_cast<uint16_t>(value), 2); }
    StreamBuilder& I32(int32_t value) { return Le(static_cast<uint32_t>(value), 4); }
    StreamBuilder& U32(uint32_t value) { return Le(value, 4); }
    StreamBuilder& I64(int64_t value) { return Le(static_cast<uint64_t>(value), 8); }
    // Writes the bit pattern, not a converted number: 0.5f is 0x3F000000 and comes out as 00 00 00
    // 3F.
    StreamBuilder& F32(float value) { return Le(std::bit_cast<uint32_t>(value), 4); }
    StreamBuilder& F64(double value) { return Le(std::bit_cast<uint64_t>(value), 8); }
    // Adds no length. A string literal passed here ends at its first zero byte, so use U8 for
    // zeros.
    StreamBuilder& Raw(std::string_view raw) {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    // 7-bit encoded length, then the UTF-8 bytes.
    StreamBuilder& Lps(std::string_view text) {
        // Seven bits go out per byte, lowest first, with the top bit set while more follow. A
        // length of 300 gives AC 02: the low seven bits are 0x2C, plus 0x80, and 300 >> 7 is 2.
        // Empty text gives a single 0.
        uint32_t length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            // The cast drops everything above the low eight bits, so only the current group and
            // its marker bit remain.
            U8(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<uint8_t>(length));
        return Raw(text);
    }

    // Record type 0, the root id, a header id of -1 and version 1.0, 17 bytes in all.
    StreamBuilder& Header(int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBuilder& End() { return U8(11); }
    StreamBuilder& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Lps(name); }
    StreamBuilder& String(int32_t id, std::string_view text) { return U8(6).I32(id).Lps(text); }
    StreamBuilder& Reference(int32_t id) { return U8(9).I32(id); }
    StreamBuilder& Null() { return U8(10); }
    // The count is one byte, so longer runs than 255 need Nulls().
    StreamBuilder& Nulls256(uint8_t count) { return U8(13).U8(count); }
    StreamBuilder& Nulls(int32_t count) { return U8(14).I32(count); }
    // Writes only the record byte and the type code; the caller appends the value itself.
    StreamBuilder& Typed(uint8_t primitiveType) { return U8(8).U8(primitiveType); }
    // Carries no names or types. The values that follow must match the members of the class record
    // that metadataId points at.
    StreamBuilder& ClassWithId(int32_t id, int32_t metadataId) { return U8(1).I32(id).I32(metadataId); }

    // ClassWithMembersAndTypes (library > 0) or SystemClassWithMembersAndTypes (library 0).
    StreamBuilder& Class(int32_t id, std::string_view name, const std::vector<Member>& members,
                         int32_t library) {
        // The member values are not written here. The caller adds them after this call in member
        // order: Prim values as bare bytes, the others as records.
        U8(library > 0 ? 5 : 4);
        ClassInfo(id, name, members);
        // All type bytes come first and all extra details after them, hence two loops over the
        // same members. For {Prim("A", 8), Str("B")} they write 00 01 and then 08, as a string
        // needs no detail.
        for (const Member& member : members) {
            U8(member.binaryType);
        }
        for (const Member& member : members) {
            if (member.binaryType == BtPrimitive || member.binaryType == BtPrimitiveArray) {
                U8(member.primitiveType);
            } else if (member.binaryType == BtSystemClass) {
                Lps(member.className);
            } else if (member.binaryType == BtClass) {
                Lps(member.className).I32(member.libraryId);
            }
        }
        // A system class has no library field at all; writing a 0 here would be read as the start
        // of the first value.
        if (library > 0) {
            I32(library);
        }
        return *this;
    }
    // ClassWithMembers (library > 0) or SystemClassWithMembers (library 0): names only.
    StreamBuilder& UntypedClass(int32_t id, std::string_view name, const std::vector<std::string>& members,
                                int32_t library) {
        // With no type information in the record, each value must be a full record, so primitives
        // go through Typed().
        U8(library > 0 ? 3 : 2);
        I32(id).Lps(name).I32(static_cast<int32_t>(members.size()));
        for (const std::string& member : members) {
            Lps(member);
        }
        if (library > 0) {
            I32(library);
        }
        return *this;
    }
    // The one type code holds for the whole array, so elements follow as bare values.
    StreamBuilder& ArraySinglePrimitive(int32_t id, int32_t length, uint8_t type) {
        return U8(15).I32(id).I32(length).U8(type);
    }
    StreamBuilder& ArraySingleObject(int32_t id, int32_t length) { return U8(16).I32(id).I32(length); }
    StreamBuilder& ArraySingleString(int32_t id, int32_t length) { return U8(17).I32(id).I32(length); }
    // BinaryArray; lower bounds only for the offset kinds; element type as a Member (name unused).
    StreamBuilder& BinaryArray(int32_t id, uint8_t arrayType, const std::vector<int32_t>& lengths,
                               const std::vector<int32_t>& lowerBounds, const Member& element) {
        // The rank is the number of lengths. Lower bounds have no count of their own, so an offset
        // kind needs exactly one per dimension: {2, 3} with {1, 5} gives 2, 2, 3, 1, 5. For the
        // other kinds the list must stay empty, or its numbers would be taken for the element
        // type.
        U8(7).I32(id).U8(arrayType).I32(static_cast<int32_t>(lengths.size()));
        for (const int32_t length : lengths) {
            I32(length);
        }
        for (const int32_t bound : lowerBounds) {
            I32(bound);
        }
        U8(element.binaryType);
        if (element.binaryType == BtPrimitive || element.binaryType == BtPrimitiveArray) {
            U8(element.primitiveType);
        } else if (element.binaryType == BtSystemClass) {
            Lps(element.className);
        } else if (element.binaryType == BtClass) {
            Lps(element.className).I32(element.libraryId);
        }
        return *this;
    }

    // Public so that tests can append prepared bytes between calls and hand the result to the
    // reader.
    std::vector<uint8_t> bytes;

private:
    // Writes the lowest byte first: 0x01020304 with count 4 becomes 04 03 02 01. Count must not
    // exceed 8, since a shift by 64 or more is undefined.
    StreamBuilder& Le(uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
    void ClassInfo(int32_t id, std::string_view name, const std::vector<Member>& members) {
        I32(id).Lps(name).I32(static_cast<int32_t>(members.size()));
        for (const Member& member : members) {
            Lps(member.name);
        }
    }
};

} // namespace nrbf_test
