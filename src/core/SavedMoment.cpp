/*
 * Keeps one moment as a pair of tick counts, local and UTC, that are written to the save store
 * together. Load reads the pair back, and the duration methods subtract the current clock from it.
 */
#include "core/SavedMoment.h"

#include "core/CommonTools.h"
#include "core/SaveDataTools.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"

namespace
{

// Local minus UTC ticks at this instant: two hours of ticks where the local clock reads two hours
// ahead.
std::int64_t UtcOffsetNow()
{
    const engine::IClock& clock = engine::Runtime::Clock();
    return clock.NowTicks() - clock.NowUtcTicks();
}

} // namespace

bool SavedMoment::Load(std::int64_t defaultLocal)
{
    constexpr std::int64_t NONE = -1;
    const std::int64_t local = SaveDataTools::GetDateTime(m_saveKey, NONE);
    if (local == NONE)
    {
        m_local = defaultLocal;
        m_utc = defaultLocal - UtcOffsetNow();
        return false;
    }
    m_local = local;
    // A save without the UTC key gives 0 here, which sends TicksUntil to the local ticks.
    m_utc = SaveDataTools::GetDateTime(UtcKey(), 0);
    return true;
}

void SavedMoment::SetNow()
{
    const engine::IClock& clock = engine::Runtime::Clock();
    m_local = clock.NowTicks();
    m_utc = clock.NowUtcTicks();
    SaveDataTools::SetDateTime(m_saveKey, m_local);
    SaveDataTools::SetDateTime(UtcKey(), m_utc);
}

void SavedMoment::SetLocal(std::int64_t local)
{
    m_local = local;
    m_utc = local - UtcOffsetNow();
    SaveDataTools::SetDateTime(m_saveKey, m_local);
    SaveDataTools::SetDateTime(UtcKey(), m_utc);
}

std::int64_t SavedMoment::TicksUntil() const
{
    if (m_utc > 0)
        return m_utc - CommonTools::GetNowUtcTicks();
    return m_local - CommonTools::GetNowTimeLong();
}

std::int64_t SavedMoment::SecondsUntil() const
{
    return TicksUntil() / engine::TICKS_PER_SECOND;
}

std::int64_t SavedMoment::SecondsSince() const
{
    return -TicksUntil() / engine::TICKS_PER_SECOND;
}
