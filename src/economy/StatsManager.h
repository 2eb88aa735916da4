#pragma once
// The player's lifetime counters for the statistics panel: seconds played, the best income per second
// seen, the levels bought and the boxes opened. Written at every flush of the save store under its own
// keys; a stored value that is broken or negative reads as 0 and the others are kept.

#include "core/BigNumber.h"
#include "core/IEventReceiver.h"
#include "core/IUpdator.h"
#include "core/Singleton.h"

#include <cstdint>

class StatsManager : public Singleton<StatsManager>, public IUpdator, public IEventReceiver
{
    friend class Singleton<StatsManager>;

public:
    static constexpr const char* SAVE_KEY_PLAY_SECONDS = "stats_play_seconds";
    static constexpr const char* SAVE_KEY_BEST_INCOME = "stats_best_income";
    static constexpr const char* SAVE_KEY_LEVEL_UPS = "stats_level_ups";
    static constexpr const char* SAVE_KEY_BOXES_OPENED = "stats_boxes_opened";
    // The best income is looked at once a second, not every frame: it sums all ten roles.
    static constexpr float INCOME_CHECK_INTERVAL = 1.0f;

    ~StatsManager() override;

    // Loads the counters and registers for the flush. The composition adds it to the tick driver.
    void Init();
    // Counts the time played and keeps the best income per second.
    void UpdateByTime(float time) override;
    void OnEvent(GameEvent& e) override;
    void Save() const;

    double GetPlaySeconds() const { return m_playSeconds; }
    const BigNumber& GetBestIncome() const { return m_bestIncome; }
    std::int64_t GetLevelUps() const { return m_levelUps; }
    std::int64_t GetBoxesOpened() const { return m_boxesOpened; }

    // Where the income multiplier comes from.
    enum class IncomeSource
    {
        Cards,
        Battles,
        Investments,
        Prestige,
        DoubleGold,
    };
    // How many times the income per second is what it would be without that source: for the buff
    // systems, the income now over the income with the system's gold and speed bonuses taken out of
    // every unlocked role (so a bonus on one role counts by that role's share); with no income yet, the
    // system's bonus on all roles. Prestige and double gold multiply every role alike. 1 when the
    // source adds nothing.
    BigNumber GetIncomeMultiplier(IncomeSource source) const;

    // Keeps income when it beats the best so far.
    void OfferIncome(const BigNumber& income);
    // Levels gained by one purchase (a step of ten counts ten).
    void AddLevelUps(std::int32_t levels);
    void AddBoxOpened();

private:
    StatsManager() = default;

    double m_playSeconds = 0.0;
    BigNumber m_bestIncome;
    std::int64_t m_levelUps = 0;
    std::int64_t m_boxesOpened = 0;
    float m_incomeCheckTime = 0.0f;
};
