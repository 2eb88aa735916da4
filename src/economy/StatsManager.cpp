/*
 * Keeps lifetime counters in memory and writes them when a save begins. Init overwrites the
 * members with the stored values, so it has to run before anything is counted. Ticks add play time
 * and periodically offer the current income as a new best; the Add calls count purchases and
 * boxes. The multiplier query is separate: it is worked out live from roles and buffs and stores
 * nothing.
 */
#include "economy/StatsManager.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorManager.h"
#include "economy/BigNumberSum.h"
#include "economy/Buff.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"

#include <limits>

StatsManager::~StatsManager()
{
    // Either manager may already be gone at shutdown, so each is touched only while it exists.
    if (EventManager::Exists())
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_SAVE_BEGIN);
    if (UpdatorManager::Exists())
        UpdatorManager::GetInstance().RemoveUpdator(this);
}

void StatsManager::Init()
{
    EventManager::GetInstance().RegisterEventReceiver(this, GE_SAVE_BEGIN);
    constexpr std::int64_t maxCount = std::numeric_limits<std::int64_t>::max();
    m_playSeconds =
        SaveDataTools::GetDouble(SAVE_KEY_PLAY_SECONDS, 0.0, 0.0, std::numeric_limits<double>::max());
    m_bestIncome = SaveDataTools::GetBigNumber(SAVE_KEY_BEST_INCOME, 0.0, 0, true);
    m_levelUps = SaveDataTools::GetLong(SAVE_KEY_LEVEL_UPS, 0, 0, maxCount);
    m_boxesOpened = SaveDataTools::GetLong(SAVE_KEY_BOXES_OPENED, 0, 0, maxCount);
    m_incomeCheckTime = 0.0f;
}

void StatsManager::UpdateByTime(float time)
{
    // The negated test also rejects a NaN frame time, which would otherwise stick in the running
    // total and be saved.
    if (!(time > 0.0f))
        return;
    m_playSeconds += time;
    m_incomeCheckTime += time;
    if (m_incomeCheckTime >= INCOME_CHECK_INTERVAL)
    {
        // Reset to zero, not reduced by the interval: a 2.5 s frame gives one check and drops the
        // other 1.5 s.
        m_incomeCheckTime = 0.0f;
        OfferIncome(MainManager::Instance().GetIncomePerSecond());
    }
}

void StatsManager::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_SAVE_BEGIN)
        Save();
}

void StatsManager::Save() const
{
    SaveDataTools::SetDouble(SAVE_KEY_PLAY_SECONDS, m_playSeconds);
    m_bestIncome.SetSaveValue(SAVE_KEY_BEST_INCOME);
    SaveDataTools::SetLong(SAVE_KEY_LEVEL_UPS, m_levelUps);
    SaveDataTools::SetLong(SAVE_KEY_BOXES_OPENED, m_boxesOpened);
}

namespace
{
// The factor a system's gold and speed bonuses give the target's income.
BigNumber SystemFactor(Buff::BuffSystem system, Buff::BuffTarget target)
{
    const BuffManager& buffs = BuffManager::Instance();
    const Buff gold = buffs.GetTotalBuffBySystem(system, Buff::BuffType::GoldAdd, target);
    const Buff speed = buffs.GetTotalBuffBySystem(system, Buff::BuffType::SpeedAdd, target);
    // A gold buff without a big number counts as factor 1; gold 3 with speed 2 gives 6.
    BigNumber factor = gold.GetBigNumber() ? *gold.GetBigNumber() : BigNumber(1.0, 0);
    factor.Multiply(BigNumber(speed.GetFloat(), 0));
    return factor;
}
} // namespace

BigNumber StatsManager::GetIncomeMultiplier(IncomeSource source) const
{
    const BigNumber one(1.0, 0);
    Buff::BuffSystem system = Buff::BuffSystem::Unknown;
    switch (source)
    {
    case IncomeSource::Prestige:
    {
        const BigNumber prestige = BuffManager::Instance().GetPrestigeMultiplier();
        return prestige.IsBiggerThanZero() ? prestige : one;
    }
    case IncomeSource::DoubleGold:
        return MainManager::Instance().IsDoubleGoldTime() ? BigNumber(2.0, 0) : one;
    case IncomeSource::Cards:
        system = Buff::BuffSystem::Card;
        break;
    case IncomeSource::Battles:
        system = Buff::BuffSystem::Battle;
        break;
    case IncomeSource::Investments:
        system = Buff::BuffSystem::Invest;
        break;
    }

    BigNumber now;
    BigNumber without;
    for (const auto& role : MainManager::Instance().GetRoles())
    {
        const BigNumber income = role->GetIncomePerSecond();
        // The role type is cast straight to a buff target, so the two numberings have to agree.
        const BigNumber factor = SystemFactor(system, static_cast<Buff::BuffTarget>(role->GetRoleType()));
        // A zero factor cannot be divided out, so such a role is left out of both sums and the
        // ratio covers the same roles above and below.
        if (!income.IsBiggerThanZero() || !factor.IsBiggerThanZero())
            continue;
        BigNumberSum::Add(now, income);
        // Incomes of 60 with factor 3 and 40 with factor 1 sum to 100 now and 20 + 40 = 60
        // without, a multiplier of about 1.67.
        BigNumberSum::Add(without, income / factor);
    }
    if (!without.IsBiggerThanZero())
    {
        const BigNumber all = SystemFactor(system, Buff::BuffTarget::All);
        return all.IsBiggerThanZero() ? all : one;
    }
    BigNumber multiplier = now / without;
    multiplier.ChangeToShowStyle();
    return multiplier;
}

void StatsManager::OfferIncome(const BigNumber& income)
{
    if (income > m_bestIncome)
        m_bestIncome = income;
}

void StatsManager::AddLevelUps(std::int32_t levels)
{
    // Compared by subtracting from the maximum, since adding first could overflow; a purchase that
    // would not fit is dropped whole, not clamped.
    if (levels > 0 && m_levelUps <= std::numeric_limits<std::int64_t>::max() - levels)
        m_levelUps += levels;
}

void StatsManager::AddBoxOpened()
{
    if (m_boxesOpened < std::numeric_limits<std::int64_t>::max())
        ++m_boxesOpened;
}
