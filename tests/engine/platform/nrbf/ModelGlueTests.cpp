#include "Fixtures.h"
#include "StreamBuilder.h"
#include "TestModels.h"
#include "engine/platform/nrbf/Serialization.h"

#include <gtest/gtest.h>

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

// Builds the model for the full round trip. AlsoOptional is deliberately absent from the
// assignments: it stays unset, so the stream carries a null object beside the filled Optional.
KitchenSinkModel FilledSink() {
    KitchenSinkModel sink;
    sink.Tiny = -128;
    sink.Short = 1;
    // The lowest 64-bit value shows up any step that passes through a double or negates the
    // number.
    sink.Long = std::numeric_limits<int64_t>::min();
    sink.Huge = 42;
    sink.Ratio = -0.125;
    sink.MaybeText = "present";
    sink.Span = engine::TimeSpan(-123456789);
    sink.Kind = GameEnums::Symboltems::AllIn;
    sink.WideKind = GameEnums::Wide::Zero;
    sink.Optional = std::make_unique<InnerModel>(InnerModel{3, "three"});
    // The second child has an empty text, which must not be confused with a missing one.
    sink.Children = {{1, "one"}, {2, ""}};
    sink.Numbers = {5, -6, 7, 8, 9};
    sink.Tags = {"x", "y"};
    // The empty row in the middle must keep its place between the other two.
    sink.Grid = {{1, 2}, {}, {3}};
    sink.Groups = {{"b", {"b1"}}, {"a", {}}};
    // "zeta" is set before "alpha", so a reader or writer that sorted the inner dictionary would
    // be noticed.
    sink.Texts.Set("en", {{"zeta", "Z"}, {"alpha", "A"}});
    sink.Texts.Set("de", {});
    sink.MaybeKind = GameEnums::Symboltems::Hint;
    return sink;
}

// Compares field by field so that a failure names the field at fault instead of reporting two
// unequal models.
void ExpectSameSink(const KitchenSinkModel& actual, const KitchenSinkModel& expected) {
    EXPECT_EQ(actual.Tiny, expected.Tiny);
    EXPECT_EQ(actual.Short, expected.Short);
    EXPECT_EQ(actual.Long, expected.Long);
    EXPECT_EQ(actual.Huge, expected.Huge);
    EXPECT_EQ(actual.Ratio, expected.Ratio);
    EXPECT_EQ(actual.MaybeText, expected.MaybeText);
    EXPECT_EQ(actual.Span, expected.Span);
    EXPECT_EQ(actual.Kind, expected.Kind);
    EXPECT_EQ(actual.WideKind, expected.WideKind);
    // Both pointers must agree on being null before either is followed. ASSERT returns from this
    // helper only, so the calling test carries on after a failure here.
    ASSERT_EQ(actual.Optional == nullptr, expected.Optional == nullptr);
    if (actual.Optional) {
        EXPECT_EQ(*actual.Optional, *expected.Optional);
    }
    EXPECT_EQ(actual.AlsoOptional, expected.AlsoOptional);
    EXPECT_EQ(actual.Children, expected.Children);
    EXPECT_EQ(actual.Numbers, expected.Numbers);
    EXPECT_EQ(actual.Tags, expected.Tags);
    EXPECT_EQ(actual.Grid, expected.Grid);
    EXPECT_EQ(actual.Groups, expected.Groups);
    EXPECT_EQ(actual.Texts, expected.Texts);
    EXPECT_EQ(actual.MaybeKind, expected.MaybeKind);
}

// A PlayerModel stream whose Inner.Level is written as `level` (one primitive member record).
std::vector<uint8_t> PlayerWithLevel(uint8_t type, const std::vector<uint8_t>& level) {
    // Object 1 is the root and points to object 3, whose record comes right after it; id 2 is the
    // library that both classes name.
    StreamBuilder s;
    s.Header(1).Library(2, GameLibrary);
    s.Class(1, "PlayerModel", {Cls("Inner", "PlayerModel+InnerModel", 2)}, 2).Reference(3);
    s.Class(3, "PlayerModel+InnerModel", {Prim("Level", type)}, 2);
    // A primitive member stands in the stream as bare bytes with no record header, so `level` must
    // be exactly as long as its type demands. One byte too few and the end record would be read as
    // part of the number.
    s.bytes.insert(s.bytes.end(), level.begin(), level.end());
    s.End();
    return s.bytes;
}

} // namespace

