/*
 * Feeds byte streams to Reader::Read and checks either the object graph that comes back or the
 * text of the error. Streams come from the fixture functions or are put together record by record
 * with StreamBuilder, so a test controls ids, order and lengths down to the byte. Tests of valid
 * input go through ReadOk, keep the Document in a local, and walk from its root with the small
 * accessors below. Tests of bad input call Reader::Read directly and look at the Result.
 */
#include "Fixtures.h"
#include "StreamBuilder.h"
#include "engine/platform/nrbf/Reader.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

// A failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. The test then carries on with an empty Document, so callers check the root before they
// use it.
Document ReadOk(const std::vector<uint8_t>& bytes) {
    Result<Document> result = Reader::Read(bytes);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? std::move(result).value() : Document{};
}

// Gives nullptr both when the member is missing and when its value is not a class object, so one
// ASSERT_NE in the caller covers both.
const ClassObject* ClassMember(const ClassObject& object, std::string_view name) {
    const Value* value = object.Member(name);
    return value != nullptr ? value->AsClass() : nullptr;
}

// The placeholder text turns a value of the wrong type into a readable mismatch instead of a null
// dereference.
std::string StringAt(const Value& value) {
    return value.AsString() != nullptr ? value.AsString()->value : "<none>";
}

// No test here expects -999, so a value that is not a primitive fails the comparison.
int64_t IntAt(const Value& value) {
    return value.AsPrimitive() != nullptr ? value.AsPrimitive()->AsInt64() : -999;
}

} // namespace

TEST(NrbfReader, ReadsTheGraphOfAModelAsThePlatformWritesIt) {
    const Document document = ReadOk(PlayerStream());
    const ClassObject* root = document.rootClass();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "PlayerModel");
    EXPECT_EQ(root->meta().libraryName, GameLibrary);
    EXPECT_EQ(StringAt(*root->Member("Name")), "Ann");

    const Primitive* date = root->Member("FirstStart")->AsPrimitive();
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->type(), PrimitiveType::DateTime);
    // Ticks and kind are checked apart because the stream packs them into one 64-bit number, with
    // the kind in the top two bits. Kind 1 is UTC.
    EXPECT_EQ(date->DateTimeTicks(), PlayerFirstStart().Ticks());
    EXPECT_EQ(date->DateTimeKind(), 1);

    // The list: forward reference to the list, its items array (capacity 4), the null run.
    const ClassObject* list = ClassMember(*root, "Items");
    ASSERT_NE(list, nullptr);
    // The reader shows the list as its stored members and does not unwrap it: _size counts the two
    // strings in use, while the _items array below keeps its full capacity of 4, padded with
    // nulls.
    EXPECT_EQ(IntAt(*list->Member("_size")), 2);
    const ArrayObject* items = list->Member("_items")->AsArray();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 4u);
    EXPECT_EQ(StringAt(items->At(0)), "sword");
    EXPECT_EQ(StringAt(items->At(1)), "shield");
    EXPECT_TRUE(items->At(2).IsNull());
    EXPECT_TRUE(items->At(3).IsNull());

    // The dictionary's pairs are value types; the second one reuses the first one's metadata.
    const ClassObject* scores = ClassMember(*root, "Scores");
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(IntAt(*scores->Member("HashSize")), 3);
    ASSERT_NE(ClassMember(*scores, "Comparer"), nullptr);
    const ArrayObject* pairs = scores->Member("KeyValuePairs")->AsArray();
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->size(), 2u);
    const ClassObject* first = pairs->At(0).AsClass();
    const ClassObject* second = pairs->At(1).AsClass();
    // Both pointers are checked in one fatal assertion, since the lines below dereference them.
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_TRUE(first->valueType());
    EXPECT_EQ(first->sharedMeta(), second->sharedMeta());
    EXPECT_EQ(StringAt(*first->Member("key")), "a");
    EXPECT_EQ(IntAt(*second->Member("value")), 2);

    // ClassWithId: the second inner object shares the first one's class record.
    const ClassObject* inner = ClassMember(*root, "Inner");
    const ClassObject* other = ClassMember(*root, "Second");
    ASSERT_TRUE(inner != nullptr && other != nullptr);
    EXPECT_EQ(inner->sharedMeta(), other->sharedMeta());
    EXPECT_EQ(IntAt(*inner->Member("Level")), 5);
    EXPECT_EQ(StringAt(*other->Member("Tag")), "silver");
}

