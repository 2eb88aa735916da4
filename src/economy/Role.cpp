/*
 * Turns a role's level into gold over time and gold into levels. The level picks a table row, the
 * buffs, prestige and double-gold time multiply its value, and the tick pays the result through
 * MainManager once a cycle is full. Purchases run the other way: a price is worked out with its
 * level count, the wallet pays, and only then does the level rise, get saved and get announced.
 * Cycle length and pay are cached against the buff generation, so a bonus that changes without
 * moving the generation must be part of the pay key.
 */
#include "economy/Role.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/Buff.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "economy/StatsManager.h"
#include "engine/Log.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{

// Far above the top of the level tables, far enough below the int range that level arithmetic (a level
// plus a "max" step of 9999) cannot overflow on a level read from the save.
constexpr std::int32_t MAX_SAVED_LEVEL = 100000000;

} // namespace

Role::Role(std::int32_t type, const IRoleCard::Factory& makeCard)
    : m_type(type), m_roleBaseData(&GameDataManager::GetInstance().GetRoleBaseData(type)),
      m_roleLevelUpCost(type, GameDataManager::GetInstance().GetRoleMaxLevel(type))
{
    std::int32_t level = SaveDataTools::GetInt(GetSaveLevelKey(), IsFirstRole() ? 1 : 0, 0, MAX_SAVED_LEVEL);
    if (level > GetMaxLevel())
    {
        // The save stays as it is: tables that reach further later give the levels back.
        engine::Log::Warning("save key \"{}\": stored level {} is above role {}'s top level {}; using {}",
                             GetSaveLevelKey(), level, m_type, GetMaxLevel(), GetMaxLevel());
        level = GetMaxLevel();
    }
    // Not saved, so a clipped level leaves the stored one alone. For level 0 this returns at once,
    // as the member starts at 0, and the level data stays unset.
    SetLevel(level, false);
    if (NeedSaveAddGoldTime())
        m_addGoldTime =
            SaveDataTools::GetFloat(GetSaveAddGoldTimeKey(), 0.0f, 0.0f, std::numeric_limits<float>::max());

    const auto& cards = GameDataManager::GetInstance().GetStarIndexData(type);
    for (std::int32_t id : {cards.ItemID1(), cards.ItemID2(), cards.ItemID3(), cards.ItemID4()})
        if (makeCard)
            m_roleCard.push_back(makeCard(id, type));
}

Role::~Role() = default;

std::string Role::GetName() const
{
    return Language::GetContent("roleType" + std::to_string(m_type));
}

void Role::SetLevel(std::int32_t val, bool needSave)
{
    if (val == m_level)
        return;
    m_level = val;
    if (needSave)
        SaveDataTools::SetInt(GetSaveLevelKey(), m_level);
    // Falling back to 0 keeps the former level's row, so whether the role earns is decided by
    // IsLock or the level, not by this value being set.
    if (m_level > 0)
        m_roleLevelData = GameDataManager::GetInstance().GetRoleLevelUpData(m_type, m_level);
}

void Role::SetLevelZero()
{
    SetLevel(IsFirstRole() ? 1 : 0, true);
}

float Role::ComputeCycleSeconds() const
{
    const Buff& speed =
        BuffManager::Instance().GetTotalBuff(Buff::BuffType::SpeedAdd, static_cast<Buff::BuffTarget>(m_type));
    // A base of 120 s with a speed total of 2 gives 60 s, which no longer counts as a long cycle,
    // because NeedSaveAddGoldTime asks for more than 60.
    m_cycleSeconds = m_roleBaseData->GetMoneyTime() / speed.GetFloat();
    m_cycleGeneration = BuffManager::Generation();
    return m_cycleSeconds;
}

