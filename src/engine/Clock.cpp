/*
 * Converts between ticks, calendar fields and text, and supplies the readings of the system and
 * stepped clocks. Calendar conversion in both directions goes through a day count around 1970,
 * which DAYS_TO_1970 moves to the year 1 origin of ticks. Both clocks start from UTC ticks and add
 * the zone offset that the C library reports for that moment to get local time.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine
{

namespace
{

constexpr Ticks TICKS_PER_DAY = 86400LL * TICKS_PER_SECOND;
// 9999-12-31 23:59:59.9999999, the last representable moment.
constexpr Ticks MAX_TICKS = 3652059LL * TICKS_PER_DAY - 1;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12; the day may run over).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, std::int64_t d)
{
    // Years run from March here, so a leap day comes last and shifts no other month: 1 March is
    // day 0 and 1 January day 306, counted with the year before.
    y -= m <= 2 ? 1 : 0;
    // Taking off 399 rounds negative years down, which keeps yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Comes to 719162, the distance between the tick origin and the Unix epoch.
constexpr std::int64_t DAYS_TO_1970 = DaysFromCivil(1970, 1, 1) - DaysFromCivil(1, 1, 1);

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : DAYS[m - 1];
}

} // namespace

// Out-of-range day, hour, minute and second carry over (day 32 of January is February 1st); the month is
// held to 1..12 and the result to year 1..9999.
Ticks ToTicks(const LocalDateTime& t)
{
    const int month = std::clamp(t.month, 1, 12);
    const std::int64_t days = DaysFromCivil(t.year, month, t.day) - DaysFromCivil(1, 1, 1);
    // Fields are simply summed, which is what makes them carry: hour 25 adds 90000 seconds and
    // lands at 01:00 the next day.
    const std::int64_t seconds =
        days * 86400 + std::int64_t(t.hour) * 3600 + std::int64_t(t.minute) * 60 + t.second;
    return std::clamp<Ticks>(seconds * TICKS_PER_SECOND, 0, MAX_TICKS);
}

LocalDateTime FromTicks(Ticks ticks)
{
    ticks = std::clamp<Ticks>(ticks, 0, MAX_TICKS);
    const std::int64_t days = ticks / TICKS_PER_DAY;
    // The fraction of a second is dropped here, so converting back with ToTicks gives the start of
    // that second.
    const std::int64_t secondOfDay = (ticks % TICKS_PER_DAY) / TICKS_PER_SECOND;

    // civil_from_days, on days since 1970-01-01.
    const std::int64_t z = days - DAYS_TO_1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing; the last day of an era, 146096, becomes
    // 145999 and so year 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, 0..11. For ticks 0, doy is 306 and mp 10, which gives 1 January,
    // and the year goes up by one to 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));

    LocalDateTime out;
    out.year = y;
    out.month = m;
    out.day = d;
    out.hour = static_cast<int>(secondOfDay / 3600);
    out.minute = static_cast<int>(secondOfDay / 60 % 60);
    out.second = static_cast<int>(secondOfDay % 60);
    out.dayOfYear = static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1) + 1);
    return out;
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text)
{
    // The length is tested first, so the fixed positions read below always exist.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    // Takes digits only, so a sign or a space fails and no field can be negative.
    auto number = [&](std::size_t pos, std::size_t len, int& out)
    {
        out = 0;
        for (std::size_t i = pos; i < pos + len; ++i)
        {
            if (text[i] < '0' || text[i] > '9')
                return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    LocalDateTime t;
    if (!number(0, 4, t.year) || !number(5, 2, t.month) || !number(8, 2, t.day) || !number(11, 2, t.hour) ||
        !number(14, 2, t.minute) || !number(17, 2, t.second))
        return std::nullopt;
    // The month is checked before DaysInMonth uses it as an index. Impossible days must be refused
    // here, because ToTicks would turn 30 February into a day in March.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    t.dayOfYear = FromTicks(ToTicks(t)).dayOfYear;
    return t;
}

namespace
{

// The zone's offset at a UTC moment (summer time included).
Ticks ZoneOffset(Ticks utc)
{
    const std::time_t seconds = static_cast<std::time_t>(utc / TICKS_PER_SECOND - DAYS_TO_1970 * 86400);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::int64_t(local.tm_gmtoff) * TICKS_PER_SECOND;
}

} // namespace

Ticks SystemClock::NowUtcTicks() const
{
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, TICKS_PER_SECOND>>>(
            std::chrono::system_clock::now().time_since_epoch());
    return DAYS_TO_1970 * TICKS_PER_DAY + sinceEpoch.count();
}

// The UTC instant shifted by the zone's offset at that instant, keeping the sub-second part.
Ticks SystemClock::NowTicks() const
{
    const Ticks utc = NowUtcTicks();
    return utc + ZoneOffset(utc);
}

Ticks SteppedClock::UtcOfLocal(const LocalDateTime& local)
{
    std::tm t{};
    t.tm_year = local.year - 1900;
    t.tm_mon = local.month - 1;
    t.tm_mday = local.day;
    t.tm_hour = local.hour;
    t.tm_min = local.minute;
    t.tm_sec = local.second;
    // A negative value lets mktime work out whether summer time applies.
    t.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&t);
    if (seconds == static_cast<std::time_t>(-1))
        return ToTicks(local); // beyond what the system converts: taken as UTC
    return (DAYS_TO_1970 * 86400 + std::int64_t(seconds)) * TICKS_PER_SECOND;
}

Ticks SteppedClock::NowTicks() const
{
    constexpr Ticks QUARTER_HOUR = 15 * 60 * TICKS_PER_SECOND;
    const Ticks quarter = m_utc / QUARTER_HOUR;
    // Comparing the quarter itself means SetUtc may jump either way without clearing the cache.
    if (quarter != m_offsetQuarter)
    {
        m_offsetQuarter = quarter;
        m_offset = ZoneOffset(m_utc);
    }
    return m_utc + m_offset;
}

} // namespace engine