TEST(NrbfModels, ReadsTheFixturesIntoModels) {
    const Result<PlayerModel> player = ReadBinary<PlayerModel>(PlayerStream());
    ASSERT_TRUE(player.ok()) << player.error();
    EXPECT_EQ(player->Name, "Ann");
    EXPECT_EQ(player->Items, (std::vector<std::string>{"sword", "shield"}));
    EXPECT_EQ(player->Scores.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(player->Scores.GetValueOrDefault("b"), 2);
    EXPECT_EQ(player->FirstStart, PlayerFirstStart());
    EXPECT_EQ(player->FirstStart.Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(player->Inner, (InnerModel{5, "gold"}));
    EXPECT_EQ(player->Second, (InnerModel{7, "silver"}));

    const Result<BoostersModel> boosters = ReadBinary<BoostersModel>(BoostersStream());
    ASSERT_TRUE(boosters.ok()) << boosters.error();
    // The stream's dictionary equals the one the constructor sets, so this compares with a fresh
    // model instead of listing the entries.
    EXPECT_EQ(boosters->MagicItems, BoostersModel{}.MagicItems);
    EXPECT_TRUE(boosters->MagicItemsUnlim.MagicItems.Empty());
}

TEST(NrbfModels, RoundTripsEveryFieldKind) {
    const KitchenSinkModel sink = FilledSink();
    const Result<std::vector<uint8_t>> bytes = WriteBinary(sink);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    const Result<KitchenSinkModel> read = ReadBinary<KitchenSinkModel>(bytes.value());
    ASSERT_TRUE(read.ok()) << read.error();
    // The helper compares against the source model, so the values in FilledSink can change without
    // any edit here.
    ExpectSameSink(read.value(), sink);

    // Defaults (null objects, empty containers) survive as well, and the second write is identical.
    const Result<std::vector<uint8_t>> defaults = WriteBinary(KitchenSinkModel{});
    ASSERT_TRUE(defaults.ok());
    const Result<KitchenSinkModel> again = ReadBinary<KitchenSinkModel>(defaults.value());
    ASSERT_TRUE(again.ok()) << again.error();
    ExpectSameSink(again.value(), KitchenSinkModel{});
    EXPECT_EQ(WriteBinary(again.value()).value(), defaults.value());
}

TEST(NrbfModels, KeepsDictionaryInsertionOrderAndMaskArrays) {
    ProgressModel progress;
    progress.Timestamp = 638000000000000000;
    progress.Time = 12.5f;
    // The keys are in neither rising nor falling order, so any sorting on the way would show in
    // Keys() below.
    for (const int area : {42, 7, 19, 0}) {
        progress.Mask.Set(area, engine::nrbf::Array<float>{area * 1.0f, -2.0f, 0.25f});
    }
    const Result<std::vector<uint8_t>> bytes = WriteBinary(progress);
    ASSERT_TRUE(bytes.ok());
    const Result<ProgressModel> read = ReadBinary<ProgressModel>(bytes.value());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->Mask.Keys(), (std::vector<int>{42, 7, 19, 0}));
    EXPECT_EQ(read->Mask, progress.Mask);
    EXPECT_EQ(read->Time, 12.5f);

    // The mask's values are single-dimension primitive arrays of floats.
    const Result<Document> document = Reader::Read(bytes.value());
    ASSERT_TRUE(document.ok());
    // A dictionary is stored as an object whose KeyValuePairs member is an array of pair objects;
    // the checks go down to the first pair.
    const ClassObject* mask = document->rootClass()->Member("Mask")->AsClass();
    const ClassObject* pair = mask->Member("KeyValuePairs")->AsArray()->At(0).AsClass();
    // Index 1 is the pair's value, since the key is its first member.
    EXPECT_EQ(pair->meta().memberTypes[1], MemberType::ForPrimitiveArray(PrimitiveType::Single));
    EXPECT_EQ(pair->Member("value")->AsArray()->elementType(),
              MemberType::ForPrimitive(PrimitiveType::Single));
}

TEST(NrbfModels, DescribesCollectionsOfModelsWithThePlatformsTypeNames) {
    KitchenSinkModel sink;
    sink.Children = {{1, "a"}};
    const Result<Document> document = ToDocument(sink);
    ASSERT_TRUE(document.ok());
    const ClassObject* root = document->rootClass();
    const int children = root->meta().IndexOf("Children");
    // IndexOf gives a negative number for an unknown name, which the cast to size_t would turn
    // into a huge index, so the test stops here first.
    ASSERT_GE(children, 0);
    // The list itself is a platform class and is described without a library, although its element
    // type comes from the game's. The backing array below is described as belonging to the game's
    // library.
    EXPECT_EQ(root->meta().memberTypes[static_cast<size_t>(children)],
              MemberType::ForSystemClass(ListOf(Game("PlayerModel+InnerModel"))));
    const ClassObject* list = root->Member("Children")->AsClass();
    EXPECT_EQ(list->meta().memberTypes[0],
              MemberType::ForClass("PlayerModel+InnerModel[]", std::string(GameLibrary)));
    const ArrayObject* items = list->Member("_items")->AsArray();
    // One child but four slots: the array has the capacity a platform list takes on its first Add.
    // The item count is kept in _size, not in the array length.
    EXPECT_EQ(items->size(), 4u);
    EXPECT_EQ(items->elementType(), MemberType::ForClass("PlayerModel+InnerModel", std::string(GameLibrary)));
    EXPECT_EQ(root->meta().memberTypes[static_cast<size_t>(root->meta().IndexOf("Grid"))],
              MemberType::ForSystemClass("System.Int32[][]"));
    // An array of arrays is recorded as jagged, not as a rectangular array of two dimensions.
    EXPECT_EQ(root->Member("Grid")->AsArray()->arrayType(), BinaryArrayType::Jagged);
}

TEST(NrbfModels, SkipsUnknownMembersAndKeepsDefaultsForAbsentOnes) {
    StreamBuilder s;
    s.Header(1).Library(2, GameLibrary);
    // An older version's PlayerModel: an extra primitive, an extra string, an extra object of a class we
    // do not know (with a list inside), and no Items, Scores or Second at all.
    s.Class(1, "PlayerModel",
            {Prim("Obsolete", PtInt64), Str("Name"), Str("OldNote"), Cls("Legacy", "LegacyModel", 2),
             Cls("Inner", "PlayerModel+InnerModel", 2)},
            2);
    // The values follow the member list above: 99 for Obsolete, two strings, then forward
    // references to objects 5 and 6. Unknown members must still be consumed at their right width,
    // or Inner would be read from the wrong place.
    s.I64(99).String(3, "Bo").String(4, "note").Reference(5).Reference(6);
    // The unknown object points to array 7, which arrives last, so records nobody asks for must
    // still be parsed and their references resolved.
    s.Class(5, "LegacyModel", {StrArray("Things")}, 2).Reference(7);
    s.Class(6, "PlayerModel+InnerModel", {Str("Tag"), Prim("Retired", PtBoolean)}, 2).String(8, "t").U8(1);
    s.ArraySingleString(7, 1).String(9, "thing").End();

    const Result<PlayerModel> player = ReadBinary<PlayerModel>(s.bytes);
    ASSERT_TRUE(player.ok()) << player.error();
    EXPECT_EQ(player->Name, "Bo");
    // Level is absent from the record and stays 0, while Tag is found by name although an unknown
    // Boolean follows it.
    EXPECT_EQ(player->Inner, (InnerModel{0, "t"}));
    EXPECT_TRUE(player->Items.empty());
    EXPECT_EQ(player->Second, InnerModel{});

    // Defaults the constructor sets survive when the record lacks the member.
    StreamBuilder partial;
    // The class is written with no members at all, so everything in the resulting model comes from
    // its constructor.
    partial.Header(1).Library(2, GameLibrary).Class(1, "MagicItemsModel", {}, 2).End();
    const Result<BoostersModel> boosters = ReadBinary<BoostersModel>(partial.bytes);
    ASSERT_TRUE(boosters.ok()) << boosters.error();
    EXPECT_EQ(boosters->MagicItems.Count(), 2u);
}

TEST(NrbfModels, RejectsARootOfAnotherClass) {
    const Result<InnerModel> inner = ReadBinary<InnerModel>(PlayerStream());
    ASSERT_FALSE(inner.ok());
    // The error names the class that was found, which tells the caller what kind of stream this
    // is.
    EXPECT_NE(inner.error().find("root is of class PlayerModel"), std::string::npos) << inner.error();

    StreamBuilder array;
    // A string array of length 0 as object 1, the root: a valid stream, but its root is no class.
    array.Header(1).ArraySingleString(1, 0).End();
    EXPECT_FALSE(ReadBinary<PlayerModel>(array.bytes).ok());
}

TEST(NrbfModels, ConvertsNumbersOnlyWithoutLoss) {
    struct Case {
        uint8_t type;
        std::vector<uint8_t> bytes;
        bool ok;
        int level;
    };
    // The bytes are little-endian. {0, 0, 0, 0x80} is 2147483648, one more than an int holds, and
    // the Int64 case is 4294967296, which a plain cast would turn into 0. The byte 200 must stay
    // 200 and not become -56. The double is exactly 1.0 and is refused all the same: a
    // floating-point number or a Boolean is not converted to an integer, whatever its value.
    const std::vector<Case> cases = {
        {PtInt32, {0x2A, 0, 0, 0}, true, 42},
        {PtInt16, {0xFF, 0xFF}, true, -1},
        {PtByte, {200}, true, 200},
        {PtUInt32, {0xFF, 0xFF, 0xFF, 0x7F}, true, 2147483647},
        {PtUInt32, {0, 0, 0, 0x80}, false, 0},
        {PtInt64, {0, 0, 0, 0, 1, 0, 0, 0}, false, 0},
        {PtDouble, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, false, 0},
        {PtBoolean, {1}, false, 0},
    };
    for (const Case& c : cases) {
        const Result<PlayerModel> player = ReadBinary<PlayerModel>(PlayerWithLevel(c.type, c.bytes));
        EXPECT_EQ(player.ok(), c.ok) << int(c.type) << ": " << player.error();
        if (player.ok()) {
            EXPECT_EQ(player->Inner.Level, c.level);
        } else {
            // The path has to stand at the very start of the message and runs from the root class
            // down to the member.
            EXPECT_EQ(player.error().rfind("PlayerModel.Inner.Level: ", 0), 0u) << player.error();
        }
    }

    // A string where an object belongs names the member path too.
    StreamBuilder s;
    s.Header(1).Library(2, GameLibrary);
    s.Class(1, "PlayerModel", {Str("Items")}, 2).String(2, "oops").End();
    const Result<PlayerModel> wrong = ReadBinary<PlayerModel>(s.bytes);
    ASSERT_FALSE(wrong.ok());
    EXPECT_NE(wrong.error().find("PlayerModel.Items: expected a list, found a string"), std::string::npos)
        << wrong.error();
}

TEST(NrbfModels, ReadsEnumerationsInBothForms) {
    // As the platform writes an enum field (a value-type record with value__), and as a bare integer.
    StreamBuilder s;
    s.Header(1).Library(2, GameLibrary);
    // Kind is declared as a class member and WideKind as a plain Int32, so one stream covers both
    // forms.
    s.Class(1, "KitchenSinkModel", {Cls("Kind", "GameEnums+Symboltems", 2), Prim("WideKind", PtInt32)}, 2);
    // A value type is written in place, where a reference would otherwise stand, and carries a
    // negative id because nothing refers back to it. WideKind's value therefore comes only after
    // this whole record.
    s.Class(-3, "GameEnums+Symboltems", {Prim("value__", PtByte)}, 2).U8(2);
    s.I32(100000).End();
    const Result<KitchenSinkModel> read = ReadBinary<KitchenSinkModel>(s.bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->Kind, GameEnums::Symboltems::AllIn);
    EXPECT_EQ(read->WideKind, GameEnums::Wide::Big);

    // A value beyond the enumeration's underlying type is refused.
    StreamBuilder big;
    big.Header(1).Library(2, GameLibrary);
    // 300 does not fit into a byte; a cast without a range check would quietly leave 44.
    big.Class(1, "KitchenSinkModel", {Prim("Kind", PtInt32)}, 2).I32(300).End();
    EXPECT_FALSE(ReadBinary<KitchenSinkModel>(big.bytes).ok());
}

TEST(NrbfModels, RefusesBrokenCollections) {
    const std::string string = Core("System.String");
    // Builds a player whose Items list has a backing array of two slots, "a" and null, and claims
    // `size` items in _size.
    auto list = [&](int32_t size) {
        StreamBuilder s;
        s.Header(1).Library(2, GameLibrary);
        s.Class(1, "PlayerModel", {Sys("Items", ListOf(string))}, 2).Reference(3);
        s.Class(3, ListOf(string), {StrArray("_items"), Prim("_size", PtInt32), Prim("_version", PtInt32)},
                0);
        s.Reference(4).I32(size).I32(0);
        s.ArraySingleString(4, 2).String(5, "a").Null().End();
        return s.bytes;
    };
    const Result<PlayerModel> ok = ReadBinary<PlayerModel>(list(2));
    ASSERT_TRUE(ok.ok()) << ok.error();
    // The null slot counts as an item and reads as an empty string, because the vector's elements
    // cannot hold null.
    EXPECT_EQ(ok->Items, (std::vector<std::string>{"a", ""}));
    // Three items would reach past the two slots, and a negative count is no count at all; both
    // must fail before the array is indexed.
    EXPECT_FALSE(ReadBinary<PlayerModel>(list(3)).ok());
    EXPECT_FALSE(ReadBinary<PlayerModel>(list(-1)).ok());

    // Two entries with one key: the platform refuses such a dictionary, so do we.
    const std::string int32 = Core("System.Int32");
    const std::string pair = PairOf(string, int32);
    StreamBuilder s;
    s.Header(1).Library(2, GameLibrary);
    s.Class(1, "PlayerModel", {Sys("Scores", DictionaryOf(string, int32))}, 2).Reference(3);
    s.Class(3, DictionaryOf(string, int32),
            {Prim("Version", PtInt32), Prim("HashSize", PtInt32), Sys("KeyValuePairs", pair + "[]")}, 0);
    // Values for Version and HashSize, then the reference to the pair array with id 4.
    s.I32(2).I32(3).Reference(4);
    s.BinaryArray(4, 0, {2}, {}, Sys("", pair));
    // Pairs are value types, so they stand inside the array under negative ids. This first one
    // also defines the layout of the class.
    s.Class(-5, pair, {Str("key"), Prim("value", PtInt32)}, 0).String(6, "k").I32(1);
    // The second pair borrows the layout of -5 and gives string 6 as its key, so both keys are "k"
    // and only the values, 1 and 2, differ.
    s.ClassWithId(-7, -5).Reference(6).I32(2).End();
    const Result<PlayerModel> duplicate = ReadBinary<PlayerModel>(s.bytes);
    ASSERT_FALSE(duplicate.ok());
    // The index is that of the second entry: the first "k" is accepted, and the repeat is the one
    // reported.
    EXPECT_NE(duplicate.error().find("PlayerModel.Scores[1]: duplicate key"), std::string::npos)
        << duplicate.error();
}

TEST(NrbfModels, LimitsModelNesting) {
    // Builds a linked chain of `length` nodes, each owning the next. The head keeps its default
    // Value and the node i steps after it gets i, so two steps from the head the value is 2.
    auto chain = [](int length) {
        NodeModel head;
        NodeModel* node = &head;
        for (int i = 1; i < length; ++i) {
            node->Next = std::make_unique<NodeModel>();
            node->Next->Value = i;
            node = node->Next.get();
        }
        // Returning the head hands over the whole chain; `node` is only a cursor into it and ends
        // with the lambda.
        return head;
    };
    const Result<std::vector<uint8_t>> shallow = WriteBinary(chain(20));
    ASSERT_TRUE(shallow.ok());
    const Result<NodeModel> read = ReadBinary<NodeModel>(shallow.value());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->Next->Next->Value, 2);

    // References keep the stream flat, so only the model reader's own limit stops a deep chain.
    const Result<std::vector<uint8_t>> deep = WriteBinary(chain(200));
    // Writing 200 levels succeeds, so the refusal that follows belongs to reading. A chain of 20
    // has passed both ways, which puts the limit between the two lengths.
    ASSERT_TRUE(deep.ok());
    const Result<NodeModel> tooDeep = ReadBinary<NodeModel>(deep.value());
    ASSERT_FALSE(tooDeep.ok());
    EXPECT_NE(tooDeep.error().find("nested deeper"), std::string::npos) << tooDeep.error();
}

