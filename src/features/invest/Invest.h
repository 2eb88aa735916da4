#pragma once
// One investment: a row of the investment table with its gold price and the bonus it adds under the
// Invest system. Built from the row whenever needed; nothing of it is saved.

#include "core/BigNumber.h"
#include "economy/Buff.h"

#include <cstdint>

namespace dataconfig
{
struct INVEST_DATA;
}

class Invest
{
public:
    explicit Invest(const dataconfig::INVEST_DATA& data);

    std::int32_t GetId() const;
    const dataconfig::INVEST_DATA& GetData() const { return *m_data; }
    // Cost × 10^ZeroNum.
    const BigNumber& GetGold() const { return m_gold; }
    const Buff& GetBuff() const { return m_buff; }
    // Buys this one through the manager, saving and announcing it.
    bool TryToInvest() const;

private:
    const dataconfig::INVEST_DATA* m_data;
    BigNumber m_gold;
    Buff m_buff;
};
