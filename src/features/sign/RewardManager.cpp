/*
 * Runs the reward box from one saved moment, the time from which it can be claimed. Claiming pays
 * and moves that moment one wait ahead, while a speed-up takes diamonds and moves it to now. The
 * getters that depend on the moment first go through LimitToOneWait, so they are not const and may
 * write the save. Init must run before them, as it loads the moment or starts the first wait.
 */
#include "features/sign/RewardManager.h"

#include "core/CommonTools.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/Log.h"

#include <algorithm>

void RewardManager::Init()
{
    if (!SaveDataTools::HasKey(SAVE_KEY_REWARD_TIME))
    {
        SetRewardTime(CommonTools::GetNowTimeLong() + REWARD_WAIT_TICKS);
        return;
    }
    // Outside the date-time range (INT64_MIN, say) the wait starts afresh.
    m_rewardTime.Load(CommonTools::GetNowTimeLong() + REWARD_WAIT_TICKS);
    LimitToOneWait();
}

void RewardManager::SetRewardTime(std::int64_t val)
{
    m_rewardTime.SetLocal(val);
}

std::int64_t RewardManager::GetRewardTime()
{
    LimitToOneWait();
    return m_rewardTime.Local();
}

void RewardManager::LimitToOneWait()
{
    // A fresh wait is exactly at the limit and stays. With 2 hours left and the clock set back 5,
    // the remaining 7 hours are cut to 3.
    if (m_rewardTime.TicksUntil() <= REWARD_WAIT_TICKS)
        return;
    engine::Log::Warning("reward box: the clock went back; the wait is shortened to three hours");
    SetRewardTime(CommonTools::GetNowTimeLong() + REWARD_WAIT_TICKS);
}

bool RewardManager::CanGetReward()
{
    LimitToOneWait();
    // At the exact moment the difference is 0 and the box is still closed.
    return m_rewardTime.TicksUntil() < 0;
}

std::int64_t RewardManager::GetLeftTime()
{
    LimitToOneWait();
    return m_rewardTime.SecondsUntil();
}

BigNumber RewardManager::GetRewardGold() const
{
    return MainManager::Instance().GetIncomePerSecond() * 3600.0;
}

bool RewardManager::ClaimReward()
{
    if (!CanGetReward())
    {
        engine::Log::Warning("reward box claimed before it was ready; nothing paid");
        return false;
    }
    MainManager::Instance().AddGold(GetRewardGold());
    EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);
    // Set before the event below, so its listeners read the new wait.
    SetRewardTime(CommonTools::GetNowTimeLong() + REWARD_WAIT_TICKS);
    EventManager::GetInstance().SendEvent(GE_REWARD_TIME_CHANGED);
    return true;
}

std::int32_t RewardManager::GetSpeedUpDiamonds()
{
    const std::int64_t left = std::max<std::int64_t>(GetLeftTime(), 0);
    // Multiplied before dividing, in 64 bits, so part hours count: 10800 seconds cost 300
    // diamonds, 36 cost 1 and 35 cost 0.
    return static_cast<std::int32_t>(left * DIAMONDS_PER_HOUR / 3600);
}

bool RewardManager::CanSpeedUp()
{
    return MainManager::Instance().IsDiamondEnough(GetSpeedUpDiamonds());
}

bool RewardManager::SpeedUp()
{
    const std::int32_t price = GetSpeedUpDiamonds();
    MainManager& wallet = MainManager::Instance();
    if (!CanSpeedUp())
    {
        engine::Log::Info("reward box speed-up: {} diamonds needed, {} held; refused", price,
                          wallet.GetDiamond());
        return false;
    }
    // The wait is touched only after the wallet has accepted the payment.
    if (!wallet.ChangeDiamond(-price))
        return false;
    SetRewardTime(CommonTools::GetNowTimeLong());
    EventManager::GetInstance().SendEvent(GE_REWARD_TIME_CHANGED);
    return true;
}
