#include "economy/OfflineEarnings.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "economy/DoubleGold.h"
#include "economy/Roster.h"
#include "economy/Wallet.h"

#include <algorithm>
#include <limits>

void OfflineEarnings::Load()
{
    m_login.Load(0);
    constexpr std::int64_t MOST = std::numeric_limits<std::int64_t>::max() / 4;
    m_seconds = SaveDataTools::GetLong(SAVE_KEY_WAITING_SECONDS, 0, 0, MOST);
    m_doubledSeconds = SaveDataTools::GetLong(SAVE_KEY_WAITING_DOUBLED, 0, 0, m_seconds);
    m_has = m_seconds > 0;
}

void OfflineEarnings::Check(const Roster& roster, DoubleGold& doubleGold)
{
    // Coming back from an ad is not an absence.
    if ((m_isPlayingAd && m_isPlayingAd()) || (m_isBackFromAd && m_isBackFromAd(BACK_FROM_AD_TIME)))
        return;
    // No login time yet (a fresh install): nothing to measure from.
    if (m_login.Local() < 1)
    {
        m_lastAway = 0;
        return;
    }
    // A login time ahead of the clock (the clock was set back, or a fast run's clock ran ahead of the
    // wall clock) is no absence.
    const std::int64_t away = std::max<std::int64_t>(m_login.SecondsSince(), 0);
    // Measured: the next look starts from here, whether or not a flush comes first.
    m_login.SetNow();
    const float doubleLeft = doubleGold.Seconds();
    // Taken before the doubling runs out below; the doubled seconds are priced twice.
    const BigNumber plain = doubleGold.IsOn() ? roster.IncomePerSecond() / 2.0 : roster.IncomePerSecond();
    m_lastAway = away;
    if (away > MIN_OFFLINE_SECONDS)
    {
        m_seconds += away;
        m_doubledSeconds += std::min<std::int64_t>(away, static_cast<std::int64_t>(doubleLeft));
        SaveWaiting();
        // Its flush writes the waiting seconds with it: a kill leaves both or neither.
        if (doubleLeft > 0.0f)
            doubleGold.Change(-static_cast<float>(std::min<double>(static_cast<double>(away), doubleLeft)),
                              true);
    }
    m_has = m_seconds > 0;
    if (m_has)
        m_gold = plain * static_cast<double>(m_seconds + m_doubledSeconds);
}

void OfflineEarnings::Collect(bool isDouble, Wallet& wallet)
{
    if (!m_has)
        return;
    m_has = false;
    m_seconds = 0;
    m_doubledSeconds = 0;
    SaveWaiting();
    if (isDouble)
        m_gold = m_gold * 2.0;
    wallet.Add(m_gold);
    EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);
    SaveDataTools::Save();
}

void OfflineEarnings::SaveLoginTime()
{
    m_login.SetNow();
}

void OfflineEarnings::SaveWaiting() const
{
    SaveDataTools::SetLong(SAVE_KEY_WAITING_SECONDS, m_seconds);
    SaveDataTools::SetLong(SAVE_KEY_WAITING_DOUBLED, m_doubledSeconds);
}
