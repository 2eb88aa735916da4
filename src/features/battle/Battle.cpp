/*
 * Turns one table row into a buff when built, compares the wallet's role level with the row's
 * threshold on request, and pays that buff out at most once per object.
 */
#include "features/battle/Battle.h"

#include "core/DialogGate.h"
#include "data/tables/ConfigTables.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"

// Keeps a pointer to the row, not a copy, so the table data must outlive this object.
Battle::Battle(const dataconfig::BATTLE_DATA& data)
    : m_data(&data), m_buff(Buff::BuffSystem::Battle, static_cast<Buff::BuffType>(data.Effect()),
                            static_cast<Buff::BuffTarget>(data.TargetRole()),
                            static_cast<float>(data.Parameter()), data.ParamZeroNum())
{
}

std::int32_t Battle::GetId() const
{
    return m_data->Id();
}

std::int32_t Battle::GetRoleType() const
{
    return m_data->RID();
}

std::int32_t Battle::GetCompleteLevel() const
{
    return m_data->Level();
}

bool Battle::IsComplete() const
{
    // For 99 the wallet answers with the lowest level of the ten roles.
    return MainManager::Instance().GetRoleLevel(GetRoleType()) >= GetCompleteLevel();
}

bool Battle::TryComplete()
{
    // Asked before the level, so an added bonus keeps answering true without a second AddBuff.
    if (m_addBuff)
        return true;
    if (!IsComplete())
        return false;
    BuffManager::Instance().AddBuff(Buff::BuffSystem::Battle, m_buff);
    m_addBuff = true;
    DialogGate::ShowBattleComplete(DialogGate::BattleComplete{GetId()});
    return true;
}