// The root has id 1 and five members. Its values are a new string 3, then references to 3, 1, 4
// and 4. Object 4 is written only after the root, so the reader has to accept a reference to an id
// it has not met yet, and one to an object it is still reading.
TEST(NrbfReader, KeepsSharedReferencesAndCycles) {
    StreamBuilder s;
    s.Header(1).Library(2, GameLibrary);
    s.Class(1, "Node",
            {Str("A"), Str("B"), Cls("Self", "Node", 2), Cls("Child", "Node", 2), Cls("Again", "Node", 2)},
            2);
    // B is a reference back to A's string; Self points at the root; Child and Again at one object.
    s.String(3, "shared").Reference(3).Reference(1).Reference(4).Reference(4);
    // Object 4 takes its layout from class record 1, the root's own, so five values must follow,
    // one for each member of Node.
    s.ClassWithId(4, 1).Null().Null().Null().Null().Null();
    s.End();
    const Document document = ReadOk(s.bytes);
    const ClassObject* root = document.rootClass();
    ASSERT_NE(root, nullptr);
    // These comparisons are between pointers, not contents: a reader that made a second equal copy
    // of the string or the child would fail here.
    EXPECT_EQ(root->Member("A")->AsString(), root->Member("B")->AsString());
    EXPECT_EQ(root->Member("Self")->AsClass(), root);
    EXPECT_EQ(root->Member("Child")->AsClass(), root->Member("Again")->AsClass());
    EXPECT_TRUE(root->Member("Child")->AsClass()->Member("A")->IsNull());
}

TEST(NrbfReader, ReadsEveryPrimitiveType) {
    struct Case {
        uint8_t type;
        std::vector<uint8_t> bytes;
        Primitive expected;
    };
    // The bytes are the bare value without a type code, numbers in little-endian order. 0xFE is
    // 254 as a Byte and -2 as an SByte. A Char takes as many bytes as its UTF-8 form, so U+20AC
    // needs three. A Decimal is text behind a length byte, here 5 for "-1.25". The TimeSpan bytes
    // 80 96 98 make 0x989680, which is 10,000,000 ticks or one second.
    const std::vector<Case> cases = {
        {PtBoolean, {1}, Primitive::Boolean(true)},
        {PtByte, {0xFE}, Primitive::Byte(254)},
        {PtSByte, {0xFE}, Primitive::SByte(-2)},
        {PtChar, {0x41}, Primitive::Char(U'A')},
        {PtChar, {0xE2, 0x82, 0xAC}, Primitive::Char(U'\u20AC')},
        {PtDecimal, {5, '-', '1', '.', '2', '5'}, Primitive::Decimal("-1.25")},
        {PtDouble, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, Primitive::Double(1.5)},
        {PtSingle, {0, 0, 0xC0, 0x3F}, Primitive::Single(1.5f)},
        {PtInt16, {0x00, 0x80}, Primitive::Int16(-32768)},
        {PtUInt16, {0xFF, 0xFF}, Primitive::UInt16(65535)},
        {PtInt32, {0xFF, 0xFF, 0xFF, 0x7F}, Primitive::Int32(2147483647)},
        {PtUInt32, {0xFF, 0xFF, 0xFF, 0xFF}, Primitive::UInt32(4294967295u)},
        {PtInt64, {0, 0, 0, 0, 0, 0, 0, 0x80}, Primitive::Int64(std::numeric_limits<int64_t>::min())},
        {PtUInt64, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Primitive::UInt64(~uint64_t{0})},
        {PtTimeSpan, {0x80, 0x96, 0x98, 0, 0, 0, 0, 0}, Primitive::TimeSpan(10'000'000)},
        // Local kind (top bits 10) with 1 tick.
        {PtDateTime, {1, 0, 0, 0, 0, 0, 0, 0x80}, Primitive::DateTime(1, 2)},
    };
    for (const Case& c : cases) {
        // Once as a typed primitive in an object array, once inline as a typed class member.
        StreamBuilder typed;
        // Here the type code stands in the record in front of the value.
        typed.Header(1).ArraySingleObject(1, 1).Typed(c.type);
        typed.bytes.insert(typed.bytes.end(), c.bytes.begin(), c.bytes.end());
        typed.End();
        const Document fromArray = ReadOk(typed.bytes);
        ASSERT_NE(fromArray.root().AsArray(), nullptr);
        // The code is cast to int because a uint8_t would be printed as a character.
        EXPECT_EQ(*fromArray.root().AsArray()->At(0).AsPrimitive(), c.expected) << int(c.type);

        StreamBuilder member;
        // Here the type code stands in the class record, and the value follows with no record byte
        // of its own.
        member.Header(1).Class(1, "Holder", {Prim("V", c.type)}, 0);
        member.bytes.insert(member.bytes.end(), c.bytes.begin(), c.bytes.end());
        member.End();
        const Document fromMember = ReadOk(member.bytes);
        ASSERT_NE(fromMember.rootClass(), nullptr);
        EXPECT_EQ(*fromMember.rootClass()->Member("V")->AsPrimitive(), c.expected) << int(c.type);
    }
}

