/*
 * Caches the player's level sum and place for the ranking. The two updates run in that order
 * during a ranking pass, and the getters only read what they stored.
 */
#include "features/ranking/MasterRank.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"

std::string MasterRank::GetName() const
{
    return MainManager::Instance().GetMasterName();
}

void MasterRank::UpdateLevel()
{
    std::int32_t sum = 0;
    for (const auto& role : MainManager::Instance().GetRoles())
        sum += role->GetLevel();
    m_levelCache = sum;
}

void MasterRank::UpdateRankNum(std::int32_t rivalCount, std::int32_t passedCount)
{
    // With 10 rivals and 3 passed, the place is 10 + 1 - 3 = 8.
    const std::int32_t place = rivalCount + 1 - passedCount;
    if (place == m_rankNumCache)
        return;
    m_rankNumCache = place;
    EventManager::GetInstance().SendEvent(GE_RANK_CHANGED);
}
