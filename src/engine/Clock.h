#pragma once
// Local wall-clock time as ticks: 100 ns units since 0001-01-01 00:00:00, local time (no time zone).
// The calendar helpers treat ticks as a proleptic Gregorian local date-time.
//
// A clock also tells the same moment as UTC ticks (since 0001-01-01 00:00:00 UTC). Durations are
// measured on those: a change of time zone or of summer time moves the local ticks by hours, never the
// UTC ones. Calendar days are local.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace engine
{

using Ticks = std::int64_t;

constexpr Ticks TICKS_PER_SECOND = 10000000;

struct LocalDateTime
{
    int year = 1;  // 1..9999
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfYear = 1; // 1..366, filled by FromTicks
};

// Calendar conversion; FromTicks fills dayOfYear.
Ticks ToTicks(const LocalDateTime& t);
LocalDateTime FromTicks(Ticks ticks);
// "YYYY-MM-DDTHH:MM:SS"; nothing on any other form or an impossible date.
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);

class IClock
{
public:
    virtual ~IClock() = default;
    // Local time.
    virtual Ticks NowTicks() const = 0;
    // The same moment in UTC.
    virtual Ticks NowUtcTicks() const = 0;
};

// The machine's local time.
class SystemClock : public IClock
{
public:
    Ticks NowTicks() const override;
    Ticks NowUtcTicks() const override;
};

// A clock that only moves when told, in a zone of a fixed offset (UTC unless given); tests use it.
class FakeClock : public IClock
{
public:
    explicit FakeClock(Ticks start = 0, Ticks utcOffset = 0) : m_now(start), m_utcOffset(utcOffset) {}
    Ticks NowTicks() const override { return m_now; }
    Ticks NowUtcTicks() const override { return m_now - m_utcOffset; }
    void Set(Ticks t) { m_now = t; }
    void Advance(Ticks delta) { m_now += delta; }
    void AdvanceSeconds(double seconds) { m_now += static_cast<Ticks>(seconds * TICKS_PER_SECOND); }
    // Moves to another zone: the local time jumps by the difference, the UTC time stays.
    void SetUtcOffset(Ticks utcOffset)
    {
        m_now += utcOffset - m_utcOffset;
        m_utcOffset = utcOffset;
    }

private:
    Ticks m_now;
    Ticks m_utcOffset;
};

// A clock that only moves when told, in the machine's time zone as SystemClock reads it: its UTC time
// runs on evenly, and its local time follows the zone's rules (summer time included). Reproducible
// headless runs use it.
class SteppedClock : public IClock
{
public:
    explicit SteppedClock(Ticks utc) : m_utc(utc) {}
    // The moment that reads `local` in the machine's zone (the earlier one of an hour that occurs twice;
    // an hour skipped by summer time reads as the one after it).
    static Ticks UtcOfLocal(const LocalDateTime& local);
    Ticks NowTicks() const override;
    Ticks NowUtcTicks() const override { return m_utc; }
    void SetUtc(Ticks utc) { m_utc = utc; }
    void AdvanceSeconds(double seconds) { m_utc += static_cast<Ticks>(seconds * TICKS_PER_SECOND); }

private:
    Ticks m_utc;
    // The zone's offset for the quarter hour m_utc stands in: every zone changes its offset on a
    // quarter hour, and asking the C library at every frame was a tenth of a fast run.
    mutable Ticks m_offsetQuarter = -1;
    mutable Ticks m_offset = 0;
};

} // namespace engine