TEST(NrbfReader, ReadsPrimitiveArraysAndUntypedClassRecords) {
    StreamBuilder s;
    s.Header(1).Library(2, GameLibrary);
    // Untyped records: every member value is a record, primitives typed inline.
    s.UntypedClass(1, "Loose", {"Count", "Values", "Name"}, 2);
    // The three values follow the order of the names: Count is 42 inline, Values points ahead to
    // array 3, and Name is a string record. The array itself comes after the class is complete.
    s.Typed(PtInt32).I32(42).Reference(3).String(4, "x");
    s.ArraySinglePrimitive(3, 3, PtSingle).F32(0.5f).F32(-1.0f).F32(2.25f);
    s.End();
    const Document document = ReadOk(s.bytes);
    const ClassObject* root = document.rootClass();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->meta().typed);
    EXPECT_EQ(IntAt(*root->Member("Count")), 42);
    const ArrayObject* values = root->Member("Values")->AsArray();
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->size(), 3u);
    // 2.25 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(values->At(2).AsPrimitive()->AsSingle(), 2.25f);

    StreamBuilder system;
    // Library 0 makes the builder write the system form of the record, which carries no library
    // id; isSystem() must report that.
    system.Header(1).UntypedClass(1, "System.Version", {"_Major"}, 0).Typed(PtInt32).I32(4).End();
    const Document version = ReadOk(system.bytes);
    ASSERT_NE(version.rootClass(), nullptr);
    EXPECT_TRUE(version.rootClass()->meta().isSystem());
}

