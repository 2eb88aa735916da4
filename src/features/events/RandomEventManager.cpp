/*
 * Adds up frame time and, once it passes the interval, rolls for an event whose two gold offers
 * are computed from the current income and handed to the dialog gate.
 */
#include "features/events/RandomEventManager.h"

#include "core/CommonTools.h"
#include "core/DialogGate.h"
#include "economy/MainManager.h"
#include "engine/Log.h"

#include <cmath>

void RandomEventManager::UpdateByTime(float time)
{
    if (!std::isfinite(time) || time <= 0.0f)
        return;
    m_updateTime += time;
    if (m_updateTime > ROLL_INTERVAL)
    {
        m_updateTime = 0.0f;
        TryGiveReward();
    }
}

void RandomEventManager::TryGiveReward()
{
    // The second roll is made only when the first fails, so the normal event comes in 0.98 × 10 %
    // = 9.8 % of rolls.
    if (CommonTools::IsRatePercent(BIG_RATE))
        ShowReward(true);
    else if (CommonTools::IsRatePercent(NORMAL_RATE))
        ShowReward(false);
}

void RandomEventManager::ShowReward(bool isbig)
{
    const BigNumber income = MainManager::Instance().GetIncomePerSecond();
    DialogGate::GoldOffer offer;
    offer.fix = income * (FIX_MINUTES * 60.0);
    offer.fixMinute = FIX_MINUTES;
    offer.adMinute = isbig ? BIG_AD_MINUTES : AD_MINUTES;
    offer.ad = income * (offer.adMinute * 60.0);
    // Recorded before the panel is tried, so an event counts even when nothing could show it.
    m_lastAdMinute = offer.adMinute;
    ++m_eventCount;
    if (!DialogGate::ShowGoldOffer(offer))
        engine::Log::Info("random event ({} minutes) with no panel to show it", offer.adMinute);
}