BigNumber Role::GetAddGold() const
{
    if (!m_roleLevelData)
        return BigNumber();
    const BigNumber prestige = BuffManager::Instance().GetPrestigeMultiplier();
    // The generation stands for the buff totals; prestige, level and double-gold time are compared
    // on their own, so a change in any of them works the pay out afresh.
    const PayKey key{BuffManager::Generation(), prestige.GetNum(), m_level, prestige.GetUnit(),
                     MainManager::Instance().IsDoubleGoldTime()};
    if (!(key == m_payKey))
    {
        m_pay = GoldPerCycle(m_roleLevelData->m_addGold);
        m_payKey = key;
    }
    return m_pay;
}

BigNumber Role::GoldPerCycle(BigNumber g) const
{
    const Buff& gold =
        BuffManager::Instance().GetTotalBuff(Buff::BuffType::GoldAdd, static_cast<Buff::BuffTarget>(m_type));
    g.Multiply(*gold.GetBigNumber());
    BigNumber jitian = BuffManager::Instance().GetPrestigeMultiplier();
    // A multiplier of 0 means no prestige bonus yet and is skipped; multiplying by it would wipe
    // out the pay. A base of 50 with gold buff 3, prestige 2 and double gold pays 50 × 3 × 2 × 2 =
    // 600.
    if (jitian.IsBiggerThanZero())
        g.Multiply(jitian);
    if (MainManager::Instance().IsDoubleGoldTime())
        g = g * 2.0;
    return g;
}

BigNumber Role::GetIncomePerSecond() const
{
    if (IsLock())
        return BigNumber();
    BigNumber perSecond = GetAddGold();
    perSecond.Divide(BigNumber(GetAddGoldTotalTime(), 0));
    return perSecond;
}

BigNumber Role::GetIncomeGainOfLevels(std::int32_t count) const
{
    // Added in 64 bits so a huge count cannot overflow before the clip. Level 95 plus 10 with a
    // top level of 100 gives 100, so five levels are valued.
    const auto target = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(m_level) + count, GetMaxLevel()));
    if (IsLock() || count <= 0 || target <= m_level)
        return BigNumber();
    // Both levels go through the same multipliers, so the difference comes from the levels alone.
    BigNumber gain =
        GoldPerCycle(GameDataManager::GetInstance().GetRoleLevelUpData(m_type, target).m_addGold);
    gain.Reduce(GetAddGold());
    gain.Divide(BigNumber(GetAddGoldTotalTime(), 0));
    return gain;
}

void Role::AddGold() const
{
    MainManager::Instance().AddGold(GetAddGold());
}

void Role::UpdateByTime(float time)
{
    if (m_level < 1)
        return;
    m_addGoldTime += time;
    // Paying a cycle changes no bonus, so one look at the cycle length serves the test and the carry.
    const float cycle = GetAddGoldTotalTime();
    // With a 0.5 s cycle, 0.4 s stored and a 0.3 s frame, 0.7 s pays once and 0.2 s carries over.
    // A frame spanning several cycles still pays one and leaves the rest for later frames.
    if (m_addGoldTime >= cycle)
    {
        AddGold();
        m_addGoldTime -= cycle;
    }
}

void Role::SetSaveData() const
{
    if (NeedSaveAddGoldTime())
        SaveDataTools::SetFloat(GetSaveAddGoldTimeKey(), m_addGoldTime);
}

BigNumber Role::GetUnlockGold() const
{
    const auto& row = GameDataManager::GetInstance().GetUnlockData(m_type);
    return BigNumber::GetBigNumber(row.UnlockCost(), row.ZeroNum());
}

bool Role::TryUnlock(bool isAd)
{
    if (!IsLock())
    {
        engine::Log::Warning("role {} is already unlocked", m_type);
        return false;
    }
    // The payment is the last test, so a refusal costs nothing. With isAd the wallet is not asked
    // at all.
    if (!isAd && !MainManager::Instance().UseGold(GetUnlockGold()))
        return false;
    SetLevel(m_level + 1, true);
    EventManager::GetInstance().SendEvent(GE_ROLE_UNLOCKED, m_type);
    return true;
}

