#include "core/CommonTools.h"

#include "engine/Clock.h"
#include "engine/Runtime.h"

#include <cmath>
#include <spdlog/fmt/fmt.h>

std::int64_t CommonTools::GetNowTimeLong()
{
    return engine::Runtime::Clock().NowTicks();
}

std::int64_t CommonTools::GetNowUtcTicks()
{
    return engine::Runtime::Clock().NowUtcTicks();
}

bool CommonTools::IsNewDay(std::int64_t compareTime)
{
    const engine::LocalDateTime now = engine::FromTicks(GetNowTimeLong());
    const engine::LocalDateTime then = engine::FromTicks(compareTime);
    // Day of the year first, then the year: a clock moved back still finds a new day on the stored day's
    // return, as players expect from the daily rewards.
    if (then.dayOfYear < now.dayOfYear)
        return true;
    return then.year < now.year;
}

std::int64_t CommonTools::GetTimeSpanSeconds(std::int64_t time1, std::int64_t time2)
{
    return (time1 - time2) / engine::TICKS_PER_SECOND;
}

std::string CommonTools::GetTimeString(float seconds)
{
    // A countdown past its end (or a broken value) shows zero rather than negative fields.
    if (!std::isfinite(seconds) || seconds < 0.0f)
        seconds = 0.0f;
    auto hours = static_cast<std::int64_t>(seconds) / 3600;
    auto minutes = static_cast<std::int64_t>(seconds - static_cast<float>(hours * 3600)) / 60;
    auto secs = static_cast<std::int64_t>(std::ceil(std::fmod(seconds, 60.0f)));
    // A fraction above 59 rounds up to a full minute: carried, so the field never shows 60.
    if (secs >= 60)
    {
        secs = 0;
        if (++minutes >= 60)
        {
            minutes = 0;
            ++hours;
        }
    }
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
}

bool CommonTools::IsRatePercent(float rate)
{
    return engine::Runtime::Random().Float(0.0f, 100.0f) < rate;
}
