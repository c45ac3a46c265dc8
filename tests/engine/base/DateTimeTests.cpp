/*
 * Checks calendar arithmetic, text and binary forms, and time zone conversion of DateTime, then
 * the arithmetic and parsing of TimeSpan. Expected values are literal tick counts or come from an
 * independent day-by-day walk. The current time and the local offset are process-wide state held
 * by Clock, so the DateTime tests share a fixture that resets it around each one. A test must set
 * its offset before it converts or serializes a Local value, because the result depends on the
 * offset in force at that moment.
 */
#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace engine;

namespace {

// Kind flags sit above the 62-bit tick field, so UtcBit - 1 is the mask that extracts the ticks.
// LocalBit is unsigned because 2^63 does not fit in int64_t.
constexpr int64_t UtcBit = int64_t{1} << 62;
constexpr uint64_t LocalBit = uint64_t{1} << 63;

// Every test starts and ends with the system clock and a fixed local offset chosen by the test.
class DateTimeTest : public ::testing::Test {
protected:
    // Resetting on both sides matters: a failed ASSERT leaves the test body early, and TearDown
    // still runs, so an override cannot leak into whatever test comes next.
    void SetUp() override { Clock::Reset(); }
    void TearDown() override { Clock::Reset(); }
};

// Switches the process time zone for one test.
class ScopedTimeZone {
public:
    // The old value is copied into a string because the pointer from getenv may become invalid
    // once setenv changes the variable. tzset makes the C library reread TZ.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    // A variable that was absent before is removed again instead of being set to some value, so
    // the process returns to its default zone. The second tzset is needed for the C library to
    // notice.
    ~ScopedTimeZone() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> _old;
};

} // namespace

// A tick is 100 ns, counted from 0001-01-01. The rows can be checked against each other:
// 2000-02-29 lies 59 days after 2000-01-01, and 59 * 864000000000 = 50976000000000 is the
// difference between their ticks. The last row stops at millisecond 999, which is 9999 ticks short
// of MaxValue.
TEST_F(DateTimeTest, KnownInstantsHaveDotNetTicks) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        int64_t ticks;
        DayOfWeek dayOfWeek;
    };
    for (const Case& c : {
             Case{1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday},
             Case{1970, 1, 1, 0, 0, 0, 0, 621355968000000000, DayOfWeek::Thursday},
             Case{2000, 1, 1, 0, 0, 0, 0, 630822816000000000, DayOfWeek::Saturday},
             Case{2000, 2, 29, 0, 0, 0, 0, 630873792000000000, DayOfWeek::Tuesday},
             Case{2019, 1, 1, 0, 0, 0, 0, 636818976000000000, DayOfWeek::Tuesday},
             Case{9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, DayOfWeek::Friday},
         }) {
        const DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(d.Ticks(), c.ticks) << c.year;
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek) << c.year;
        EXPECT_EQ(d.Year(), c.year);
        EXPECT_EQ(d.Month(), c.month);
        EXPECT_EQ(d.Day(), c.day);
        EXPECT_EQ(d.Hour(), c.hour);
        EXPECT_EQ(d.Millisecond(), c.millisecond);
    }
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999);
    EXPECT_EQ(DateTime(9999, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
}

TEST_F(DateTimeTest, EveryDayFromYear1To9999RoundTrips) {
    // Walk the calendar naively and compare with the tick arithmetic in both directions.
    int year = 1, month = 1, day = 1;
    int64_t expectedDays = 0;
    while (year <= 9999) {
        const DateTime d(year, month, day);
        ASSERT_EQ(d.Ticks(), expectedDays * TimeSpan::TicksPerDay) << year << "-" << month << "-" << day;
        // The last tick of the day must still decode to the same date, so a conversion that rounds
        // up to the next day fails here. ASSERT ends the walk at the first mismatch instead of
        // reporting millions of them.
        const DateTime fromTicks(expectedDays * TimeSpan::TicksPerDay + TimeSpan::TicksPerDay - 1);
        ASSERT_EQ(fromTicks.Year(), year);
        ASSERT_EQ(fromTicks.Month(), month);
        ASSERT_EQ(fromTicks.Day(), day);
        ++expectedDays;
        // Century years are leap only when divisible by 400: 1900 has 365 days, 2000 has 366.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // December 31 shows both carries: day becomes 32 and resets to 1, month becomes 13 and
        // resets to 1, and the year advances.
        if (++day > lengths[month - 1]) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The walk counts 3652059 days, and the first tick after them is exactly one past MaxTicks.
    EXPECT_EQ(expectedDays * TimeSpan::TicksPerDay, DateTime::MaxTicks + 1);
}

// TryCreate reports a bad component with an empty result. The constructors have no such channel
// and substitute a value instead: bad calendar components give tick 0, while a raw tick count is
// clamped to the nearer end of the range.
TEST_F(DateTimeTest, InvalidComponentsAreRejectedNotThrown) {
    EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29));
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29));
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(10000, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(2020, 13, 1));
    EXPECT_FALSE(DateTime::TryCreate(2020, 4, 31));
    EXPECT_FALSE(DateTime::TryCreate(2020, 1, 1, 24, 0, 0));
    EXPECT_FALSE(DateTime::TryCreate(2020, 1, 1, 0, 0, 0, 1000));
    EXPECT_EQ(DateTime(2020, 2, 30).Ticks(), 0);
    EXPECT_EQ(DateTime(int64_t{-5}).Ticks(), 0);
    EXPECT_EQ(DateTime(INT64_MAX).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::DaysInMonth(2020, 13), 0);
}

