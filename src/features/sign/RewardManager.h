#pragma once
// The timed reward box: one hour of the current income every three hours, claimed after a rewarded
// video. The wait can be skipped for diamonds (one per full 36 seconds left). The moment from which the
// box can be claimed is saved under "save_key_reward_time"; the clock runs on while the game is closed.
//
// A local clock moved back would leave more than three hours to wait; the box never waits longer than a
// fresh one, so such a moment is pulled in to now + 3 hours (and saved).

#include "core/BigNumber.h"
#include "core/SavedMoment.h"
#include "core/Singleton.h"

#include <cstdint>

class RewardManager : public Singleton<RewardManager>
{
    friend class Singleton<RewardManager>;

public:
    static constexpr const char* SAVE_KEY_REWARD_TIME = "save_key_reward_time";
    static constexpr const char* AD_NAME_REWARD = "reward_box";
    static constexpr std::int64_t REWARD_WAIT_TICKS = 108000000000; // 3 hours
    static constexpr std::int64_t DIAMONDS_PER_HOUR = 100;

    // The first start begins the first wait.
    void Init();
    void SetRewardTime(std::int64_t val);
    std::int64_t GetRewardTime();

    // The reward time is strictly earlier than now.
    bool CanGetReward();
    // Whole seconds from now to the reward time, truncated toward zero; negative once it has passed.
    std::int64_t GetLeftTime();
    // One hour of the current income.
    BigNumber GetRewardGold() const;
    // Pays the box, sends GE_GOLD_REWARDED, starts the next wait and sends GE_REWARD_TIME_CHANGED. False,
    // with nothing paid, while the box is not ready (a second payout for one box).
    bool ClaimReward();
    // leftSeconds × 100 / 3600, truncated; 0 once the box is ready.
    std::int32_t GetSpeedUpDiamonds();
    // The wallet holds the speed-up's price: what SpeedUp asks.
    bool CanSpeedUp();
    // Pays the price and makes the box ready now. False, with nothing paid and the wait unchanged, when
    // the wallet holds fewer diamonds than the price (the screen then shows "diamondNotEnough").
    bool SpeedUp();

private:
    RewardManager() = default;
    // Pulls a reward time beyond a fresh wait back to now + 3 hours.
    void LimitToOneWait();

    // Measured on UTC ticks, so a zone change does not open the box early.
    SavedMoment m_rewardTime{SAVE_KEY_REWARD_TIME};
};
