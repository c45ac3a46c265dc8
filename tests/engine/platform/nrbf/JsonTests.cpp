/*
 * Drives the JSON half of the model serialiser through ReadJson, WriteJson and ToJson, and
 * ParseIsoDateTime by itself. Failure has two strengths here: text whose top level is not an
 * object fails the whole Result, while a known member that cannot be converted keeps its default
 * and is reported in the optional skipped list. Round trips compare models, and the tests look at
 * the text itself only where spelling or order matters. The clock-change test alters the
 * process-wide TZ variable through a scoped guard, so it must not run beside threads that use
 * local time.
 */
#include "TestModels.h"
#include "engine/platform/nrbf/IsoDateTime.h"
#include "engine/platform/nrbf/Serialization.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace engine::nrbf;

TEST(NrbfJson, ReadsAPackagedDefaultLeniently) {
    // Members in any order, unknown members, dictionary order from the document, enum keys by name,
    // ISO dates, numbers as text, and two members that cannot be read.
    const char* text = R"({
        "MagicItemsUnlim": {
            "ImagesCheckCount": "7",
            "Unknown": [1, 2, 3],
            "MagicItems": {"Hint": "2024-05-06T07:08:09.5Z", "MagicWand": "2024-01-02T03:04:05"},
            "FistUnlimActivate": "yes"
        },
        "MagicItems": {"AllIn": 1, "Hint": 4.0, "MagicWand": 2}
    })";
    std::vector<std::string> skipped;
    const Result<BoostersModel> model = ReadJson<BoostersModel>(text, &skipped);
    ASSERT_TRUE(model.ok()) << model.error();
    using GameEnums::Symboltems;
    EXPECT_EQ(model->MagicItems.Keys(),
              (std::vector<Symboltems>{Symboltems::AllIn, Symboltems::Hint, Symboltems::MagicWand}));
    // The document spells this count 4.0: a number with a zero fraction is accepted where an
    // integer is wanted.
    EXPECT_EQ(model->MagicItems.GetValueOrDefault(Symboltems::Hint), 4u);
    const UnlimModel& unlim = model->MagicItemsUnlim;
    EXPECT_EQ(unlim.ImagesCheckCount, 7);
    // The text "yes" is not taken for a boolean, so the field keeps its default and its path turns
    // up in the skipped list below.
    EXPECT_FALSE(unlim.FistUnlimActivate);
    EXPECT_EQ(unlim.MagicItems.Keys(), (std::vector<Symboltems>{Symboltems::Hint, Symboltems::MagicWand}));
    const engine::DateTime hint = *unlim.MagicItems.Find(Symboltems::Hint);
    EXPECT_EQ(hint.Kind(), engine::DateTimeKind::Utc);
    // The fraction ".5" is read as decimal places, so it means 500 milliseconds and not 5
    // milliseconds or 5 ticks.
    EXPECT_EQ(hint.Ticks(), engine::DateTime(2024, 5, 6, 7, 8, 9, 500, engine::DateTimeKind::Utc).Ticks());
    EXPECT_EQ(unlim.MagicItems.Find(Symboltems::MagicWand)->Kind(), engine::DateTimeKind::Unspecified);
    // The Unknown array adds no entry: members the model does not have are passed over silently.
    ASSERT_EQ(skipped.size(), 1u);
    // A result of 0 from rfind with start 0 means "begins with". The path opens with the
    // serialised class name, MagicItemsModel, and not with the C++ type name BoostersModel.
    EXPECT_EQ(skipped[0].rfind("MagicItemsModel.MagicItemsUnlim.FistUnlimActivate: ", 0), 0u) << skipped[0];

    // A bad entry fails its whole dictionary, which then keeps the constructor's default.
    const Result<BoostersModel> bad = ReadJson<BoostersModel>(R"({"MagicItems": {"Nothing": 1}})", &skipped);
    ASSERT_TRUE(bad.ok());
    EXPECT_EQ(bad->MagicItems, BoostersModel{}.MagicItems);
    // The list still held the entry from the first read, so a size of 1 shows that ReadJson starts
    // it afresh instead of appending.
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].find("bad key \"Nothing\""), std::string::npos) << skipped[0];
}

TEST(NrbfJson, RefusesDocumentsThatAreNotObjects) {
    // Empty text, three well-formed documents whose top level is no object, and one object that is
    // cut off.
    for (const char* text : {"", "[1]", "\"text\"", "{\"a\": ", "null"}) {
        EXPECT_FALSE(ReadJson<PlayerModel>(text).ok()) << text;
    }
}

