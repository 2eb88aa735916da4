#pragma once
// Time and chance: local wall-clock ticks and UTC ticks (engine/Clock.h), whole-second countdown texts,
// percent rolls.

#include <cstdint>
#include <string>

class CommonTools
{
public:
    static std::int64_t GetNowTimeLong();
    // The same moment as UTC ticks: what in-game durations are measured on (engine/Clock.h).
    static std::int64_t GetNowUtcTicks();
    // The same clock as GetNowTimeLong; date-times are carried as ticks throughout the game.
    static std::int64_t GetNowTimeDateTime() { return GetNowTimeLong(); }
    static bool IsNewDay(std::int64_t compareTime);
    static std::int64_t GetTimeSpanSeconds(std::int64_t time1, std::int64_t time2);
    static std::string GetTimeString(float seconds);
    static bool IsRatePercent(float rate);
};
