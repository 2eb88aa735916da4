/*
 * Raises a card's star level from held copies and keeps its buff in step. An added-item event for
 * this card starts TryLevelUp, which repeats while the spare copies cover the cost; each pass
 * takes the copies, saves the level, swaps the buff and then announces the new star.
 */
#include "features/cards/RoleCard.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "features/items/ItemManager.h"

#include <limits>

RoleCard::RoleCard(std::int32_t id, std::int32_t roleType)
    : m_itemId(id), m_roleType(roleType), m_data(&GameDataManager::GetInstance().GetRoleCardLevelData(id))
{
    m_level = SaveDataTools::GetInt(GetLevelSaveKey(), 0, 0, std::numeric_limits<std::int32_t>::max());
    m_buff = GetBuffByLevel(m_level);
    EventManager::GetInstance().RegisterEventReceiver(this, GE_ITEM_ADDED);
}

RoleCard::~RoleCard()
{
    if (EventManager::Exists())
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_ITEM_ADDED);
}

std::optional<Buff> RoleCard::GetBuffByLevel(std::int32_t level) const
{
    if (level <= 0)
        return std::nullopt;
    const auto& row = m_data->GetDataByLevel(level);
    return Buff(Buff::BuffSystem::Card, static_cast<Buff::BuffType>(row.Effect()),
                static_cast<Buff::BuffTarget>(row.TargetRole()), row.Param(), row.ParamZeroNum());
}

bool RoleCard::IsMaxLevel() const
{
    // Level 0 has no star row to read, and it must not count as full or the first star could never
    // come.
    if (m_level <= 0)
        return false;
    return m_data->GetDataByLevel(m_level).CostNum() <= 0;
}

std::int32_t RoleCard::GetLevelUpCost() const
{
    if (m_level <= 0)
        return 1;
    return m_data->GetDataByLevel(m_level).CostNum();
}

void RoleCard::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_ITEM_ADDED && e.GetParamDataByIndex(0) == m_itemId)
        TryLevelUp();
}

std::int32_t RoleCard::GetSpareCopies() const
{
    // With 3 copies held, a card at level 0 has 3 to spare and a card at level 1 has 2.
    const std::int32_t owned = ItemManager::Instance().GetItemCount(m_itemId);
    if (m_level <= 0)
        return owned > 0 ? owned : 0;
    return owned > 1 ? owned - 1 : 0;
}

void RoleCard::TryLevelUp()
{
    for (;;)
    {
        // This has to come before the cost test: a full card's cost is 0 or less, which the spare
        // copies would always cover, and the loop would not end.
        if (IsMaxLevel())
            return;
        // From level 1 with 7 copies and costs of 2 then 3: 6 spare pays 2, leaving 5; 4 spare
        // pays 3, leaving 2 at level 3.
        const std::int32_t cost = GetLevelUpCost();
        if (GetSpareCopies() < cost)
            return;
        // The first star is free: the copy stays.
        if (m_level > 0)
            ItemManager::Instance().ChangeItem(m_itemId, -cost);
        ++m_level;
        SaveDataTools::SetInt(GetLevelSaveKey(), m_level);
        UpdateBuff();
        EventManager::GetInstance().SendEvent(GE_ROLE_CARD_LEVEL_UP, m_roleType);
    }
}

void RoleCard::UpdateBuff()
{
    BuffManager& buffs = BuffManager::Instance();
    // The old buff is removed before m_buff is overwritten, as that field is what identifies the
    // one to take out.
    if (m_buff)
        buffs.RemoveBuff(Buff::BuffSystem::Card, *m_buff);
    m_buff = GetBuffByLevel(m_level);
    if (m_buff)
        buffs.AddBuff(Buff::BuffSystem::Card, *m_buff);
}