TEST(NrbfJson, RoundTripsEveryFieldKind) {
    KitchenSinkModel sink;
    sink.Ratio = 0.1;
    // The quote and the backslash need escaping in JSON, and the last two bytes form one UTF-8
    // character that must come back unchanged.
    sink.MaybeText = "quote \" and \\ and \xC3\xA9";
    sink.Span = engine::TimeSpan(-123456789);
    sink.Kind = GameEnums::Symboltems::AllIn;
    sink.Optional = std::make_unique<InnerModel>(InnerModel{3, "three"});
    sink.AlsoOptional = InnerModel{4, "four"};
    sink.Children = {{1, "one"}};
    sink.Numbers = {5, -6};
    sink.Tags = {"x"};
    sink.Grid = {{1}, {}};
    sink.Groups = {{"b", {"b1"}}, {"a", {}}};
    // "zz" goes in before "aa" so that insertion order and sorted order differ; the last check of
    // this test relies on it.
    sink.Texts.Set("zz", {{"k", "v"}});
    sink.Texts.Set("aa", {});
    sink.MaybeKind = GameEnums::Symboltems::Hint;
    const Result<std::string> text = WriteJson(sink);
    ASSERT_TRUE(text.ok()) << text.error();
    std::vector<std::string> skipped;
    const Result<KitchenSinkModel> read = ReadJson<KitchenSinkModel>(text.value(), &skipped);
    ASSERT_TRUE(read.ok()) << read.error();
    // A member that fails to convert does not fail the document, so ok() alone would miss it. The
    // message is evaluated only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(skipped.empty()) << skipped.front();
    EXPECT_EQ(read->Huge, sink.Huge);
    EXPECT_EQ(read->Long, sink.Long);
    // Exact comparison is intended: the text must carry enough digits to give back the same
    // double.
    EXPECT_EQ(read->Ratio, 0.1);
    EXPECT_EQ(read->MaybeText, sink.MaybeText);
    EXPECT_EQ(read->Span, sink.Span);
    EXPECT_EQ(read->Kind, sink.Kind);
    EXPECT_EQ(read->WideKind, sink.WideKind);
    // Optional is a pointer, so the objects are compared; comparing the pointers would compare
    // addresses.
    EXPECT_EQ(*read->Optional, *sink.Optional);
    EXPECT_EQ(read->AlsoOptional, sink.AlsoOptional);
    EXPECT_EQ(read->Children, sink.Children);
    EXPECT_EQ(read->Grid, sink.Grid);
    EXPECT_EQ(read->Groups, sink.Groups);
    EXPECT_EQ(read->Texts, sink.Texts);
    EXPECT_EQ(read->MaybeKind, sink.MaybeKind);
    // Dictionary order is the insertion order, not the sorted one.
    EXPECT_LT(text->find("\"zz\""), text->find("\"aa\""));
}

TEST(NrbfJson, WritesFloatsDatesAndSpecialNumbersReadably) {
    ProgressModel progress;
    // As a double, 0.9f is about 0.89999998. The writer has to pick the short text that still
    // reads back as the same float.
    progress.Time = 0.9f;
    progress.Mask.Set(
        3, Array<float>{std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()});
    const nlohmann::ordered_json json = ToJson(progress);
    EXPECT_EQ(json["Time"].dump(), "0.9");
    // JSON has no number for NaN or infinity, so they travel as strings, and the integer key 3
    // becomes the member name "3".
    EXPECT_EQ(json["Mask"].dump(), R"({"3":["NaN","-Infinity"]})");
    const Result<ProgressModel> read = ReadJson<ProgressModel>(json);
    ASSERT_TRUE(read.ok()) << read.error();
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(read->Mask.Find(3)->at(0)));
    EXPECT_EQ(read->Mask.Find(3)->at(1), -std::numeric_limits<float>::infinity());

    UnlimModel unlim;
    unlim.MagicItems.Set(GameEnums::Symboltems::Hint,
                         engine::DateTime(2020, 2, 29, 23, 59, 58, 0, engine::DateTimeKind::Utc));
    // Seven fraction digits are written even when they are zero, one for each decimal place down
    // to a tick of 100 nanoseconds.
    EXPECT_EQ(ToJson(unlim)["MagicItems"].dump(), R"({"Hint":"2020-02-29T23:59:58.0000000Z"})");
}

