/*
 * Compares the bytes the writer produces with streams assembled record by record in a
 * StreamBuilder or supplied by the fixtures. Models go through WriteBinary, while hand-made or
 * re-read Document graphs go through Writer::Write, and either way the result is checked for
 * success before its bytes are compared. Graphs that have no valid encoding must come back as a
 * failed result. The growth rules for list and dictionary sizes are checked on their own, as plain
 * numbers.
 */
#include "Fixtures.h"
#include "StreamBuilder.h"
#include "TestModels.h"
#include "engine/platform/nrbf/Reader.h"
#include "engine/platform/nrbf/Serialization.h"
#include "engine/platform/nrbf/Writer.h"

#include <gtest/gtest.h>

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

// These values have to agree with what PlayerStream() encodes, because the first test compares the
// two byte for byte. Change one and the other must follow.
PlayerModel SamplePlayer() {
    PlayerModel player;
    player.Name = "Ann";
    player.Items = {"sword", "shield"};
    player.Scores.Set("a", 1);
    player.Scores.Set("b", 2);
    player.FirstStart = PlayerFirstStart();
    player.Inner = {5, "gold"};
    player.Second = {7, "silver"};
    return player;
}

// Offset and a few bytes around the first difference, for readable failures.
std::string FirstDifference(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected) {
    // If one stream is a prefix of the other, the scan stops at the shorter length. With 10 bytes
    // written and 12 expected, all ten equal, the message reads "offset 10 of 10 / 12 bytes",
    // which shows a missing tail rather than a wrong byte.
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) {
        ++i;
    }
    if (i == actual.size() && i == expected.size()) {
        return "identical";
    }
    return "first difference at offset " + std::to_string(i) + " of " + std::to_string(actual.size()) +
           " / " + std::to_string(expected.size()) + " bytes";
}

} // namespace

TEST(NrbfWriter, WritesModelsByteForByteAsThePlatformDoes) {
    const Result<std::vector<uint8_t>> player = WriteBinary(SamplePlayer());
    ASSERT_TRUE(player.ok()) << player.error();
    EXPECT_EQ(player.value(), PlayerStream()) << FirstDifference(player.value(), PlayerStream());

    const Result<std::vector<uint8_t>> boosters = WriteBinary(BoostersModel{});
    ASSERT_TRUE(boosters.ok()) << boosters.error();
    EXPECT_EQ(boosters.value(), BoostersStream()) << FirstDifference(boosters.value(), BoostersStream());

    // Nullable flags: the set one typed by its value's type and written as a typed primitive, the
    // unset one typed as Nullable and written as the null record.
    const std::string nullable = "System.Nullable`1[" + Core("System.Boolean") + "]";
    StreamBuilder flags;
    flags.Header(1).Library(2, GameLibrary);
    // Object ids and library ids come from one sequence: the root takes 1 and its library 2, so
    // the trailing 2 here points back at the Library record.
    flags.Class(1, "VersionsModel+ConfigModel",
                {Sys("EnablePremiumImages", "System.Boolean"), Sys("OpenTutorial", nullable)}, 2);
    flags.Typed(PtBoolean).U8(1).Null().End();
    FlagsModel model;
    model.EnablePremiumImages = true;
    const Result<std::vector<uint8_t>> written = WriteBinary(model);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(written.value(), flags.bytes) << FirstDifference(written.value(), flags.bytes);
}

TEST(NrbfWriter, RewritesAGraphItReadAsItWas) {
    for (const auto& stream : {PlayerStream(), BoostersStream()}) {
        const Result<Document> document = Reader::Read(stream);
        ASSERT_TRUE(document.ok()) << document.error();
        // Nothing is changed between reading and writing, so whatever the bytes depend on, such as
        // ids, record order and null runs, has to survive in the Document.
        const Result<std::vector<uint8_t>> rewritten = Writer::Write(document.value());
        ASSERT_TRUE(rewritten.ok()) << rewritten.error();
        EXPECT_EQ(rewritten.value(), stream) << FirstDifference(rewritten.value(), stream);
    }
}

