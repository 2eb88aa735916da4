#pragma once
// The derived values of one role at one level: the price of the next level and the gold one income
// cycle pays, before any bonus. Built once per (type, level) by GameDataManager from a cost segment row
// and an income segment row, then never changed; callers clone the numbers before computing with them.

#include "core/BigNumber.h"
#include "role_costlevelup_data_generated.h"
#include "role_incomelevelup_data_generated.h"

#include <cstdint>

class RoleLevelData
{
public:
    // Within a segment the value climbs linearly from its first level to its last:
    // (level + 1 - LevelMin) / (LevelMax + 1 - LevelMin) × 10^ZeroNum + Revise × 10^ReviseZeroNum.
    RoleLevelData(std::int32_t type, std::int32_t level, const dataconfig::ROLE_COSTLEVELUP_DATA& cost,
                  const dataconfig::ROLE_INCOMELEVELUP_DATA& income);

    // The two values on their own: the price of the next level from its cost row, the gold per cycle
    // from its income row (what the constructor stores).
    static BigNumber GetLevelUpCost(std::int32_t level, const dataconfig::ROLE_COSTLEVELUP_DATA& cost);
    static BigNumber GetAddGold(std::int32_t level, const dataconfig::ROLE_INCOMELEVELUP_DATA& income);
    // val × 10^zeroCount + revise × 10^reviseZeroCount; the second term is added into the first.
    static BigNumber GetBigNumber(float val, int zeroCount, float revise, int reviseZeroCount);
    // Share of the segment reached at `level`, in single precision. A segment whose LevelMax is below
    // its LevelMin is broken data: it counts as a one-level segment (share 1) rather than dividing by
    // zero or going negative.
    static float SegmentRatio(std::int32_t level, std::int32_t levelMin, std::int32_t levelMax);

    std::int32_t m_type;
    std::int32_t m_level;
    BigNumber m_levelUpCost;
    BigNumber m_addGold;
};
