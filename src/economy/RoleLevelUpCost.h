#pragma once
// Bulk level-up prices of one role: what 1, 10 or 100 levels cost from a level, and how many levels
// ("max") a wallet can pay and for how much. Prices are the per-level costs divided by the role's cost
// buff total. The 1/10/100 sums are cached per level before the buff, so a buff change shows at once;
// the "max" walk continues where it stopped while the wallet grows and restarts after a level change,
// a change of the cost buff, or a payment that left the wallet at or below its price.
//
// Everything the price depends on (level, cost buff, gold) comes in as arguments: the calculator asks
// neither the wallet nor the role, so a price and its level count are always computed together.
//
// Every step stops at the role's top level (GameDataManager::GetRoleMaxLevel): a 100-level step with 40
// levels left buys and prices 40, "max" walks no further, and at the top there is nothing to buy.
//
// The sums stay finite beyond the range of a double (see BigNumberSum).

#include "core/BigNumber.h"
#include "economy/LevelUpType.h"

#include <cstdint>
#include <functional>
#include <limits>

class RoleLevelUpCost
{
public:
    static constexpr std::int32_t MAX_LEVEL_UP_COUNT = 9999;

    // A step's price and the levels it buys, always from the same computation.
    struct Price
    {
        // Cost buff applied. For Max with nothing affordable: the price of the first level.
        BigNumber gold;
        // 1, 10 or 100 for the fixed steps (fewer when the top level is nearer); for Max the affordable
        // count, 0 to 9999. 0 with a price of 0 at the top level and for a value that is not one of the
        // four steps.
        std::int32_t count = 0;
    };

    // The price of one level from `level`; by default the level table's.
    using CostLookup = std::function<BigNumber(std::int32_t roleType, std::int32_t level)>;

    // maxLevel: the role's top level; no step goes past it.
    RoleLevelUpCost(std::int32_t roleType, std::int32_t maxLevel) : m_roleType(roleType), m_maxLevel(maxLevel)
    {
    }

    // The step from `level` with the cost buff total `costBuff`, for a wallet holding `gold` (only Max
    // looks at it: a level counts while the running price stays strictly below the gold).
    Price GetPrice(LevelUpType levelUpType, std::int32_t level, const BigNumber& costBuff,
                   const BigNumber& gold);
    // The price of `count` levels from `level` (the milestone step), clipped at the top level like the
    // fixed steps; a count below 1 prices nothing. Cached per level and count before the buff.
    Price GetPriceOfLevels(std::int32_t level, std::int32_t count, const BigNumber& costBuff);
    // Σ cost(level + i), i = 0 .. num − 1, without the cost buff.
    BigNumber GetLevelUpGoldByCount(std::int32_t level, std::int32_t num) const;

    // Replaces the level table as the source of per-level costs and empties the caches.
    void SetCostLookup(CostLookup lookup);
    std::int32_t GetMaxLevel() const { return m_maxLevel; }
    // Another top level (a test's own table); empties the caches.
    void SetMaxLevel(std::int32_t maxLevel);
    // Levels a step from `level` may still buy: 0 at or above the top level.
    std::int32_t LevelsLeft(std::int32_t level) const;

private:
    static constexpr std::int32_t NOT_CALCULATED = std::numeric_limits<std::int32_t>::min();

    BigNumber Cost(std::int32_t level) const;
    void ClearCaches();
    // Brings m_max and m_maxCount up to date for the level, the cost buff and the gold, counting at
    // most `limit` levels.
    void CalculateMax(std::int32_t roleCurLevel, const BigNumber& totalBuff, const BigNumber& gold,
                      std::int32_t limit);
    // The walk from level m_calculateLevelMax + i on, adding levels while the gold pays them, up to
    // `limit` levels in all.
    void WalkMax(std::int32_t i, const BigNumber& totalBuff, BigNumber gold, std::int32_t limit);

    std::int32_t m_roleType;
    std::int32_t m_maxLevel;
    CostLookup m_costLookup;

    BigNumber m_one;
    BigNumber m_ten;
    BigNumber m_hundred;
    std::int32_t m_calculateLevelOne = NOT_CALCULATED;
    std::int32_t m_calculateLevelTen = NOT_CALCULATED;
    std::int32_t m_calculateLevelHundred = NOT_CALCULATED;
    BigNumber m_levels;
    std::int32_t m_calculateLevelLevels = NOT_CALCULATED;
    std::int32_t m_levelsCount = 0;

    // Price of the m_maxCount affordable levels, buff applied; with none affordable, the first level's.
    BigNumber m_max;
    std::int32_t m_maxCount = 0;
    std::int32_t m_calculateLevelMax = NOT_CALCULATED;
    // The cost buff total m_max was summed with; another total restarts the walk.
    BigNumber m_maxBuff;
};