TEST(NrbfWriter, WritesSharedObjectsOnceAndCyclesAsReferences) {
    Document document;
    auto meta = std::make_shared<ClassMeta>();
    meta->name = "Node";
    meta->libraryName = std::string(GameLibrary);
    meta->memberNames = {"A", "B", "Self"};
    meta->memberTypes = {MemberType::ForString(), MemberType::ForString(),
                         MemberType::ForClass("Node", std::string(GameLibrary))};
    ClassObject* root = document.NewClass(meta);
    StringObject* shared = document.NewString("shared");
    // Both slots hold the same pointer, and identity is what counts here. The first use writes the
    // string in full under id 3, the second only a reference to 3.
    root->ValueAt(0) = shared;
    root->ValueAt(1) = shared;
    // The root holds itself, so the writer must already know its id 1 while still writing its
    // members; following the pointer again would never end.
    root->ValueAt(2) = root;
    document.SetRoot(root);

    StreamBuilder expected;
    expected.Header(1).Library(2, GameLibrary);
    expected.Class(1, "Node", {Str("A"), Str("B"), Cls("Self", "Node", 2)}, 2);
    expected.String(3, "shared").Reference(3).Reference(1).End();
    const Result<std::vector<uint8_t>> written = Writer::Write(document);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(written.value(), expected.bytes) << FirstDifference(written.value(), expected.bytes);
}

TEST(NrbfWriter, WritesRunsOfNullsInTheirShortestRecord) {
    struct Case {
        int32_t nulls;
        std::vector<uint8_t> tail;
    };
    // Each tail is the record's type byte followed by its count. A single null needs no count, up
    // to 255 nulls fit a one-byte count, and from 256 on the count takes four bytes, lowest first:
    // 300 is 0x012C, hence 2C 01 00 00.
    const std::vector<Case> cases = {
        {1, {10}},
        {2, {13, 2}},
        {255, {13, 255}},
        {256, {14, 0x00, 0x01, 0, 0}},
        {300, {14, 0x2C, 0x01, 0, 0}},
    };
    for (const Case& c : cases) {
        Document document;
        // One element more than the nulls: slot 0 takes a string and the untouched rest stay null,
        // forming a single run that reaches the end of the array.
        ArrayObject* array = document.NewSingleArray(MemberType::ForString(), c.nulls + 1);
        array->At(0) = document.NewString("x");
        document.SetRoot(array);
        StreamBuilder expected;
        expected.Header(1).ArraySingleString(1, c.nulls + 1).String(2, "x");
        expected.bytes.insert(expected.bytes.end(), c.tail.begin(), c.tail.end());
        expected.End();
        const Result<std::vector<uint8_t>> written = Writer::Write(document);
        ASSERT_TRUE(written.ok()) << written.error();
        EXPECT_EQ(written.value(), expected.bytes) << c.nulls << " nulls";
    }
}

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
    Document primitiveRoot;
    primitiveRoot.SetRoot(Primitive::Int32(1));
    EXPECT_FALSE(Writer::Write(primitiveRoot).ok());

    Document mistyped;
    auto meta = std::make_shared<ClassMeta>();
    meta->name = "C";
    meta->memberNames = {"Count"};
    meta->memberTypes = {MemberType::ForPrimitive(PrimitiveType::Int32)};
    ClassObject* object = mistyped.NewClass(meta);
    // The member is declared Int32 but holds a string. The error has to name class and member as
    // "C.Count", so that a bad value can be found in a large graph.
    object->ValueAt(0) = mistyped.NewString("not a number");
    mistyped.SetRoot(object);
    const auto result = Writer::Write(mistyped);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find("C.Count"), std::string::npos) << result.error();

    Document noLibrary;
    auto orphan = std::make_shared<ClassMeta>();
    orphan->name = "C";
    orphan->memberNames = {"Child"};
    orphan->memberTypes = {MemberType::ForClass("D", "")};
    noLibrary.SetRoot(noLibrary.NewClass(orphan));
    EXPECT_FALSE(Writer::Write(noLibrary).ok());
}

TEST(NrbfWriter, SizesListsAndDictionariesAsThePlatformGrowsThem) {
    // An empty list has no storage, the first item brings 4 slots, and each growth doubles them: 5
    // items need 8, and 1000 need 1024.
    EXPECT_EQ(ListCapacity(0), 0);
    EXPECT_EQ(ListCapacity(1), 4);
    EXPECT_EQ(ListCapacity(5), 8);
    EXPECT_EQ(ListCapacity(1000), 1024);
    // Growth doubles the size and moves up to the next prime in the platform's table, starting
    // from 3. A fourth entry takes 3 to 6 and so to 7, an eighth takes 7 to 14 and so to 17. The
    // counts sit on both sides of such steps.
    const std::vector<std::pair<int32_t, int32_t>> hashSizes = {
        {0, 0},   {1, 3},   {3, 3},    {4, 7},       {7, 7},      {8, 17},
        {18, 37}, {38, 89}, {90, 197}, {1000, 1931}, {5000, 8419}};
    for (const auto& [count, size] : hashSizes) {
        EXPECT_EQ(DictionaryHashSize(count), size) << count;
    }
}