TEST(NrbfReader, ReadsBinaryArraysOfEveryShape) {
    // int[2,3] with lower bounds 1 and 5, row-major.
    StreamBuilder rectangular;
    rectangular.Header(1).BinaryArray(1, 5, {2, 3}, {1, 5}, Prim("", PtInt32));
    // Two rows of three columns make six elements, holding 0, 10, 20 and so on up to 50.
    for (int i = 0; i < 6; ++i) {
        rectangular.I32(i * 10);
    }
    rectangular.End();
    const Document grid = ReadOk(rectangular.bytes);
    const ArrayObject* array = grid.root().AsArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->arrayType(), BinaryArrayType::RectangularOffset);
    EXPECT_EQ(array->lengths(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(array->lowerBounds(), (std::vector<int32_t>{1, 5}));
    // At takes a flat index from zero, whatever the lower bounds are. The last element is row 1,
    // column 2 counted from zero, so 1 * 3 + 2 = 5, and its value is 5 * 10 = 50.
    EXPECT_EQ(IntAt(array->At(5)), 50);

    // int[][]: a jagged array of two primitive arrays, one null.
    StreamBuilder jagged;
    jagged.Header(1).BinaryArray(1, 1, {3}, {}, PrimArray("", PtInt32));
    // The outer array holds references only; the inner arrays 2 and 3 follow it as separate
    // records.
    jagged.Reference(2).Null().Reference(3);
    // Array 3 has length 0, so no element bytes follow its type code. It must come back as an
    // empty array, distinct from the null at index 1.
    jagged.ArraySinglePrimitive(2, 1, PtInt32).I32(7).ArraySinglePrimitive(3, 0, PtInt32).End();
    const Document nested = ReadOk(jagged.bytes);
    const ArrayObject* outer = nested.root().AsArray();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->arrayType(), BinaryArrayType::Jagged);
    ASSERT_NE(outer->At(0).AsArray(), nullptr);
    EXPECT_EQ(IntAt(outer->At(0).AsArray()->At(0)), 7);
    EXPECT_TRUE(outer->At(1).IsNull());
    EXPECT_EQ(outer->At(2).AsArray()->size(), 0u);

    // string[] with a lower bound of 3, and a long null run (ObjectNullMultiple).
    StreamBuilder offset;
    // One string, 298 nulls and one string fill the 300 slots. A run of 298 needs the record with
    // a four-byte count, because the short form stops at 255.
    offset.Header(1)
        .BinaryArray(1, 3, {300}, {3}, Str(""))
        .String(2, "first")
        .Nulls(298)
        .String(3, "last")
        .End();
    const Document strings = ReadOk(offset.bytes);
    const ArrayObject* list = strings.root().AsArray();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 300u);
    EXPECT_EQ(StringAt(list->At(0)), "first");
    EXPECT_TRUE(list->At(298).IsNull());
    EXPECT_EQ(StringAt(list->At(299)), "last");
}

TEST(NrbfReader, ReplacesIllFormedUtf8AsThePlatformDecoderDoes) {
    StreamBuilder s;
    // A string record written by hand: type 6, id 1, length 3, then the three bytes. 0xFF cannot
    // occur in UTF-8, yet the read must succeed with U+FFFD in its place. The length counts the
    // stored bytes, so 3 bytes in the stream become 5 in the result.
    s.Header(1).U8(6).I32(1).U8(3).U8('a').U8(0xFF).U8('b').End();
    const Document document = ReadOk(s.bytes);
    ASSERT_NE(document.root().AsString(), nullptr);
    // The literal is split because a hex escape takes in every hex digit after it, and 'b' is one;
    // unsplit, \xBD would run on into it.
    EXPECT_EQ(document.root().AsString()->value, "a\xEF\xBF\xBD"
                                                 "b");
}

TEST(NrbfReader, RejectsEveryTruncationOfAValidStream) {
    for (const auto& stream : {PlayerStream(), BoostersStream()}) {
        // The whole stream has to be accepted first, so that a failure below can be put down to
        // the cut alone.
        ASSERT_TRUE(Reader::Read(stream).ok());
        // The loop runs from the empty stream to the one that lacks just its last byte, and leaves
        // out the full length.
        for (size_t length = 0; length < stream.size(); ++length) {
            const std::vector<uint8_t> prefix(stream.begin(),
                                              stream.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(Reader::Read(prefix).ok()) << "prefix of " << length << " bytes was accepted";
        }
    }
}

TEST(NrbfReader, SurvivesEverySingleByteCorruption) {
    // Flipping bytes must give either a document or an error, never a crash, a hang or a leak.
    const std::vector<uint8_t> stream = PlayerStream();
    for (size_t i = 0; i < stream.size(); ++i) {
        // In the top byte of a little-endian 32-bit field, 0x7F gives a huge positive number and
        // 0xFF a negative one, so ids, counts and lengths all get extreme values. The result is
        // dropped because some changes, such as another letter in a string, still leave a valid
        // stream.
        for (const uint8_t value : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0xFF}}) {
            std::vector<uint8_t> corrupt = stream;
            corrupt[i] = value;
            (void)Reader::Read(corrupt);
        }
    }
}

