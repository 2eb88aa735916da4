#pragma once
// The player's title: a number from 1 that rises one step each time lifetime gold passes the next
// title's threshold (strictly). Each title gained pays minutes of the current income as gold and some
// diamonds at once and shows them in the reward dialog, where a video can pay them once more. Titles
// are never lost, not even by a prestige.
//
// Checked every CHECK_TIME seconds (the composition ticks the manager while a next title exists) and on
// every gold reward. A gain sends GE_GOLD_REWARDED itself, so a reward that passes several thresholds
// gains them all in one chain; one dialog then names the titles gained ("titleReached", or
// "titleReachedMany" with the first and the last) and shows everything the chain paid, while its video
// pays the highest title's reward again, as a single title's video does.

#include "core/BigNumber.h"
#include "core/IEventReceiver.h"
#include "core/IUpdator.h"
#include "core/Singleton.h"

#include <cstdint>
#include <optional>

namespace dataconfig
{
struct TITLE_DATA;
}

class TitleManager : public Singleton<TitleManager>, public IUpdator, public IEventReceiver
{
    friend class Singleton<TitleManager>;

public:
    static constexpr const char* SAVE_KEY_TITLE = "title";
    static constexpr const char* AD_PLACE = "title";
    static constexpr const char* ANALYTICS_PREFIX = "title_";
    static constexpr float CHECK_TIME = 7.0f;

    ~TitleManager() override;

    // Reads the title (1 when absent) and finds the next one; listens for gold rewards only while a
    // next title exists.
    void Init();
    void SetNextTitleData();

    std::int32_t GetCurTitle() const { return m_title; }
    bool HasNext() const { return m_nextTitleData != nullptr; }
    // The lifetime gold the next title needs to be passed; none after the last title.
    const std::optional<BigNumber>& GetNextGold() const { return m_nextGoldCache; }
    const BigNumber& GetRewardGold() const { return m_rewardGold; }
    std::int32_t GetRewardDiamond() const { return m_rewardDiamond; }

    void OnEvent(GameEvent& e) override;
    void UpdateByTime(float time) override;
    // Gains the next title when lifetime gold is above its threshold (and, through the reward it pays,
    // every further title already due).
    void TryLevelUp();

private:
    TitleManager() = default;

    std::int32_t m_title = 1;
    const dataconfig::TITLE_DATA* m_nextTitleData = nullptr;
    std::optional<BigNumber> m_nextGoldCache;
    BigNumber m_rewardGold;
    std::int32_t m_rewardDiamond = 0;
    // The titles gained by the TryLevelUp in progress and its nested ones, with all they paid.
    struct Chain
    {
        std::int32_t firstTitle = 0;
        BigNumber gold;
        std::int32_t diamond = 0;
    };
    std::optional<Chain> m_chain;
    float m_updateTime = 0.0f;
    bool m_registered = false;
};
