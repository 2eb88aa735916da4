#pragma once
// The calendar day a daily reset last happened (the tasks, the sign-in, the tap bonus), saved under the
// owner's key. A reset is due only on a later calendar day than the saved one, so a clock moved back
// and forth (31 December to 1 January and back, over and over) resets each day once: the wallet's
// GE_NEW_DAY on the return to an earlier day finds nothing due.

#include <cstdint>
#include <string>
#include <utility>

class DailyReset
{
public:
    explicit DailyReset(std::string saveKey) : m_saveKey(std::move(saveKey)) {}

    // Reads the saved day (ticks at the moment of the reset; 0 when none is saved).
    void Load();
    // Nothing saved yet, or today is a later calendar day than the saved one.
    bool IsDue() const;
    // Saves now as the day of the last reset.
    void Done();
    // Ticks at the last reset; 0 before the first.
    std::int64_t Date() const { return m_date; }

private:
    std::string m_saveKey;
    std::int64_t m_date = 0;
};
