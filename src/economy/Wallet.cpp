#include "economy/Wallet.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "economy/BigNumberSum.h"
#include "engine/Log.h"

#include <cmath>

void Wallet::Load()
{
    m_gold = SaveDataTools::GetBigNumber(SAVE_KEY_GOLD, 0.0, 0, true);
    m_total = SaveDataTools::GetBigNumber(SAVE_KEY_TOTAL_GOLD, 0.0, 0, true);
}

void Wallet::Save() const
{
    m_gold.SetSaveValue(SAVE_KEY_GOLD);
    m_total.SetSaveValue(SAVE_KEY_TOTAL_GOLD);
}

void Wallet::Add(const BigNumber& amount)
{
    BigNumber gold = m_gold;
    BigNumber total = m_total;
    BigNumberSum::Add(gold, amount);
    BigNumberSum::Add(total, amount);
    if (!IsFiniteAmount(amount, gold, total))
        return;
    m_gold = gold;
    m_total = total;
    m_changed = true;
}

void Wallet::Reduce(const BigNumber& amount)
{
    BigNumber gold = m_gold;
    BigNumberSum::Reduce(gold, amount);
    if (!IsFiniteAmount(amount, gold, gold))
        return;
    m_gold = gold;
    m_changed = true;
}

bool Wallet::IsFiniteAmount(const BigNumber& amount, const BigNumber& gold, const BigNumber& total)
{
    // A broken table or bonus can make an amount infinite or NaN; once in the wallet it would block every
    // purchase and reach the save, so the wallet keeps what it had.
    if (std::isfinite(amount.GetNum()) && std::isfinite(gold.GetNum()) && std::isfinite(total.GetNum()))
        return true;
    engine::Log::Error("wallet: refused a gold change of {} at unit {}, which is not finite; the gold stays",
                       amount.GetNum(), amount.GetUnit());
    return false;
}

bool Wallet::IsEnough(const BigNumber& val) const
{
    return m_gold.IsBiggerThan(val);
}

bool Wallet::Use(const BigNumber& val)
{
    if (!IsEnough(val))
    {
        engine::Log::Info("gold is not enough!!!");
        return false;
    }
    Reduce(val);
    return true;
}

void Wallet::Clear()
{
    m_gold = BigNumber();
    m_gold.SetSaveValue(SAVE_KEY_GOLD);
    // The gold label and the affordability covers follow on the next tick, as for any gold change.
    m_changed = true;
}

void Wallet::AnnounceChange()
{
    if (!m_changed)
        return;
    m_changed = false;
    EventManager::GetInstance().SendEvent(GE_GOLD_CHANGED);
}
