#include "economy/RoleLevelUpCost.h"

#include "data/GameDataManager.h"
#include "economy/BigNumberSum.h"

#include <algorithm>

BigNumber RoleLevelUpCost::Cost(std::int32_t level) const
{
    if (m_costLookup)
        return m_costLookup(m_roleType, level);
    return GameDataManager::GetInstance().GetLevelUpCost(m_roleType, level);
}

void RoleLevelUpCost::SetCostLookup(CostLookup lookup)
{
    m_costLookup = std::move(lookup);
    ClearCaches();
}

void RoleLevelUpCost::SetMaxLevel(std::int32_t maxLevel)
{
    m_maxLevel = maxLevel;
    ClearCaches();
}

void RoleLevelUpCost::ClearCaches()
{
    m_calculateLevelOne = m_calculateLevelTen = m_calculateLevelHundred = m_calculateLevelMax =
        m_calculateLevelLevels = NOT_CALCULATED;
    m_max = BigNumber();
    m_maxCount = 0;
}

std::int32_t RoleLevelUpCost::LevelsLeft(std::int32_t level) const
{
    const std::int64_t left = static_cast<std::int64_t>(m_maxLevel) - level;
    return left <= 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(left, MAX_LEVEL_UP_COUNT));
}

BigNumber RoleLevelUpCost::GetLevelUpGoldByCount(std::int32_t level, std::int32_t num) const
{
    BigNumber sum;
    for (std::int32_t i = 0; i < num; ++i)
        BigNumberSum::Add(sum, Cost(level + i));
    return sum;
}

RoleLevelUpCost::Price RoleLevelUpCost::GetPriceOfLevels(std::int32_t level, std::int32_t count,
                                                         const BigNumber& costBuff)
{
    const std::int32_t clipped = std::min(LevelsLeft(level), count);
    if (clipped <= 0)
        return {};
    if (level != m_calculateLevelLevels || clipped != m_levelsCount)
    {
        m_levels = GetLevelUpGoldByCount(level, clipped);
        m_calculateLevelLevels = level;
        m_levelsCount = clipped;
    }
    return {m_levels / costBuff, clipped};
}

RoleLevelUpCost::Price RoleLevelUpCost::GetPrice(LevelUpType levelUpType, std::int32_t level,
                                                 const BigNumber& costBuff, const BigNumber& gold)
{
    // The cached sums belong to a level, and so does the clipped count: no cache needs it as a key.
    const std::int32_t left = LevelsLeft(level);
    if (left == 0)
        return {};
    switch (levelUpType)
    {
    case LevelUpType::One:
        if (level != m_calculateLevelOne)
        {
            m_one = Cost(level);
            m_calculateLevelOne = level;
        }
        return {m_one / costBuff, 1};
    case LevelUpType::Ten:
    {
        const std::int32_t count = std::min(left, 10);
        if (level != m_calculateLevelTen)
        {
            m_ten = GetLevelUpGoldByCount(level, count);
            m_calculateLevelTen = level;
        }
        return {m_ten / costBuff, count};
    }
    case LevelUpType::Hundred:
    {
        const std::int32_t count = std::min(left, 100);
        if (level != m_calculateLevelHundred)
        {
            m_hundred = GetLevelUpGoldByCount(level, count);
            m_calculateLevelHundred = level;
        }
        return {m_hundred / costBuff, count};
    }
    case LevelUpType::Max:
        CalculateMax(level, costBuff, gold, left);
        return {m_max, m_maxCount};
    case LevelUpType::Milestone:
        // Its count is the role's (GetPriceOfLevels); without it there is nothing to price.
        break;
    }
    return {};
}

void RoleLevelUpCost::CalculateMax(std::int32_t roleCurLevel, const BigNumber& totalBuff,
                                   const BigNumber& gold, std::int32_t limit)
{
    // The gold does not change during a walk: normalised once, compared many times.
    BigNumber wallet = gold;
    wallet.ChangeToShowStyle();
    const bool sameBuff =
        totalBuff.GetNum() == m_maxBuff.GetNum() && totalBuff.GetUnit() == m_maxBuff.GetUnit();
    // Restart when the cached price is not payable, whatever the count: the player has spent since,
    // or (count 0) the price of the first level may have fallen below the gold with a new cost bonus,
    // which only a fresh look at it finds. A wallet exactly at the price cannot pay it either.
    if (roleCurLevel != m_calculateLevelMax || !sameBuff || !wallet.IsBiggerThan(m_max))
    {
        m_calculateLevelMax = roleCurLevel;
        m_maxBuff = totalBuff;
        m_max = BigNumber();
        m_maxCount = 0;
        WalkMax(0, totalBuff, wallet, limit);
        return;
    }
    std::int32_t i = m_maxCount;
    if (i == 0)
    {
        // The first level, whose price m_max already holds, has become affordable.
        m_maxCount = 1;
        i = 1;
    }
    if (i >= limit)
        return;
    WalkMax(i, totalBuff, wallet, limit);
}

void RoleLevelUpCost::WalkMax(std::int32_t i, const BigNumber& totalBuff, BigNumber gold, std::int32_t limit)
{
    // The walk may cover 9999 levels: the cost buff is left out when neutral, and the table is asked
    // directly unless a lookup was put in.
    const bool neutralBuff = totalBuff.GetNum() == 1.0 && totalBuff.GetUnit() == 0;
    GameDataManager& data = GameDataManager::GetInstance();
    for (;;)
    {
        const std::int32_t level = m_calculateLevelMax + i;
        BigNumber add =
            m_costLookup ? m_costLookup(m_roleType, level) : data.GetLevelUpCost(m_roleType, level);
        if (!neutralBuff)
            add.Divide(totalBuff);
        // Kept instead of subtracting the level back out, so taking it back is exact.
        const BigNumber before = m_max;
        BigNumberSum::Add(m_max, add);
        if (!gold.IsBiggerThan(m_max))
        {
            if (i >= 1)
                m_max = before;
            return;
        }
        ++m_maxCount;
        if (i + 1 >= limit)
            return;
        ++i;
    }
}
