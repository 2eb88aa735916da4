/*
 * Turns one table row into a price and a buff at construction and leaves buying to the manager. It
 * keeps a pointer to the row, so the table must outlive the object.
 */
#include "features/invest/Invest.h"

#include "data/tables/ConfigTables.h"
#include "features/invest/InvestManager.h"

Invest::Invest(const dataconfig::INVEST_DATA& data)
    : m_data(&data), m_gold(BigNumber::GetBigNumber(data.Cost(), data.ZeroNum())),
      m_buff(Buff::BuffSystem::Invest, static_cast<Buff::BuffType>(data.Effect()),
             static_cast<Buff::BuffTarget>(data.TargetRole()), static_cast<float>(data.Parameter()),
             data.ParamZeroNum())
{
}

std::int32_t Invest::GetId() const
{
    return m_data->Id();
}

bool Invest::TryToInvest() const
{
    return InvestManager::Instance().TryToInvest(GetId(), true);
}