TEST(NrbfJson, ParsesIsoDates) {
    using engine::DateTime;
    using engine::DateTimeKind;
    // For a refused text only ok matters; ticks and kind are compared after a successful parse.
    struct Case {
        const char* text;
        bool ok;
        int64_t ticks;
        DateTimeKind kind;
    };
    const int64_t day = DateTime(2023, 7, 1, 0, 0, 0, 0).Ticks();
    const int64_t hour = engine::TimeSpan::TicksPerHour;
    // An offset is subtracted to reach UTC: midnight at +02:00 is day - 2 * hour, and at -0130 it
    // is day plus an hour and a half. Digits past the seventh are cut, so .123456789 gives
    // 1'234'567 ticks. The year 0001 case fails because its UTC instant would fall before the
    // first representable date.
    const std::vector<Case> cases = {
        {"2023-07-01", true, day, DateTimeKind::Unspecified},
        {"2023-07-01T12:30", true, day + 12 * hour + 30 * 60 * 10'000'000LL, DateTimeKind::Unspecified},
        {"2023-07-01 00:00:01.1234567Z", true, day + 11'234'567, DateTimeKind::Utc},
        {"2023-07-01T00:00:00.123456789Z", true, day + 1'234'567, DateTimeKind::Utc},
        {"2023-07-01T00:00:00+02:00", true, day - 2 * hour, DateTimeKind::Utc},
        {"2023-07-01T00:00:00-0130", true, day + hour + hour / 2, DateTimeKind::Utc},
        {"2023-02-29", false, 0, DateTimeKind::Utc},
        {"2023-07-01T25:00", false, 0, DateTimeKind::Utc},
        {"2023-07-01T00:00:00.Z", false, 0, DateTimeKind::Utc},
        {"2023-07-01T00:00:00+15:00", false, 0, DateTimeKind::Utc},
        {"0001-01-01T00:00:00+01:00", false, 0, DateTimeKind::Utc},
        {"2023-07-01x", false, 0, DateTimeKind::Utc},
        {"23-07-01", false, 0, DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> parsed = ParseIsoDateTime(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (!parsed) {
            continue;
        }
        // An offset gives the local time of that instant; compare it as UTC.
        const DateTime value = parsed->Kind() == DateTimeKind::Local ? parsed->ToUniversalTime() : *parsed;
        EXPECT_EQ(value.Ticks(), c.ticks) << c.text;
        EXPECT_EQ(value.Kind(), c.kind) << c.text;
    }
}

TEST(NrbfJson, TakesTextOfAnyKindAsADocument) {
    // Text must never be taken for a JSON string value.
    const char* literal = R"({"Name": "Ann"})";
    const std::string owned = literal;
    // ordered_json converts implicitly from text types, so a call that landed on the JSON overload
    // would wrap the text as a string value and be refused as a non-object.
    EXPECT_EQ(ReadJson<PlayerModel>(literal)->Name, "Ann");
    EXPECT_EQ(ReadJson<PlayerModel>(owned)->Name, "Ann");
    EXPECT_EQ(ReadJson<PlayerModel>(std::string_view(owned))->Name, "Ann");
    EXPECT_EQ(ReadJson<PlayerModel>(nlohmann::ordered_json::parse(owned))->Name, "Ann");
}

namespace {

// Runs the machine's local zone as `zone` for its lifetime.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change to the environment.
        if (const char* previous = std::getenv("TZ")) {
            _previous = previous;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was absent is removed again, since an empty TZ does not mean the same as no
    // TZ. The closing tzset makes the C library pick up the restored zone.
    ~ScopedTimeZone() {
        if (_previous) {
            ::setenv("TZ", _previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> _previous;
};

} // namespace

TEST(NrbfJson, LocalTimesRoundTripExactlyAcrossClockChanges) {
    using engine::DateTime;
    using engine::DateTimeKind;
    struct Case {
        const char* zone;
        DateTime time;
    };
    // Berlin clocks jump from 02:00 to 03:00 on 31 March 2024, so 02:30 does not exist that day,
    // and a detour through UTC would move it to another hour. On 27 October 02:30 happens twice,
    // so the clock reading alone does not identify the instant.
    const Case cases[] = {
        {"Europe/Berlin", DateTime(2024, 3, 31, 2, 30, 0, 0, DateTimeKind::Local)},  // inside the gap
        {"Europe/Berlin", DateTime(2024, 10, 27, 2, 30, 0, 0, DateTimeKind::Local)}, // twice that night
        {"Europe/Berlin", DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local)},
        {"America/New_York", DateTime(2024, 3, 10, 2, 15, 0, 0, DateTimeKind::Local)},
        {"America/New_York", DateTime(2024, 11, 3, 1, 45, 0, 0, DateTimeKind::Local)},
        {"Australia/Lord_Howe", DateTime(2024, 10, 6, 2, 10, 0, 0, DateTimeKind::Local)}, // a half-hour gap
        {"UTC", DateTime(2024, 3, 31, 2, 30, 0, 0, DateTimeKind::Local)},
        {"Europe/Berlin", DateTime(2024, 3, 31, 2, 30, 0, 0, DateTimeKind::Utc)},
        {"Europe/Berlin", DateTime(2024, 3, 31, 2, 30, 0, 0, DateTimeKind::Unspecified)},
    };
    for (const Case& c : cases) {
        // The guard lives for one pass of the loop, so writing and reading both happen in the zone
        // of the case.
        const ScopedTimeZone zone(c.zone);
        PlayerModel player;
        // 1234567 ticks are 0.1234567 seconds, which needs all seven fraction digits to survive.
        player.FirstStart = DateTime(c.time.Ticks() + 1234567, c.time.Kind());
        const Result<std::string> json = WriteJson(player);
        ASSERT_TRUE(json.ok()) << json.error();
        const Result<PlayerModel> read = ReadJson<PlayerModel>(json.value());
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read->FirstStart.Ticks(), player.FirstStart.Ticks()) << c.zone << " " << json.value();
        // Kind is compared apart from the ticks, so a local time that came back marked as UTC is
        // caught.
        EXPECT_EQ(read->FirstStart.Kind(), player.FirstStart.Kind()) << c.zone << " " << json.value();
    }
}