// Since == compares ticks alone, a test that cares about the kind has to check Kind() separately,
// as several below do.
TEST_F(DateTimeTest, EqualityAndOrderIgnoreKind) {
    const DateTime utc(2020, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local(2020, 5, 1, 0, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_FALSE(utc < local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_EQ((utc.AddDays(1.5) - utc), TimeSpan::FromHours(36));
}

// AddMonths keeps the day of the month unless the target month is too short, then uses its last
// day: January 31 plus one month is February 29 in 2024 and February 28 in 2023. The time of day
// is kept. Results outside years 1 to 9999 stop at MinValue or MaxValue.
TEST_F(DateTimeTest, ArithmeticClampsMonthEndsAndSaturates) {
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2023, 3, 31, 10, 0, 0).AddMonths(-1), DateTime(2023, 2, 28, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2020, 12, 15).AddMonths(1), DateTime(2021, 1, 15));
    const DateTime nearEnd(9999, 12, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(nearEnd.AddMonths(1), DateTime::MaxValue());
    // The saturated result keeps the kind of its operand. The equality above could not reveal a
    // lost kind.
    EXPECT_EQ(nearEnd.AddMonths(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(nearEnd.AddDays(1e9), DateTime::MaxValue());
    EXPECT_EQ(DateTime(1, 1, 2).AddDays(-5), DateTime::MinValue());
    EXPECT_EQ(DateTime(1, 1, 2).Add(TimeSpan::MinValue()), DateTime::MinValue());
    EXPECT_EQ(DateTime(1, 1, 1).AddMonths(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(2000, 1, 1).AddSeconds(0.5).Ticks() - DateTime(2000, 1, 1).Ticks(), 5'000'000);
}

// ToString cuts off the fraction, so 999 ms does not round 03 up to 04. ToIsoString prints all
// seven tick digits, 5 ms being 50000 ticks or .0050000, and ends with Z for Utc or the offset for
// Local. An offset of -330 minutes prints as -05:30.
TEST_F(DateTimeTest, ToStringUsesTheInvariantDefaultForm) {
    EXPECT_EQ(DateTime(2019, 1, 7, 5, 4, 3, 999).ToString(), "01/07/2019 05:04:03");
    EXPECT_EQ(DateTime::MinValue().ToString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToString(), "12/31/9999 23:59:59");
    EXPECT_EQ(DateTime(2020, 6, 1, 12, 0, 0, 5, DateTimeKind::Utc).ToIsoString(),
              "2020-06-01T12:00:00.0050000Z");
    Clock::SetLocalOffsetOverride(TimeSpan::FromMinutes(-330));
    EXPECT_EQ(DateTime(2020, 6, 1, 12, 0, 0, 0, DateTimeKind::Local).ToIsoString(),
              "2020-06-01T12:00:00.0000000-05:30");
}

TEST_F(DateTimeTest, BinaryFormOfUtcAndUnspecifiedIsTicksWithKindBits) {
    const DateTime utc(2019, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    // 2^62 + 636818976000000000 = 5248504994427387904, the Utc flag added to the plain ticks. An
    // Unspecified value has no flag and equals its ticks.
    EXPECT_EQ(utc.ToBinary(), 5248504994427387904);
    EXPECT_EQ(DateTime(2019, 1, 1).ToBinary(), 636818976000000000);
    EXPECT_EQ(DateTime::MaxValue().ToBinary(), DateTime::MaxTicks);

    for (const DateTime d :
         {utc, DateTime(2019, 1, 1), DateTime::MinValue(), DateTime(DateTime::MaxTicks, DateTimeKind::Utc)}) {
        const auto back = DateTime::TryFromBinary(d.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), d.Ticks());
        EXPECT_EQ(back->Kind(), d.Kind());
    }
    // Ticks beyond 9999-12-31 in the 62-bit field are corrupt data.
    EXPECT_FALSE(DateTime::TryFromBinary(DateTime::MaxTicks + 1));
    // With all 62 tick bits set the field is far beyond MaxTicks. TryFromBinary reports such data
    // as empty, whereas FromBinary falls back to MinValue.
    EXPECT_FALSE(DateTime::TryFromBinary(UtcBit | (UtcBit - 1)));
    EXPECT_EQ(DateTime::FromBinary(DateTime::MaxTicks + 1), DateTime::MinValue());
}

// Local values are stored as an instant: 14:00 at offset +2 is written as 12:00 UTC ticks plus the
// Local flag. Reading adds the offset in force at that time, so +2 gives 14:00 back and +5 gives
// 17:00.
TEST_F(DateTimeTest, BinaryFormOfLocalStoresUtcTicks) {
    Clock::SetLocalOffsetOverride(TimeSpan::FromHours(2));
    const DateTime local(2021, 7, 1, 14, 0, 0, 0, DateTimeKind::Local);
    const int64_t binary = local.ToBinary();
    // The comparison is done unsigned because the Local flag is the sign bit, which makes the
    // int64_t negative.
    EXPECT_EQ(static_cast<uint64_t>(binary) & LocalBit, LocalBit);
    EXPECT_EQ(binary & (UtcBit - 1), DateTime(2021, 7, 1, 12, 0, 0).Ticks());

    const DateTime back = DateTime::FromBinary(binary);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.Ticks(), local.Ticks());

    // Read on a machine five hours ahead of UTC: the same instant in that zone's wall-clock time.
    Clock::SetLocalOffsetOverride(TimeSpan::FromHours(5));
    EXPECT_EQ(DateTime::FromBinary(binary), DateTime(2021, 7, 1, 17, 0, 0));

    // Both kind bits set (the platform's "ambiguous local" flag) still read as Local.
    const auto ambiguous =
        DateTime::TryFromBinary(static_cast<int64_t>(static_cast<uint64_t>(binary) | (LocalBit >> 1)));
    ASSERT_TRUE(ambiguous);
    EXPECT_EQ(ambiguous->Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, BinaryFormOfLocalNearYear1WrapsLikeDotNet) {
    Clock::SetLocalOffsetOverride(TimeSpan::FromHours(2));
    // 00:30 local is 22:30 UTC on the day before year 1: stored as negative ticks wrapped into 62 bits.
    const DateTime early(TimeSpan::FromMinutes(30).Ticks(), DateTimeKind::Local);
    // 30 minutes minus the 2 hour offset is -90 minutes, or -54000000000 ticks, stored as 2^62 -
    // 54000000000. The reader has to take this high field as a negative count before adding the
    // offset, or it would reject it as beyond MaxTicks.
    const int64_t binary = early.ToBinary();
    EXPECT_EQ(binary & (UtcBit - 1), UtcBit - TimeSpan::FromMinutes(90).Ticks());
    EXPECT_EQ(DateTime::FromBinary(binary).Ticks(), early.Ticks());

    // UTC ticks 0 read in a zone behind UTC wraps into the first day instead of failing.
    Clock::SetLocalOffsetOverride(TimeSpan::FromHours(-2));
    // The bare Local flag means UTC tick 0. Adding -2 hours goes below zero, and one day is added
    // to reach 22:00.
    const auto wrapped = DateTime::TryFromBinary(static_cast<int64_t>(LocalBit));
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->Ticks(), TimeSpan::FromHours(22).Ticks());
}

// At offset +3, 12:00 UTC becomes 15:00 local and converts back to the same ticks. A value already
// of the target kind is returned with its ticks unchanged, so a repeated conversion does not shift
// it twice.
TEST_F(DateTimeTest, KindConversionsFollowDotNet) {
    Clock::SetLocalOffsetOverride(TimeSpan::FromHours(3));
    const DateTime utc(2020, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 15);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    // Unspecified reads as local going to UTC and as UTC going to local.
    const DateTime unspecified(2020, 1, 1, 12, 0, 0);
    EXPECT_EQ(unspecified.ToUniversalTime().Hour(), 9);
    EXPECT_EQ(unspecified.ToLocalTime().Hour(), 15);
    // 01:00 on the first day minus 3 hours would fall before year 1, so the result stops at
    // MinValue.
    EXPECT_EQ(DateTime(1, 1, 1, 1, 0, 0).ToUniversalTime(), DateTime::MinValue());
}

// With the clock fixed at 08:00 UTC and the offset at -8 hours, local time is midnight of the same
// date, so Now and Today have equal ticks.
TEST_F(DateTimeTest, NowComesFromTheReplaceableClock) {
    const DateTime fixed(2018, 12, 10, 8, 0, 0, 0, DateTimeKind::Utc);
    Clock::SetOverride(fixed);
    Clock::SetLocalOffsetOverride(TimeSpan::FromHours(-8));
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2018, 12, 10, 0, 0, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2018, 12, 10));

    int64_t ticks = fixed.Ticks();
    // The lambda holds a reference to ticks, so changing the variable moves the clock without
    // installing a new source. It must not be called after this test returns; the Reset below
    // removes it.
    const Clock::Source previous = Clock::SetOverride([&ticks] { return ticks; });
    EXPECT_TRUE(previous);
    ticks += TimeSpan::TicksPerSecond;
    EXPECT_EQ(DateTime::UtcNow() - fixed, TimeSpan::FromSeconds(1));

    Clock::Reset();
    const int64_t system = DateTime::UtcNow().Ticks();
    // The tolerance of 5 seconds covers the whole-second resolution of std::time and the delay
    // between the two readings.
    EXPECT_NEAR(static_cast<double>(system - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond,
                static_cast<double>(std::time(nullptr)), 5.0);
}

// No offset override is set, so conversions use the zone of the process. Berlin is 2 hours ahead
// of UTC in July and 1 hour in January, which means the offset has to be looked up for the
// converted date and not for today.
TEST_F(DateTimeTest, MachineZoneWithDaylightSaving) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) {
        GTEST_SKIP() << "no time zone data";
    }
    ScopedTimeZone zone("Europe/Berlin");
    const DateTime summer(2021, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime winter(2021, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
    EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
    EXPECT_EQ(winter.ToLocalTime().ToUniversalTime(), winter);
    const DateTime localSummer = summer.ToLocalTime();
    EXPECT_EQ(localSummer.ToBinary() & (UtcBit - 1), summer.Ticks());
    EXPECT_EQ(DateTime::FromBinary(localSummer.ToBinary()).Ticks(), localSummer.Ticks());
}

// 90.5 minutes is 1 h 30 min 30 s, and after negation each component carries the minus sign.
// Fractions of a tick are cut: 2.5e-7 s is 2.5 ticks and becomes 2.
TEST(TimeSpan, ComponentsTruncateTowardsZeroWithSign) {
    const TimeSpan t = -TimeSpan::FromMinutes(90.5);
    EXPECT_EQ(t.Hours(), -1);
    EXPECT_EQ(t.Minutes(), -30);
    EXPECT_EQ(t.Seconds(), -30);
    EXPECT_DOUBLE_EQ(t.TotalMinutes(), -90.5);
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).Ticks(),
              TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 3 * TimeSpan::TicksPerMinute +
                  4 * TimeSpan::TicksPerSecond + 5 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromSeconds(2.5e-7).Ticks(), 2);
    EXPECT_EQ(TimeSpan::FromSeconds(0.12345678).Ticks(), 1234567);
    // Results that do not fit saturate instead of overflowing, and NaN becomes zero. MinValue has
    // no positive counterpart in 64 bits, so its Duration stops at MaxValue.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
}

// Days appear only when nonzero, and the fraction appears only when nonzero, then with seven
// digits. MinValue is the hard row: its magnitude is one tick larger than MaxValue, so a parser
// that builds the positive value first would overflow.
TEST(TimeSpan, ConstantFormatRoundTrips) {
    struct Case {
        TimeSpan value;
        const char* text;
    };
    for (const Case& c :
         {Case{TimeSpan::Zero(), "00:00:00"}, Case{TimeSpan(0, 1, 2, 3), "01:02:03"},
          Case{TimeSpan(3, 4, 5, 6, 7), "3.04:05:06.0070000"}, Case{TimeSpan(-1), "-00:00:00.0000001"},
          Case{-TimeSpan(1, 0, 0, 0), "-1.00:00:00"}, Case{TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
          Case{TimeSpan::MinValue(), "-10675199.02:48:05.4775808"}}) {
        EXPECT_EQ(c.value.ToString(), c.text);
        const auto parsed = TimeSpan::TryParse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
}

// A lone number counts days, and two parts are hours and minutes. Outer spaces are accepted, inner
// ones are not. Hours stop at 23 and minutes and seconds at 59, with no carry into the next unit,
// and an eighth fraction digit is refused instead of rounded.
TEST(TimeSpan, ParseAcceptsShortFormsAndRejectsOutOfRange) {
    EXPECT_EQ(TimeSpan::TryParse("  2 "), TimeSpan(2, 0, 0, 0));
    EXPECT_EQ(TimeSpan::TryParse("1:30"), TimeSpan(0, 1, 30, 0));
    EXPECT_EQ(TimeSpan::TryParse("-0:00:01.5"), -TimeSpan::FromSeconds(1.5));
    EXPECT_EQ(TimeSpan::TryParse("00:00:00.1234567"), TimeSpan(1234567));
    for (const char* bad : {"", "-", "24:00:00", "00:60:00", "00:00:60", "1.2.3", "00:00:00.12345678",
                            "1:", ":30", "1:30:", "1:30:00.", "abc", "1 :30", "99999999999999999999",
                            "10675199.02:48:05.4775808", "+1:00"}) {
        EXPECT_FALSE(TimeSpan::TryParse(bad)) << bad;
    }
}
