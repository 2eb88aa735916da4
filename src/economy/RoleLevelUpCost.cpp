#include "economy/RoleLevelUpCost.h"

#include "data/GameDataManager.h"
#include "economy/BigNumberSum.h"
#include "economy/Buff.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"

BigNumber RoleLevelUpCost::Cost(std::int32_t level) const
{
    if (m_costLookup)
        return m_costLookup(m_roleType, level);
    return GameDataManager::GetInstance().GetLevelUpCost(m_roleType, level);
}

const BigNumber& RoleLevelUpCost::CostBuff() const
{
    return *BuffManager::Instance()
                .GetTotalBuff(Buff::BuffType::CostReduce, static_cast<Buff::BuffTarget>(m_roleType))
                .GetBigNumber();
}

std::int32_t RoleLevelUpCost::CurrentLevel() const
{
    return MainManager::Instance().GetRoleLevel(m_roleType);
}

void RoleLevelUpCost::SetCostLookup(CostLookup lookup)
{
    m_costLookup = std::move(lookup);
    m_calculateLevelOne = m_calculateLevelTen = m_calculateLevelHundred = m_calculateLevelMax =
        NOT_CALCULATED;
    m_max = BigNumber();
    m_maxCount = 0;
}

BigNumber RoleLevelUpCost::GetLevelUpGoldByCount(std::int32_t level, std::int32_t num) const
{
    BigNumber sum;
    for (std::int32_t i = 0; i < num; ++i)
        BigNumberSum::Add(sum, Cost(level + i));
    return sum;
}

BigNumber RoleLevelUpCost::GetGold(LevelUpType levelUpType)
{
    const BigNumber buff = CostBuff();
    const std::int32_t level = CurrentLevel();
    switch (levelUpType)
    {
    case LevelUpType::One:
        if (level != m_calculateLevelOne)
        {
            m_one = Cost(level);
            m_calculateLevelOne = level;
        }
        return m_one / buff;
    case LevelUpType::Ten:
        if (level != m_calculateLevelTen)
        {
            m_ten = GetLevelUpGoldByCount(level, 10);
            m_calculateLevelTen = level;
        }
        return m_ten / buff;
    case LevelUpType::Hundred:
        if (level != m_calculateLevelHundred)
        {
            m_hundred = GetLevelUpGoldByCount(level, 100);
            m_calculateLevelHundred = level;
        }
        return m_hundred / buff;
    case LevelUpType::Max:
        CalculateMax(level, buff);
        return m_max;
    }
    return BigNumber();
}

void RoleLevelUpCost::CalculateMax(std::int32_t roleCurLevel, const BigNumber& totalBuff)
{
    MainManager& wallet = MainManager::Instance();
    std::int32_t i = 0;
    // Restart also when the wallet holds exactly the counted price: it cannot pay it (strictly more is
    // needed), and keeping the count would offer levels the purchase then refuses.
    if (roleCurLevel != m_calculateLevelMax || (m_maxCount > 0 && !wallet.IsGoldEnough(m_max)))
    {
        m_calculateLevelMax = roleCurLevel;
        m_max = BigNumber();
        m_maxCount = 0;
    }
    else
    {
        if (!wallet.IsGoldEnough(m_max))
            return;
        i = m_maxCount;
        if (i == 0)
        {
            // The first level, whose price m_max already holds, has become affordable.
            m_maxCount = 1;
            i = 1;
        }
        else if (i > MAX_LEVEL_UP_COUNT - 1)
        {
            return;
        }
    }

    // The walk may cover 9999 levels: the wallet's gold (unchanged during it) is normalised once, the cost
    // buff is left out when neutral, and the table is asked directly unless a lookup was put in.
    BigNumber gold = wallet.GetGold();
    gold.ChangeToShowStyle();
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
        if (i > MAX_LEVEL_UP_COUNT - 2)
            return;
        ++i;
    }
}

std::int32_t RoleLevelUpCost::GetMaxCount(bool calculate)
{
    if (calculate)
        CalculateMax(CurrentLevel(), CostBuff());
    return m_maxCount;
}
