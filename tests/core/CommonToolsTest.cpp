#include "core/CommonTools.h"

#include "CoreTest.h"
#include "engine/Clock.h"

#include <memory>
#include <vector>

namespace
{

engine::Ticks At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    engine::LocalDateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return engine::ToTicks(t);
}

// Hands out the given draws in order.
class ScriptedRandom : public engine::IRandom
{
public:
    explicit ScriptedRandom(std::vector<float> draws) : m_draws(std::move(draws)) {}
    int Int(int minInclusive, int) override { return minInclusive; }
    float Float(float minInclusive, float maxInclusive) override
    {
        lastMin = minInclusive;
        lastMax = maxInclusive;
        return m_draws.at(m_next++);
    }
    float lastMin = -1;
    float lastMax = -1;

private:
    std::vector<float> m_draws;
    std::size_t m_next = 0;
};

class CommonToolsTest : public CoreTest
{
};

} // namespace

// The current time is the engine clock's local time.
TEST_F(CommonToolsTest, NowIsTheEngineClock)
{
    m_clock->Set(At(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(CommonTools::GetNowTimeLong(), At(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(CommonTools::GetNowTimeDateTime(), CommonTools::GetNowTimeLong());
}

// A span of one and a half seconds is 1 one way and -1 the other (truncated toward zero).
TEST_F(CommonToolsTest, TimeSpanSecondsTruncatesTowardZero)
{
    const engine::Ticks t = At(2026, 1, 1);
    const engine::Ticks u = t + engine::TICKS_PER_SECOND * 3 / 2;
    EXPECT_EQ(CommonTools::GetTimeSpanSeconds(u, t), 1);
    EXPECT_EQ(CommonTools::GetTimeSpanSeconds(t, u), -1);
    EXPECT_EQ(CommonTools::GetTimeSpanSeconds(t + 108000000000LL, t), 3 * 3600);
}

// Countdown texts: two digits per field, hours may grow; fractions round the seconds up, and a
// fraction above 59 carries into the minutes; a countdown past its end shows zero.
TEST_F(CommonToolsTest, TimeStringFormatsCountdowns)
{
    struct Case
    {
        float seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3599, "00:59:59"}, Case{3600, "01:00:00"},
          Case{3661, "01:01:01"}, Case{90061, "25:01:01"}, Case{360000, "100:00:00"}, Case{0.2f, "00:00:01"},
          Case{59.5f, "00:01:00"}, Case{3599.5f, "01:00:00"}, Case{-3, "00:00:00"}})
        EXPECT_EQ(CommonTools::GetTimeString(c.seconds), c.text) << c.seconds;
}

// New day: day of the year is compared before the year, so a clock moved back still counts; the default
// date (year 1) is always an earlier day.
TEST_F(CommonToolsTest, IsNewDayComparesDayOfYearThenYear)
{
    struct Case
    {
        engine::Ticks now;
        engine::Ticks stored;
        bool newDay;
        const char* what;
    };
    const Case cases[] = {
        {At(2026, 5, 10, 18), At(2026, 5, 10, 8), false, "earlier today"},
        {At(2026, 5, 10, 8), At(2026, 5, 10, 18), false, "later today"},
        {At(2026, 5, 10, 0, 0, 1), At(2026, 5, 9, 23, 59, 59), true, "yesterday"},
        {At(2027, 1, 1, 0, 5), At(2026, 12, 31, 23), true, "31 December of last year on 1 January"},
        {At(2026, 10, 27), At(2027, 1, 10), true, "day 10 of next year tested on day 300"},
        {At(2026, 5, 30), At(2026, 7, 19), false, "day 200 tested on day 150 of the same year"},
        {At(2026, 1, 1, 0, 1), 0, true, "fresh install"},
    };
    for (const Case& c : cases)
    {
        m_clock->Set(c.now);
        EXPECT_EQ(CommonTools::IsNewDay(c.stored), c.newDay) << c.what;
    }
}

// A percent roll draws from 0 to 100 and succeeds only strictly below the rate.
TEST_F(CommonToolsTest, IsRatePercentIsStrictlyBelowTheRate)
{
    auto random = std::make_shared<ScriptedRandom>(std::vector<float>{1.99f, 2.0f, 0.0f, 100.0f, 100.0f});
    engine::Runtime::SetRandom(random);
    EXPECT_TRUE(CommonTools::IsRatePercent(2));
    EXPECT_FALSE(CommonTools::IsRatePercent(2));
    EXPECT_FALSE(CommonTools::IsRatePercent(0));
    EXPECT_FALSE(CommonTools::IsRatePercent(100));
    EXPECT_TRUE(CommonTools::IsRatePercent(100.5f));
    EXPECT_EQ(random->lastMin, 0.0f);
    EXPECT_EQ(random->lastMax, 100.0f);
}
