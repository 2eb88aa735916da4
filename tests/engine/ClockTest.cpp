// Ticks and the calendar: conversions both ways with the day of the year, parsing date-times, the
// machine's clock in local time and UTC, and the stepped clock across zones and summer time.

#include "engine/Clock.h"

#include "EngineTestSupport.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace engine;

namespace
{

TEST(ClockTest, KnownDatesHaveKnownTicks)
{
    // Reference values: 1970-01-01 and 2000-01-01 (630822816000000000) are widely published tick counts;
    // the others are whole days (864000000000 ticks) on from them.
    struct Case
    {
        LocalDateTime date;
        Ticks ticks;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0}, 621355968000000000},
        {{2000, 3, 1, 0, 0, 0}, 630874656000000000},
        {{2026, 1, 1, 12, 0, 0}, 639028656000000000},
        {{9999, 12, 31, 23, 59, 59}, 3155378975990000000},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ToTicks(c.date), c.ticks) << c.date.year;
        const LocalDateTime back = FromTicks(c.ticks);
        EXPECT_EQ(back.year, c.date.year);
        EXPECT_EQ(back.month, c.date.month);
        EXPECT_EQ(back.day, c.date.day);
        EXPECT_EQ(back.hour, c.date.hour);
        EXPECT_EQ(back.second, c.date.second);
    }
}

TEST(ClockTest, DayOfYearCountsLeapDays)
{
    // The day of the year, which the new-day checks compare, across leap and common years.
    struct Case
    {
        int year, month, day, dayOfYear;
    };
    const Case cases[] = {
        {2024, 1, 1, 1},  {2024, 2, 29, 60},   {2024, 3, 1, 61}, {2024, 12, 31, 366},
        {2025, 3, 1, 60}, {2025, 12, 31, 365}, {1900, 3, 1, 60}, {2000, 12, 31, 366},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromTicks(ToTicks({c.year, c.month, c.day})).dayOfYear, c.dayOfYear)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(ClockTest, EveryDayOfFourHundredYearsRoundTrips)
{
    // Walking day by day through a full Gregorian cycle, the conversion both ways agrees and the date
    // only ever moves to the next day.
    Ticks t = ToTicks({2000, 1, 1});
    LocalDateTime previous = FromTicks(t);
    for (int i = 1; i < 146097; ++i)
    {
        t += 86400 * TICKS_PER_SECOND;
        const LocalDateTime d = FromTicks(t);
        ASSERT_EQ(ToTicks(d), t);
        const bool nextDay = d.day == previous.day + 1 && d.month == previous.month;
        const bool nextMonth =
            d.day == 1 && (d.month == previous.month + 1 || (d.month == 1 && d.year == previous.year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << d.year << "-" << d.month << "-" << d.day;
        previous = d;
    }
    EXPECT_EQ(previous.year, 2399);
}

TEST(ClockTest, ParseAcceptsOnlyRealDateTimes)
{
    // The command line's start time: one exact form, and only dates that exist.
    const auto ok = ParseLocalDateTime("2024-02-29T23:59:58");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->dayOfYear, 60);
    EXPECT_EQ(ToTicks(*ok), ToTicks({2024, 2, 29, 23, 59, 58}));
    for (const char* bad :
         {"2025-02-29T00:00:00", "2024-13-01T00:00:00", "2024-04-31T00:00:00", "2024-01-01T24:00:00",
          "2024-01-01T00:60:00", "2024-01-01 00:00:00", "2024-1-01T00:00:00", "0000-01-01T00:00:00",
          "2024-01-01T00:00:00Z", "", "yyyy-mm-ddThh:mm:ss"})
        EXPECT_FALSE(ParseLocalDateTime(bad)) << bad;
}

TEST(ClockTest, SystemClockIsTheLocalWallTime)
{
    // The machine's clock in ticks matches the local calendar time that the C library reports.
    const Ticks now = SystemClock().NowTicks();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const Ticks expected = ToTicks(
        {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
    EXPECT_LT(std::llabs(now - expected), 5 * TICKS_PER_SECOND);
}

TEST(ClockTest, SystemClockTellsUtcBesideLocalTime)
{
    const SystemClock clock;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const Ticks offset = clock.NowTicks() - clock.NowUtcTicks();
    EXPECT_LT(std::llabs(offset - Ticks(local.tm_gmtoff) * TICKS_PER_SECOND), TICKS_PER_SECOND);
}

// The process's zone, set for one test and put back after it.
class InZone
{
public:
    explicit InZone(const char* zone)
    {
        if (const char* was = std::getenv("TZ"))
            m_was = was;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone()
    {
        if (m_was)
            setenv("TZ", m_was->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_was;
};

TEST(ClockTest, SteppedClockRunsOnUtcAndShowsTheZonesLocalTime)
{
    // Central European time, summer time from the last Sunday of March (2026-03-29, 02:00 -> 03:00).
    InZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    SteppedClock clock(SteppedClock::UtcOfLocal({2026, 3, 29, 1, 59, 0}));
    EXPECT_EQ(clock.NowTicks(), ToTicks({2026, 3, 29, 1, 59, 0}));
    EXPECT_EQ(clock.NowUtcTicks(), ToTicks({2026, 3, 29, 0, 59, 0}));
    clock.AdvanceSeconds(120.0);
    // Two minutes on: the wall clock jumped an hour, the UTC ticks did not.
    EXPECT_EQ(clock.NowTicks(), ToTicks({2026, 3, 29, 3, 1, 0}));
    EXPECT_EQ(clock.NowUtcTicks(), ToTicks({2026, 3, 29, 1, 1, 0}));
}

TEST(ClockTest, FakeClockMovedToAnotherZoneKeepsItsUtcTime)
{
    FakeClock clock(ToTicks({2026, 1, 1, 12, 0, 0}));
    EXPECT_EQ(clock.NowUtcTicks(), clock.NowTicks());
    clock.SetUtcOffset(9 * 3600 * TICKS_PER_SECOND);
    EXPECT_EQ(clock.NowTicks(), ToTicks({2026, 1, 1, 21, 0, 0}));
    EXPECT_EQ(clock.NowUtcTicks(), ToTicks({2026, 1, 1, 12, 0, 0}));
}

} // namespace