TEST(NrbfReader, RejectsMalformedStreams) {
    struct Case {
        const char* name;
        // Held by value: the chained calls return a reference to a temporary builder, which is
        // copied into the case before the temporary dies.
        StreamBuilder stream;
        // A fragment that the error text must contain, so a case cannot pass by failing for some
        // other reason.
        const char* message;
    };
    // Returns a new builder for each case, with root id 1 already in the header.
    auto header = [] {
        StreamBuilder s;
        s.Header(1);
        return s;
    };
    std::vector<Case> cases;
    cases.push_back({"no header", StreamBuilder().U8(11), "no header"});
    // The header is spelled out here because Header() writes version 1.0 only.
    cases.push_back({"version 2.0", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "version"});
    cases.push_back({"unknown record", header().U8(99), "unexpected record type 99"});
    cases.push_back({"remoting record", header().U8(21), "not supported"});
    cases.push_back({"no message end", header().String(1, "x"), "end of data"});
    // The stream is well formed, but its one object has id 2 while the header names 1 as the root.
    cases.push_back({"root missing", header().String(2, "x").End(), "root object 1"});
    cases.push_back({"duplicate id", header().String(1, "x").String(1, "y").End(), "used twice"});
    cases.push_back({"id zero", StreamBuilder().Header(0).String(0, "x").End(), "object id 0"});
    cases.push_back({"string longer than the data", header().U8(6).I32(1).U8(50).Raw("abc"), "exceeds"});
    // Five groups of seven set bits make 2^35 - 1, which no 32-bit length can hold.
    cases.push_back(
        {"7-bit length overflow", header().U8(6).I32(1).Raw("\xFF\xFF\xFF\xFF\x7F"), "out of range"});
    cases.push_back({"unknown library", header().Class(1, "C", {}, 7).End(), "unknown library id 7"});
    // The member's value is null, but the library id in its type information is checked all the
    // same.
    cases.push_back({"member class in unknown library",
                     header().Class(1, "C", {Cls("M", "D", 9)}, 0).Null().End(), "unknown library id 9"});
    cases.push_back({"unknown metadata", header().ClassWithId(1, 5).End(), "metadata"});
    // References may point ahead, so a missing target is only certain once the stream has ended.
    cases.push_back(
        {"unresolved reference", header().ArraySingleObject(1, 1).Reference(8).End(), "never defines"});
    cases.push_back({"negative member count", header().U8(4).I32(1).Lps("C").I32(-1), "member count"});
    // The count claims 1000 names while two bytes are left, so the reader can refuse it before it
    // sets anything aside for them.
    cases.push_back(
        {"member count beyond the data", header().U8(4).I32(1).Lps("C").I32(1000).Lps("a"), "member count"});
    cases.push_back({"bad binary type", header().U8(4).I32(1).Lps("C").I32(1).Lps("a").U8(9), "binary type"});
    cases.push_back({"bad primitive type", header().Class(1, "C", {Prim("V", 4)}, 0), "primitive type"});
    cases.push_back({"String as typed primitive", header().ArraySingleObject(1, 1).Typed(18).Lps("x").End(),
                     "primitive type"});
    cases.push_back(
        {"malformed decimal", header().ArraySingleObject(1, 1).Typed(PtDecimal).Lps("1e5").End(), "decimal"});
    // The top two bits are 0 and the other 62 are all set: 4,611,686,018,427,387,903 ticks, above
    // the DateTime maximum of 3,155,378,975,999,999,999.
    cases.push_back({"ticks out of range",
                     header().Class(1, "C", {Prim("D", PtDateTime)}, 0).I64(0x3FFF'FFFF'FFFF'FFFF).End(),
                     "out of range"});
    // 0xC3 opens a two-byte sequence, but 0x28 is not a continuation byte. Unlike a string, a
    // single character is rejected and not replaced.
    cases.push_back({"ill-formed char",
                     header().ArraySingleObject(1, 1).Typed(PtChar).U8(0xC3).U8(0x28).End(), "character"});
    cases.push_back({"negative array length", header().ArraySingleString(1, -1).End(), "negative"});
    // 1000 Int64 elements need 8000 bytes and only 8 follow.
    cases.push_back({"primitive array longer than the data",
                     header().ArraySinglePrimitive(1, 1000, PtInt64).I64(0), "does not fit"});
    cases.push_back(
        {"null run past the array", header().ArraySingleString(1, 3).Nulls256(4).End(), "null run"});
    cases.push_back({"empty null run", header().ArraySingleString(1, 3).Nulls256(0).End(), "empty null run"});
    // Null runs may also cover class members, so a run of 3 has to be checked against the two
    // members there are.
    cases.push_back({"null run past the members",
                     header().Class(1, "C", {Str("A"), Str("B")}, 0).Nulls256(3).End(), "null run"});
    // Length and run agree, so no mismatch stops this one. A stream of a few dozen bytes claims
    // 2,147,483,647 values, and only the limit on values keeps the reader from building them.
    cases.push_back({"null run beyond the value limit",
                     header().ArraySingleObject(1, 0x7FFFFFFF).Nulls(0x7FFFFFFF).End(), "limit"});
    cases.push_back({"rank 0", header().BinaryArray(1, 2, {}, {}, Str("")).End(), "rank"});
    cases.push_back(
        {"single array of rank 2", header().BinaryArray(1, 0, {1, 1}, {}, Str("")).Null().End(), "rank"});
    // 0x10000 * 0x10000 is 2^32, which would wrap to 0 in 32-bit arithmetic and pass for an empty
    // array.
    cases.push_back({"element count overflow",
                     header().BinaryArray(1, 2, {0x10000, 0x10000}, {}, Str("")).End(), "lengths"});
    cases.push_back(
        {"unknown array kind", header().BinaryArray(1, 6, {1}, {}, Str("")).Null().End(), "array kind"});
    // Record 11 ends the message, but the array still waits for its one element.
    cases.push_back(
        {"object record in a primitive slot", header().ArraySingleObject(1, 1).U8(11), "unexpected record"});
    for (const Case& c : cases) {
        const Result<Document> result = Reader::Read(c.stream.bytes);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error().find(c.message), std::string::npos) << c.name << ": " << result.error();
    }
}

