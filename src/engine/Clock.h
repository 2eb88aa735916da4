#pragma once
// Local wall-clock time as ticks: 100 ns units since 0001-01-01 00:00:00, local time (no time zone).
// The calendar helpers treat ticks as a proleptic Gregorian local date-time.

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
    virtual Ticks NowTicks() const = 0;
};

// The machine's local time.
class SystemClock : public IClock
{
public:
    Ticks NowTicks() const override;
};

// A clock that only moves when told; tests and reproducible headless runs use it.
class FakeClock : public IClock
{
public:
    explicit FakeClock(Ticks start = 0) : m_now(start) {}
    Ticks NowTicks() const override { return m_now; }
    void Set(Ticks t) { m_now = t; }
    void Advance(Ticks delta) { m_now += delta; }
    void AdvanceSeconds(double seconds) { m_now += static_cast<Ticks>(seconds * TICKS_PER_SECOND); }

private:
    Ticks m_now;
};

} // namespace engine
