#include "features/ranking/Rank.h"

#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "features/items/ItemManager.h"
#include "features/ranking/RankManager.h"
#include "rankinglist_data_generated.h"

#include <cmath>

Rank::Rank(const dataconfig::RANKINGLIST_DATA* row)
    : m_data(row), m_rewardItem(row ? row->Award() : 0, row ? row->AwardNum() : 0)
{
    if (m_data)
        m_isClaimed = SaveDataTools::GetBool(GetSaveKey(), false);
}

std::string Rank::GetName() const
{
    return Language::GetContent("RankingList" + std::to_string(GetId()));
}

std::int32_t Rank::GetRankNum() const
{
    return m_isOver ? m_place + 1 : m_place;
}

std::int32_t Rank::GetLevel() const
{
    const std::int32_t fans = GetFans();
    if (!m_isOver || !m_data)
        return fans;
    // A rival left far behind looks a little bigger than its table fans, so the list below the player
    // does not look frozen. Single precision as the table stores it; halves round to even.
    const float player = static_cast<float>(RankManager::Instance().GetMasterRank().GetLevel());
    const float f = static_cast<float>(fans);
    if (m_data->TranscendFans() * f < player)
        return static_cast<std::int32_t>(std::nearbyint(m_data->FansPer() * f));
    return fans;
}

std::string Rank::GetSaveKey() const
{
    return SAVE_KEY_CLAIM + std::to_string(GetId());
}

std::int32_t Rank::GetId() const
{
    return m_data ? m_data->Id() : 0;
}

std::int32_t Rank::GetFans() const
{
    return m_data ? m_data->Fans() : 0;
}

std::int32_t Rank::GetRewardDiamond() const
{
    return m_data ? m_data->Diamond() : 0;
}

bool Rank::ClaimReward()
{
    if (!CanClaim())
        return false;
    m_isClaimed = true;
    SaveDataTools::SetBool(GetSaveKey(), true);
    ItemManager::Instance().ChangeItem(m_rewardItem);
    MainManager::Instance().ChangeDiamond(GetRewardDiamond());
    return true;
}

void Rank::UpdateRank()
{
    // Passing is kept for the run, also when a prestige lowers the levels again.
    if (m_isOver || !m_data)
        return;
    if (GetLevel() < RankManager::Instance().GetMasterRank().GetLevel())
        m_isOver = true;
}