TEST(NrbfModels, KeepsNullApartFromEmptyThroughBothFormats) {
    NullsModel nulls;
    // Name needs no call here because it starts out null, whereas Other has a default that is not
    // null.
    nulls.Other = engine::nrbf::Text::Null();
    nulls.Items.SetNull();
    nulls.Tags.SetNull();
    nulls.Scores.SetNull();
    nulls.Inner.SetNull();
    NullsModel empties;
    // Without this assignment Name would stay null and the model would not be the all-empty
    // counterpart. Inner is left alone, as its default is already a value.
    empties.Name = "";
    empties.Other = "";
    empties.Items = {};
    empties.Tags = {};
    empties.Scores = {};
    for (const NullsModel* model : {&nulls, &empties}) {
        // The address tells which model this pass handles, and every IsNull() below must equal
        // this flag.
        const bool null = model == &nulls;
        const Result<std::vector<uint8_t>> bytes = WriteBinary(*model);
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        const Result<NullsModel> binary = ReadBinary<NullsModel>(bytes.value());
        ASSERT_TRUE(binary.ok()) << binary.error();
        const Result<std::string> json = WriteJson(*model);
        ASSERT_TRUE(json.ok()) << json.error();
        const Result<NullsModel> text = ReadJson<NullsModel>(json.value());
        ASSERT_TRUE(text.ok()) << text.error();
        // The same checks run on the copy from the binary stream and on the one from JSON, so
        // neither format can treat null differently.
        for (const NullsModel* read : {&binary.value(), &text.value()}) {
            EXPECT_EQ(read->Name.IsNull(), null) << json.value();
            EXPECT_EQ(read->Other.IsNull(), null) << json.value();
            EXPECT_EQ(read->Items.IsNull(), null) << json.value();
            EXPECT_EQ(read->Tags.IsNull(), null) << json.value();
            EXPECT_EQ(read->Scores.IsNull(), null) << json.value();
            EXPECT_EQ(read->Inner.IsNull(), null) << json.value();
            // For callers that do not ask about null, these members look the same in both models:
            // empty.
            EXPECT_TRUE(read->Name.empty() && read->Items.empty() && read->Scores.Empty());
            // A null record reads as the value the field had; a null's text and collections as empty.
            EXPECT_EQ(read->Inner.value(), (InnerModel{9, "nine"}));
            EXPECT_EQ(*read, *model);
        }
        EXPECT_EQ(WriteBinary(binary.value()).value(), bytes.value());
    }
    // Nulls are written out as members. If they were left out, Other and Inner would come back as
    // their defaults, which are not null, as the next read shows.
    EXPECT_EQ(WriteJson(nulls).value(),
              R"({"Name":null,"Other":null,"Items":null,"Tags":null,"Scores":null,"Inner":null})");

    // A member the document lacks keeps the field's default; content or a change makes a null a value.
    const Result<NullsModel> absent = ReadJson<NullsModel>(std::string_view("{}"));
    ASSERT_TRUE(absent.ok());
    EXPECT_TRUE(absent->Name.IsNull());
    EXPECT_FALSE(absent->Other.IsNull());
    EXPECT_FALSE(absent->Inner.IsNull());
    // A copy, so that the untouched original is still there for the last comparison.
    NullsModel changed = nulls;
    changed.Name += "x";
    changed.Items.push_back("a");
    changed.Inner.Level = 1;
    EXPECT_FALSE(changed.Name.IsNull() || changed.Items.IsNull() || changed.Inner.IsNull());
    EXPECT_NE(changed, nulls);
}

TEST(NrbfModels, WritesEachTextOncePerStream) {
    // Four members with one text: one string record, three references to it.
    PlayerModel player;
    player.Name = "gold";
    player.Items = {"gold", "gold"};
    player.Inner = {1, "gold"};
    const Result<Document> document = ToDocument(player);
    ASSERT_TRUE(document.ok());
    // Written through Writer directly, so the count below is taken on the bytes of this very
    // document.
    const std::vector<uint8_t> bytes = Writer::Write(document.value()).value();
    // The range constructor keeps zero bytes, which building a string from a plain character
    // pointer would stop at.
    const std::string text(bytes.begin(), bytes.end());
    size_t count = 0;
    // In the stream a string is preceded by its length, so 04 and "gold" together match a string
    // record. The escape ends after 04 because g is no hex digit.
    for (size_t at = text.find("\x04gold"); at != std::string::npos; at = text.find("\x04gold", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 1u);
    const Result<PlayerModel> read = ReadBinary<PlayerModel>(bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    // Sharing a record must not show in the model: each reference yields its own copy of the text.
    EXPECT_EQ(read->Items, (std::vector<std::string>{"gold", "gold"}));
    EXPECT_EQ(read->Inner.Tag, "gold");
}
