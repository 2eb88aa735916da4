/*
 * Turns a role's level and its two segment rows into a next-level price and an income figure. Both
 * go through the same two steps: the level becomes a share of its segment, then that share is
 * scaled by a power of ten and a revise term is added.
 */
#include "data/RoleLevelData.h"

RoleLevelData::RoleLevelData(std::int32_t type, std::int32_t level,
                             const dataconfig::ROLE_COSTLEVELUP_DATA& cost,
                             const dataconfig::ROLE_INCOMELEVELUP_DATA& income)
    : m_type(type), m_level(level), m_levelUpCost(GetLevelUpCost(level, cost)),
      m_addGold(GetAddGold(level, income))
{
}

BigNumber RoleLevelData::GetLevelUpCost(std::int32_t level, const dataconfig::ROLE_COSTLEVELUP_DATA& cost)
{
    // With LevelMin 11 and LevelMax 20, level 15 gives 5 / 10 = 0.5; ZeroNum 3 and a revise of 2
    // with 2 zeros then make 500 + 200 = 700.
    const float r = SegmentRatio(level, cost.LevelMin(), cost.LevelMax());
    return GetBigNumber(r, cost.LevelUpCostZeroNum(), cost.CostRevise(), cost.CostReviseZeroNum());
}

BigNumber RoleLevelData::GetAddGold(std::int32_t level, const dataconfig::ROLE_INCOMELEVELUP_DATA& income)
{
    const float s = SegmentRatio(level, income.LevelMin(), income.LevelMax());
    return GetBigNumber(s, income.LevelUpIncomeZeroNum(), income.IncomeRevise(),
                        income.IncomeReviseZeroNum());
}

BigNumber RoleLevelData::GetBigNumber(float val, int zeroCount, float revise, int reviseZeroCount)
{
    BigNumber result = BigNumber::GetBigNumber(val, zeroCount);
    BigNumber reviseNumber = BigNumber::GetBigNumber(revise, reviseZeroCount);
    result.Add(reviseNumber);
    return result;
}

float RoleLevelData::SegmentRatio(std::int32_t level, std::int32_t levelMin, std::int32_t levelMax)
{
    // 64-bit differences: the table's int fields could otherwise overflow on absurd rows.
    const std::int64_t length = static_cast<std::int64_t>(levelMax) + 1 - levelMin;
    if (length <= 0)
        return 1.0f;
    // The + 1 makes the first level count as one step, not zero. The share is not clamped, so a
    // level above LevelMax gives more than 1.
    const std::int64_t reached = static_cast<std::int64_t>(level) + 1 - levelMin;
    return static_cast<float>(reached) / static_cast<float>(length);
}
