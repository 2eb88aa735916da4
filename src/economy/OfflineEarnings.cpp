#include "economy/OfflineEarnings.h"

#include "core/CommonTools.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "economy/BigNumberSum.h"
#include "economy/DoubleGold.h"
#include "economy/Roster.h"
#include "economy/Wallet.h"

#include <algorithm>

void OfflineEarnings::Check(const Roster& roster, DoubleGold& doubleGold)
{
    // Coming back from an ad is not an absence.
    if ((m_isPlayingAd && m_isPlayingAd()) || (m_isBackFromAd && m_isBackFromAd(BACK_FROM_AD_TIME)))
        return;
    const std::int64_t last = SaveDataTools::GetDateTime(SAVE_KEY_LAST_LOGIN, 0);
    if (last < 1)
    {
        m_has = false;
        return;
    }
    // A last save ahead of the clock (the clock was set back, or a fast run's clock ran ahead of the
    // wall clock) is no absence.
    const std::int64_t s =
        std::max<std::int64_t>(CommonTools::GetTimeSpanSeconds(CommonTools::GetNowTimeLong(), last), 0);
    m_seconds = s;
    if (s <= MIN_OFFLINE_SECONDS)
    {
        m_has = false;
        return;
    }
    m_has = true;
    const BigNumber r = roster.IncomePerSecond();
    m_gold = r * static_cast<double>(s);
    const float d = doubleGold.Seconds();
    if (d > 0.0f)
    {
        if (static_cast<double>(d) > static_cast<double>(s))
        {
            doubleGold.Change(-static_cast<float>(s), true);
        }
        else
        {
            doubleGold.Change(-d, true);
            // Only the first d seconds of the absence were doubled.
            BigNumberSum::Reduce(m_gold, (r / 2.0) * (static_cast<double>(s) - static_cast<double>(d)));
        }
    }
}

void OfflineEarnings::Collect(bool isDouble, Wallet& wallet)
{
    if (!m_has)
        return;
    m_has = false;
    if (isDouble)
        m_gold = m_gold * 2.0;
    wallet.Add(m_gold);
    EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);
    SaveDataTools::Save();
}

void OfflineEarnings::SaveLoginTime() const
{
    if (!m_has)
        SaveDataTools::SetLong(SAVE_KEY_LAST_LOGIN, CommonTools::GetNowTimeLong());
}
