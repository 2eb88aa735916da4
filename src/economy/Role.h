#pragma once
// One of the ten roles: a type (1..10, also its buff target), a level (0 = locked) and an income cycle.
// While unlocked it accumulates frame time and pays one cycle's gold into the wallet whenever a full
// cycle has passed, at most once a frame (the surplus carries to the next frame). Owns its bulk price
// calculator and its four role cards.
//
// Sections: identity and level / income / purchases / battle milestones / cards.

#include "core/BigNumber.h"
#include "data/RoleLevelData.h"
#include "economy/BuffManager.h"
#include "economy/IRoleCard.h"
#include "economy/LevelUpType.h"
#include "economy/RoleLevelUpCost.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dataconfig
{
struct ROLE_BASE_DATA;
}

class Role
{
public:
    static constexpr const char* SAVE_KEY_ROLE = "role_";
    static constexpr const char* SAVE_KEY_ROLE_ADD_GOLD_TIME = "role_add_gold_time_";
    // Cycles longer than this keep their progress across restarts.
    static constexpr float SAVE_ADD_GOLD_TIME_ABOVE = 60.0f;

    // Reads the saved level and (for long cycles) the cycle progress; the buff totals must be loaded. A
    // saved level above the role's top level is taken as the top (logged, naming the key).
    // The cards come from makeCard (the cards feature's, installed in the wallet); without it the role
    // has none.
    Role(std::int32_t type, const IRoleCard::Factory& makeCard);
    ~Role();
    Role(const Role&) = delete;
    Role& operator=(const Role&) = delete;

    // --- Identity and level
    std::int32_t GetRoleType() const { return m_type; }
    std::int32_t GetLevel() const { return m_level; }
    bool IsLock() const { return m_level <= 0; }
    bool IsFirstRole() const { return m_type == 1; }
    std::string GetName() const;
    std::string GetSaveLevelKey() const { return SAVE_KEY_ROLE + std::to_string(m_type); }
    std::string GetSaveAddGoldTimeKey() const { return SAVE_KEY_ROLE_ADD_GOLD_TIME + std::to_string(m_type); }
    // Unchanged level: nothing happens and nothing is written.
    void SetLevel(std::int32_t val, bool needSave);
    void LevelUp(std::int32_t val) { SetLevel(m_level + val, true); }
    // The prestige reset: role 1 to level 1, the others to 0, saved. Cycle progress stays.
    void SetLevelZero();
    // The last level the role's tables cover (GameDataManager::GetRoleMaxLevel); no level-up goes past it.
    std::int32_t GetMaxLevel() const { return m_roleLevelUpCost.GetMaxLevel(); }
    bool IsMaxLevel() const { return m_level >= GetMaxLevel(); }

    // --- Income
    float GetAddGoldTime() const { return m_addGoldTime; }
    // Seconds per cycle: the base cycle divided by the speed buff total (kept until a buff changes: the
    // cycle is read every frame).
    float GetAddGoldTotalTime() const
    {
        return m_cycleGeneration == BuffManager::Generation() ? m_cycleSeconds : ComputeCycleSeconds();
    }
    bool NeedSaveAddGoldTime() const { return GetAddGoldTotalTime() > SAVE_ADD_GOLD_TIME_ABOVE; }
    // Gold one cycle pays now: level value × gold buff × prestige multiplier (when above 0) × 2 during
    // double-gold time. Not normalised.
    BigNumber GetAddGold() const;
    // Gold per cycle ÷ cycle length, every multiplier included; 0 while locked. The wallet's income is
    // the sum of these, and the role panel shows it for very short cycles.
    BigNumber GetIncomePerSecond() const;
    // What `count` more levels (clipped at the top level) add to this role's income per second, at
    // today's bonuses; a milestone they reach adds its own bonus on top. 0 for a locked role or no
    // level.
    BigNumber GetIncomeGainOfLevels(std::int32_t count) const;
    void AddGold() const;
    void UpdateByTime(float time);
    // Writes the cycle progress when the cycle is longer than 60 s.
    void SetSaveData() const;

    // --- Purchases
    BigNumber GetUnlockGold() const;
    // Pays the unlock (unless isAd) and raises the level by one. Refused for a role already unlocked,
    // which would otherwise buy a level at the unlock price.
    bool TryUnlock(bool isAd);
    // Pays the step and gains its levels (fewer near the top level, as the price says). Refused for a
    // locked role (a level-up would unlock it for the price of level 0), for a role at its top level
    // (the panel shows the "roleMaxLevel" tip) and for a value that is not one of the four steps (the
    // milestone step is the battles feature's: BattleManager::TryLevelUpToNextMilestone).
    bool TryLevelUp(LevelUpType levelUpType);
    // Pays `count` levels (fewer near the top level) and gains them; refused as TryLevelUp is, and for a
    // count below 1.
    bool TryLevelUpLevels(std::int32_t count);
    bool IsCanAdUnlock() const;
    // The step's price from the current level with the current cost buff and the wallet's gold, with
    // the levels it buys (for Max the affordable count; 0 when not even one level is). Milestone has
    // no count here: nothing (BattleManager prices it).
    RoleLevelUpCost::Price GetLevelUpPrice(LevelUpType levelUpType);
    // The price of `count` levels from the current level with the current cost buff.
    RoleLevelUpCost::Price GetLevelUpPriceOfLevels(std::int32_t count);
    BigNumber GetLevelUpGold(LevelUpType levelUpType) { return GetLevelUpPrice(levelUpType).gold; }
    std::int32_t GetLevelUpMaxCount() { return GetLevelUpPrice(LevelUpType::Max).count; }
    RoleLevelUpCost& GetRoleLevelUpCost() { return m_roleLevelUpCost; }
    // The level's values; unset until the level first rises above 0.
    const std::optional<RoleLevelData>& GetRoleLevelData() const { return m_roleLevelData; }

    // --- Cards
    static constexpr int CARD_COUNT = 4;
    // Position 0..3; null outside.
    IRoleCard* GetRoleCard(int index) const;

private:
    float ComputeCycleSeconds() const;
    // Gold a cycle pays for a level's base value, every multiplier applied.
    BigNumber GoldPerCycle(BigNumber base) const;
    // The wallet pays the price and the role gains its levels; false (nothing changed) when it cannot.
    bool PayLevels(const RoleLevelUpCost::Price& price);

    // What every frame's tick reads comes first, side by side: the ten roles' ticks then touch a line
    // or two each rather than four.
    std::int32_t m_type;
    std::int32_t m_level = 0;
    float m_addGoldTime = 0.0f;
    // GetAddGoldTotalTime's answer and the buff generation it belongs to (0: none yet).
    mutable float m_cycleSeconds = 0.0f;
    mutable std::uint64_t m_cycleGeneration = 0;
    // GetAddGold's answer and everything it was worked out from: a short cycle pays every frame, and
    // the multipliers change far less often. The level stands for its values, which change with it only.
    struct PayKey
    {
        std::uint64_t buffs = 0; // 0: none worked out yet
        double prestigeNum = 0.0;
        std::int32_t level = 0;
        std::int32_t prestigeUnit = 0;
        bool doubleGold = false;
        bool operator==(const PayKey&) const = default;
    };
    mutable PayKey m_payKey;
    mutable BigNumber m_pay;
    std::optional<RoleLevelData> m_roleLevelData;
    const dataconfig::ROLE_BASE_DATA* m_roleBaseData;
    RoleLevelUpCost m_roleLevelUpCost;
    std::vector<std::unique_ptr<IRoleCard>> m_roleCard;
};
