#pragma once
// Bulk level-up prices of one role: what 1, 10 or 100 levels cost from the current level, and how many
// levels ("max") the wallet can pay and for how much. Prices are the per-level costs divided by the
// role's cost buff total. The 1/10/100 sums are cached per level before the buff, so a buff change shows
// at once; the "max" walk continues where it stopped while the wallet grows and restarts after a level
// change or a payment that left the wallet below it.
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

    // The price of one level from `level`; by default the level table's.
    using CostLookup = std::function<BigNumber(std::int32_t roleType, std::int32_t level)>;

    explicit RoleLevelUpCost(std::int32_t roleType) : m_roleType(roleType) {}

    // The price of the step, cost buff applied. Any value other than the four steps costs 0.
    BigNumber GetGold(LevelUpType levelUpType);
    // Σ cost(level + i), i = 0 .. num − 1, without the cost buff.
    BigNumber GetLevelUpGoldByCount(std::int32_t level, std::int32_t num) const;
    // Brings the affordable count and its price up to date for the role level and the wallet's gold.
    void CalculateMax(std::int32_t roleCurLevel, const BigNumber& totalBuff);
    // With `calculate`, first CalculateMax for the current level and cost buff.
    std::int32_t GetMaxCount(bool calculate);

    // Replaces the level table as the source of per-level costs and empties the caches.
    void SetCostLookup(CostLookup lookup);

private:
    static constexpr std::int32_t NOT_CALCULATED = std::numeric_limits<std::int32_t>::min();

    BigNumber Cost(std::int32_t level) const;
    const BigNumber& CostBuff() const;
    std::int32_t CurrentLevel() const;

    std::int32_t m_roleType;
    CostLookup m_costLookup;

    BigNumber m_one;
    BigNumber m_ten;
    BigNumber m_hundred;
    std::int32_t m_calculateLevelOne = NOT_CALCULATED;
    std::int32_t m_calculateLevelTen = NOT_CALCULATED;
    std::int32_t m_calculateLevelHundred = NOT_CALCULATED;

    // Price of the m_maxCount affordable levels, buff applied; with none affordable, the first level's.
    BigNumber m_max;
    std::int32_t m_maxCount = 0;
    std::int32_t m_calculateLevelMax = NOT_CALCULATED;
};
