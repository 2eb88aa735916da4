#pragma once
// A permanent bonus: a multiplying factor of one kind (speed, gold, cost, prestige), aimed at one role or
// at all, owned by one source system. Gold and cost factors outgrow a float and are carried as a
// BigNumber; speed and prestige factors are floats. Buffs of one kind combine by multiplication.

#include "core/BigNumber.h"

#include <cstdint>
#include <optional>

class Buff
{
public:
    enum class BuffSystem : std::int32_t
    {
        Unknown = 0, // computed totals
        Invest = 1,
        Battle = 2,
        Card = 3,
    };

    enum class BuffType : std::int32_t
    {
        Unknown = 0,
        SpeedAdd = 1,   // a role's cycle length is divided by the total
        GoldAdd = 2,    // a role's gold per cycle is multiplied by the total
        CostReduce = 3, // level-up prices are divided by the total
        JitianAdd = 4,  // the prestige multiplier is proportional to the total
    };

    // Role1..Role10 are the role types.
    enum class BuffTarget : std::int32_t
    {
        Unknown = 0,
        Role1 = 1,
        Role2 = 2,
        Role3 = 3,
        Role4 = 4,
        Role5 = 5,
        Role6 = 6,
        Role7 = 7,
        Role8 = 8,
        Role9 = 9,
        Role10 = 10,
        All = 99,
    };

    // The neutral buff: factor 1.
    Buff(BuffSystem buffSystem, BuffType buffType, BuffTarget target);
    // From table values: val × 10^zeroCount for gold and cost; val (plus 1 for JitianAdd) as the float.
    Buff(BuffSystem buffSystem, BuffType buffType, BuffTarget target, float val, int zeroCount);
    // A buff exactly as stored; the record reader uses it.
    Buff(BuffSystem buffSystem, BuffType buffType, BuffTarget target, float val,
         std::optional<BigNumber> bigNum);

    static bool NeedBigNumber(BuffType type)
    {
        return type == BuffType::GoldAdd || type == BuffType::CostReduce;
    }
    bool NeedBigNumber() const { return NeedBigNumber(m_buffType); }

    BuffSystem GetBuffSystem() const { return m_buffSystem; }
    BuffType GetBuffType() const { return m_buffType; }
    BuffTarget GetTarget() const { return m_target; }
    // Set exactly for GoldAdd and CostReduce.
    const std::optional<BigNumber>& GetBigNumber() const { return m_bigNum; }
    // For GoldAdd and CostReduce this is the table value, not the factor.
    float GetFloat() const { return m_float; }

    // Multiplies / divides this buff by another of the same kind. A buff of another kind is refused with an
    // error line and changes nothing; so is a division by a zero factor, which would poison every total.
    void AddBuff(const Buff& addBuff);
    void RemoveBuff(const Buff& reduceBuff);

private:
    bool CheckSameType(const Buff& other) const;

    BuffSystem m_buffSystem;
    BuffType m_buffType;
    BuffTarget m_target;
    std::optional<BigNumber> m_bigNum;
    float m_float = 1.0f;
};
