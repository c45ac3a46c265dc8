// The streams under tests/fixtures/nrbf were written by the platform's own serialiser (the generator
// next to them); the writer must reproduce them byte for byte and the reader must read them.

#include "Fixtures.h"
#include "TestModels.h"
#include "engine/platform/nrbf/Serialization.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace engine::nrbf;

namespace {

// Reads a fixture as raw bytes. Binary mode and istreambuf_iterator keep line ends and whitespace
// as they are. ASSERT cannot be used in a function that returns a value, so a missing file is
// recorded as a failure and gives an empty vector, which the callers then reject as well.
std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream file(std::string(GAME_FIXTURES_DIR) + "/nrbf/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Writes the model and compares it with a fixture byte for byte. A failed ASSERT leaves only this
// helper, so the caller goes on to its next model.
template <class T>
void ExpectWrittenAs(const T& model, const std::string& fixture) {
    const Result<std::vector<uint8_t>> written = WriteBinary(model);
    ASSERT_TRUE(written.ok()) << written.error();
    const std::vector<uint8_t> expected = Fixture(fixture);
    size_t same = 0;
    // Finds the length of the common prefix for the message. If one stream is merely the start of
    // the other, the offset is the length of the shorter one.
    while (same < written->size() && same < expected.size() && written.value()[same] == expected[same]) {
        ++same;
    }
    EXPECT_EQ(written.value(), expected) << fixture << ": first difference at offset " << same;
}

} // namespace

// Ties the streams built by hand to real platform output, so the tests that read PlayerStream()
// and BoostersStream() rest on the true format.
TEST(NrbfPlatformFixtures, HandBuiltFixturesAreWhatThePlatformWrites) {
    EXPECT_EQ(nrbf_test::PlayerStream(), Fixture("player.bin"));
    EXPECT_EQ(nrbf_test::BoostersStream(), Fixture("boosters.bin"));
}

// The values and the order of the Set calls must match those the fixtures were generated with: any
// change here needs a new fixture file, since order, too, ends up in the bytes.
TEST(NrbfPlatformFixtures, WritesWhatThePlatformWrites) {
    PlayerModel player;
    player.Name = "Ann";
    player.Items = {"sword", "shield"};
    player.Scores.Set("a", 1);
    player.Scores.Set("b", 2);
    player.FirstStart = nrbf_test::PlayerFirstStart();
    player.Inner = {5, "gold"};
    player.Second = {7, "silver"};
    ExpectWrittenAs(player, "player.bin");
    ExpectWrittenAs(BoostersModel{}, "boosters.bin");

    FlagsModel flags;
    flags.EnablePremiumImages = true;
    ExpectWrittenAs(flags, "flags.bin");

    VersionsLikeModel versions;
    versions.Categories = 5;
    // One flag is set in each configuration and the other left unset. False and unset are
    // different states, and the reading test below checks both.
    versions.ConfigIos.EnablePremiumImages = true;
    versions.ConfigAndroid.OpenTutorial = false;
    ExpectWrittenAs(versions, "versions.bin");

    ProgressModel progress;
    progress.Timestamp = 638000000000000000;
    progress.Time = 12.5f;
    for (const int area : {42, 7, 19, 0}) {
        progress.Mask.Set(area, Array<float>{area * 1.0f, -2.0f, 0.25f});
    }
    ExpectWrittenAs(progress, "progress.bin");

    KitchenSinkModel sink;
    sink.Tiny = -128;
    sink.Short = 1;
    sink.Long = std::numeric_limits<int64_t>::min();
    sink.Huge = 42;
    sink.Ratio = -0.125;
    sink.MaybeText = "present";
    sink.Span = engine::TimeSpan(-123456789);
    sink.Kind = GameEnums::Symboltems::AllIn;
    sink.WideKind = GameEnums::Wide::Zero;
    sink.Optional = std::make_unique<InnerModel>(InnerModel{3, "three"});
    sink.Children = {{1, "one"}, {2, ""}};
    sink.Numbers = {5, -6, 7, 8, 9};
    sink.Tags = {"x", "y"};
    sink.Grid = {{1, 2}, {}, {3}};
    sink.Groups = {{"a", {}}, {"b", {"b1"}}};
    sink.Texts.Set("en", {{"zeta", "Z"}, {"alpha", "A"}});
    // An empty inner dictionary still has to be written as an object of its own, not as null.
    sink.Texts.Set("de", {});
    sink.MaybeKind = GameEnums::Symboltems::Hint;
    ExpectWrittenAs(sink, "kitchen-sink.bin");
}

TEST(NrbfPlatformFixtures, ReadsWhatThePlatformWrites) {
    const Result<VersionsLikeModel> versions = ReadBinary<VersionsLikeModel>(Fixture("versions.bin"));
    ASSERT_TRUE(versions.ok()) << versions.error();
    EXPECT_EQ(versions->Categories, 5);
    // Comparing with an optional keeps an unset flag apart from one that is false.
    EXPECT_EQ(versions->ConfigIos.EnablePremiumImages, std::optional<bool>(true));
    EXPECT_EQ(versions->ConfigIos.OpenTutorial, std::nullopt);
    EXPECT_EQ(versions->ConfigAndroid.EnablePremiumImages, std::nullopt);
    EXPECT_EQ(versions->ConfigAndroid.OpenTutorial, std::optional<bool>(false));

    const Result<KitchenSinkModel> sink = ReadBinary<KitchenSinkModel>(Fixture("kitchen-sink.bin"));
    ASSERT_TRUE(sink.ok()) << sink.error();
    EXPECT_EQ(sink->Tiny, -128);
    EXPECT_EQ(sink->Huge, 42u);
    EXPECT_EQ(sink->Span, engine::TimeSpan(-123456789));
    EXPECT_EQ(sink->Kind, GameEnums::Symboltems::AllIn);
    EXPECT_EQ(sink->MaybeKind, GameEnums::Symboltems::Hint);
    // Checked with ASSERT because the next line follows the pointer.
    ASSERT_NE(sink->Optional, nullptr);
    EXPECT_EQ(sink->Optional->Tag, "three");
    EXPECT_FALSE(sink->AlsoOptional.has_value());
    EXPECT_EQ(sink->Children, (std::vector<InnerModel>{{1, "one"}, {2, ""}}));
    EXPECT_EQ(sink->Grid, (Array<Array<int>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(sink->Groups.at("b"), (std::vector<std::string>{"b1"}));
    // The keys come back in the order they were added, not sorted.
    EXPECT_EQ(sink->Texts.Find("en")->Keys(), (std::vector<std::string>{"zeta", "alpha"}));

    const Result<ProgressModel> progress = ReadBinary<ProgressModel>(Fixture("progress.bin"));
    ASSERT_TRUE(progress.ok()) << progress.error();
    EXPECT_EQ(progress->Mask.Keys(), (std::vector<int>{42, 7, 19, 0}));
    EXPECT_EQ(*progress->Mask.Find(19), (Array<float>{19.0f, -2.0f, 0.25f}));
}

TEST(NrbfPlatformFixtures, RejectsEveryTruncationOfTheRichestStream) {
    const std::vector<uint8_t> stream = Fixture("kitchen-sink.bin");
    // The complete stream must be accepted first; otherwise, for instance with a missing fixture,
    // the loop would prove nothing.
    ASSERT_TRUE(Reader::Read(stream).ok());
    // Runs from the empty prefix to the one that lacks only the last byte. That longest prefix
    // already holds all the data, so it is refused only if the reader insists on the closing end
    // record.
    for (size_t length = 0; length < stream.size(); ++length) {
        const std::span<const uint8_t> prefix(stream.data(), length);
        // ASSERT stops at the first prefix that is accepted, so a fault gives one message and not
        // thousands.
        ASSERT_FALSE(Reader::Read(prefix).ok()) << "prefix of " << length << " bytes was accepted";
    }
}