TEST(NrbfReader, LimitsNestingAndValueCounts) {
    // Value-type records nested inline, each inside the previous one.
    auto nested = [](int depth) {
        StreamBuilder s;
        s.Header(1);
        s.Class(1, "Box", {Obj("Inner")}, 0);
        for (int i = 0; i < depth; ++i) {
            // Ids run -2, -3, -4 and so on, so they never repeat or meet the root's 1. Each record
            // is the Inner value of the one before it, which adds one level of nesting per turn.
            s.Class(-(i + 2), "Box" + std::to_string(i), {Obj("Inner")}, 0);
        }
        // The single null fills the Inner member of the deepest box and so completes all the boxes
        // around it.
        s.Null().End();
        return s.bytes;
    };
    // Ten levels must pass and 200 must fail; the exact limit is left open between the two.
    EXPECT_TRUE(Reader::Read(nested(10)).ok());
    const Result<Document> deep = Reader::Read(nested(200));
    EXPECT_FALSE(deep.ok());
    EXPECT_NE(deep.error().find("nested deeper"), std::string::npos) << deep.error();

    ReaderOptions small;
    small.maxValues = 100;
    StreamBuilder wide;
    wide.Header(1).ArraySingleString(1, 101).Nulls256(101).End();
    // The same bytes pass under the default options, so the rejection on the next line comes from
    // maxValues alone: 101 nulls against a limit of 100.
    EXPECT_TRUE(Reader::Read(wide.bytes).ok());
    EXPECT_FALSE(Reader::Read(wide.bytes, small).ok());
}
