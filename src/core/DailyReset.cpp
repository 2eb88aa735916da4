/*
 * Compares the last reset with now by local date; Load must run before IsDue, or a saved reset
 * goes unnoticed.
 */
#include "core/DailyReset.h"

#include "core/CommonTools.h"
#include "core/SaveDataTools.h"
#include "engine/Clock.h"

#include <tuple>

namespace
{

std::tuple<int, int, int> CalendarDay(std::int64_t ticks)
{
    const engine::LocalDateTime t = engine::FromTicks(ticks);
    return {t.year, t.month, t.day};
}

} // namespace

void DailyReset::Load()
{
    m_date = SaveDataTools::GetDateTime(m_saveKey, 0);
}

bool DailyReset::IsDue() const
{
    // The year compares first: (2024, 12, 31) is less than (2025, 1, 1).
    return m_date <= 0 || CalendarDay(m_date) < CalendarDay(CommonTools::GetNowTimeLong());
}

void DailyReset::Done()
{
    m_date = CommonTools::GetNowTimeLong();
    SaveDataTools::SetDateTime(m_saveKey, m_date);
}