RoleLevelUpCost::Price Role::GetLevelUpPrice(LevelUpType levelUpType)
{
    // The milestone step has no count of its own: the battles feature asks GetLevelUpPriceOfLevels.
    if (levelUpType == LevelUpType::Milestone)
        return {};
    const Buff& costBuff = BuffManager::Instance().GetTotalBuff(Buff::BuffType::CostReduce,
                                                                static_cast<Buff::BuffTarget>(m_type));
    // The gold is passed in because the count for Max depends on what the wallet can pay.
    return m_roleLevelUpCost.GetPrice(levelUpType, m_level, *costBuff.GetBigNumber(),
                                      MainManager::Instance().GetGold());
}

RoleLevelUpCost::Price Role::GetLevelUpPriceOfLevels(std::int32_t count)
{
    const Buff& costBuff = BuffManager::Instance().GetTotalBuff(Buff::BuffType::CostReduce,
                                                                static_cast<Buff::BuffTarget>(m_type));
    return m_roleLevelUpCost.GetPriceOfLevels(m_level, count, *costBuff.GetBigNumber());
}

bool Role::TryLevelUp(LevelUpType levelUpType)
{
    if (IsLock())
    {
        engine::Log::Warning("role {} is locked; unlock it first", m_type);
        return false;
    }
    // The enum can hold any 32-bit value, so the steps are listed; Milestone and unknown numbers
    // end in the refusal.
    switch (levelUpType)
    {
    case LevelUpType::One:
    case LevelUpType::Ten:
    case LevelUpType::Hundred:
    case LevelUpType::Max:
        break;
    default:
        engine::Log::Warning("role {}: level-up step {} does not exist here", m_type,
                             static_cast<int>(levelUpType));
        return false;
    }
    if (IsMaxLevel())
    {
        engine::Log::Info("role {} is at its top level {}", m_type, GetMaxLevel());
        return false;
    }
    // The count comes with its price; with nothing affordable for Max the wallet refuses the price of
    // one level.
    return PayLevels(GetLevelUpPrice(levelUpType));
}

bool Role::TryLevelUpLevels(std::int32_t count)
{
    if (IsLock())
    {
        engine::Log::Warning("role {} is locked; unlock it first", m_type);
        return false;
    }
    if (count < 1)
    {
        engine::Log::Warning("role {}: {} levels cannot be bought", m_type, count);
        return false;
    }
    if (IsMaxLevel())
    {
        engine::Log::Info("role {} is at its top level {}", m_type, GetMaxLevel());
        return false;
    }
    return PayLevels(GetLevelUpPriceOfLevels(count));
}

bool Role::PayLevels(const RoleLevelUpCost::Price& price)
{
    if (!MainManager::Instance().UseGold(price.gold))
        return false;
    // Uses the count that came with the price, not the one asked for, so near the top level the
    // role gains exactly what was paid for. The level is set before the event, so listeners read
    // the new one.
    SetLevel(m_level + price.count, true);
    StatsManager::Instance().AddLevelUps(price.count);
    EventManager::GetInstance().SendEvent(GE_ROLE_LEVEL_UP, m_type);
    return true;
}

bool Role::IsCanAdUnlock() const
{
    MainManager& wallet = MainManager::Instance();
    // Role 8, for instance, qualifies while role 6 is unlocked and role 7 is still locked. The
    // role's own lock is not looked at here; TryUnlock refuses an unlocked one.
    if (m_type >= 7 && m_type <= 9)
        return wallet.GetRoleLevel(m_type - 2) > 0 && wallet.GetRoleLevel(m_type - 1) <= 0;
    if (m_type == 10)
        return wallet.GetRoleLevel(9) > 0;
    return false;
}

IRoleCard* Role::GetRoleCard(int index) const
{
    // The sign is tested before the cast to an unsigned index. A role built without a card factory
    // has an empty list, so every position gives null.
    if (index < 0 || index >= static_cast<int>(m_roleCard.size()))
        return nullptr;
    return m_roleCard[static_cast<std::size_t>(index)].get();
}
