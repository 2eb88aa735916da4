/*
 * Builds buffs and merges or unmerges them by multiplying and dividing their factors. The buff
 * type decides which of two stores carries the factor: the float for SpeedAdd and JitianAdd, the
 * BigNumber for GoldAdd and CostReduce. AddBuff and RemoveBuff both pass CheckSameType first and
 * then change only that store, so removing a buff undoes adding it, up to rounding.
 */
#include "economy/Buff.h"

#include "engine/Log.h"

Buff::Buff(BuffSystem buffSystem, BuffType buffType, BuffTarget target)
    : m_buffSystem(buffSystem), m_buffType(buffType), m_target(target)
{
    // m_float already defaults to 1, so only the gold and cost kinds need their neutral factor set
    // here.
    if (NeedBigNumber())
        m_bigNum = BigNumber(1.0, 0);
}

Buff::Buff(BuffSystem buffSystem, BuffType buffType, BuffTarget target, float val, int zeroCount)
    : m_buffSystem(buffSystem), m_buffType(buffType), m_target(target)
{
    // For JitianAdd the value passed in is the gain alone: 0.5 becomes the factor 1.5, and two
    // such buffs multiply to 2.25.
    m_float = buffType == BuffType::JitianAdd ? val + 1.0f : val;
    if (NeedBigNumber())
        m_bigNum = BigNumber::GetBigNumber(val, zeroCount);
}

// Adds no 1 for JitianAdd, because a stored float already includes it; adding it again would raise
// the bonus on every load.
Buff::Buff(BuffSystem buffSystem, BuffType buffType, BuffTarget target, float val,
           std::optional<BigNumber> bigNum)
    : m_buffSystem(buffSystem), m_buffType(buffType), m_target(target), m_bigNum(bigNum), m_float(val)
{
}

bool Buff::CheckSameType(const Buff& other) const
{
    if (other.m_buffType == m_buffType)
        return true;
    engine::Log::Error("不同的buff类型不能叠加");
    return false;
}

void Buff::AddBuff(const Buff& addBuff)
{
    if (!CheckSameType(addBuff))
        return;
    switch (m_buffType)
    {
    case BuffType::SpeedAdd:
    case BuffType::JitianAdd:
        m_float *= addBuff.m_float;
        break;
    case BuffType::GoldAdd:
    case BuffType::CostReduce:
        // The constructor that takes a stored buff can leave the BigNumber out; the merge then
        // changes nothing.
        if (m_bigNum && addBuff.m_bigNum)
        {
            m_bigNum->Multiply(*addBuff.m_bigNum);
            m_bigNum->ChangeToShowStyle();
        }
        break;
    case BuffType::Unknown:
        break;
    }
}

void Buff::RemoveBuff(const Buff& reduceBuff)
{
    if (!CheckSameType(reduceBuff))
        return;
    switch (m_buffType)
    {
    case BuffType::SpeedAdd:
    case BuffType::JitianAdd:
        if (reduceBuff.m_float == 0.0f)
        {
            engine::Log::Error("buff of type {} with factor 0 cannot be removed",
                               static_cast<int>(m_buffType));
            return;
        }
        m_float /= reduceBuff.m_float;
        break;
    case BuffType::GoldAdd:
    case BuffType::CostReduce:
        if (m_bigNum && reduceBuff.m_bigNum)
        {
            if (reduceBuff.m_bigNum->GetNum() == 0.0)
            {
                engine::Log::Error("buff of type {} with factor 0 cannot be removed",
                                   static_cast<int>(m_buffType));
                return;
            }
            m_bigNum->Divide(*reduceBuff.m_bigNum);
            m_bigNum->ChangeToShowStyle();
        }
        break;
    case BuffType::Unknown:
        break;
    }
}
