/*
 * Ranks the player among the table's rivals and pays for the ones passed. Init builds the rivals,
 * owned by id in m_systemRankDic, while m_byPlace points at the same objects sorted by fans.
 * UpdateRank refreshes the player's fans, lets the rivals mark themselves passed and derives the
 * player's place; role events run it again. Passed rivals are those with the fewest fans, so they
 * form the tail of m_byPlace and a lookup by place needs just one shift. Before Init there are no
 * rivals and the player's place is 0.
 */
#include "features/ranking/RankManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "engine/Log.h"
#include "rankinglist_data_generated.h"

#include <algorithm>
#include <map>
#include <string>

namespace
{
// Used for both registering and unregistering, so the two stay matched. OnEvent tests the ids
// itself, so a new event has to be added there too.
constexpr std::int32_t RANK_EVENTS[] = {GE_ROLE_LEVEL_UP, GE_ROLE_UNLOCKED};
} // namespace

RankManager::~RankManager()
{
    // At shutdown the event manager may be gone before this singleton, hence the Exists check.
    if (!m_registered || !EventManager::Exists())
        return;
    for (std::int32_t id : RANK_EVENTS)
        EventManager::GetInstance().UnRegisterEventReceiver(this, id);
}

void RankManager::Init()
{
    // This destroys the rivals m_byPlace still points at, so that list must be rebuilt below
    // before it is used. The new rivals start as not passed and read their claimed flags from the
    // save.
    m_systemRankDic.clear();
    for (const dataconfig::RANKINGLIST_DATA& row : GameDataManager::GetInstance().GetRankingList())
    {
        if (m_systemRankDic.count(row.Id()))
        {
            engine::Log::Error("rankinglist_data: rival {} appears twice; the later row is ignored",
                               row.Id());
            continue;
        }
        m_systemRankDic.emplace(row.Id(), std::make_unique<Rank>(&row));
    }
    m_byPlace.clear();
    for (const auto& [id, rank] : m_systemRankDic)
        m_byPlace.push_back(rank.get());
    // The table keeps a fan count per rival (the data check holds it so); equal fans would take the
    // lower id first.
    std::stable_sort(m_byPlace.begin(), m_byPlace.end(),
                     [](const Rank* a, const Rank* b) { return a->GetFans() > b->GetFans(); });
    for (std::size_t i = 0; i < m_byPlace.size(); ++i)
        m_byPlace[i]->SetPlace(static_cast<std::int32_t>(i) + 1);
    UpdateRank();
    // A repeated Init rebuilds the rivals but does not register the receiver twice.
    if (!m_registered)
    {
        for (std::int32_t id : RANK_EVENTS)
            EventManager::GetInstance().RegisterEventReceiver(this, id);
        m_registered = true;
    }
}

void RankManager::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_ROLE_LEVEL_UP || e.GetEventType() == GE_ROLE_UNLOCKED)
        UpdateRank();
}

void RankManager::UpdateRank()
{
    // Goes first, because the rivals compare their fans with the level cached here.
    m_masterRank.UpdateLevel();
    std::int32_t passed = 0;
    for (auto& [id, rank] : m_systemRankDic)
    {
        rank->UpdateRank();
        if (rank->IsOver())
            ++passed;
    }
    // With 10 rivals and 3 passed the player stands at 10 + 1 − 3 = 8.
    m_masterRank.UpdateRankNum(static_cast<std::int32_t>(m_systemRankDic.size()), passed);
}

bool RankManager::CanClaim() const
{
    for (const auto& [id, rank] : m_systemRankDic)
        if (rank->CanClaim())
            return true;
    return false;
}

Rank* RankManager::FindRankByRank(std::int32_t place) const
{
    const std::int32_t masterPlace = m_masterRank.GetRankNum();
    if (place == masterPlace)
        return nullptr;
    // Below the player the places are shifted by one. With five rivals and two passed the player
    // is at 4: place 3 gives rival 3, place 5 gives rival 4, and place 7 becomes 6, which is out
    // of range.
    const std::int32_t rivalPlace = place < masterPlace ? place : place - 1;
    if (rivalPlace < 1 || rivalPlace > static_cast<std::int32_t>(m_byPlace.size()))
        return nullptr;
    return m_byPlace[static_cast<std::size_t>(rivalPlace) - 1];
}

const Rank* RankManager::GetRankByRank(std::int32_t place) const
{
    if (place == m_masterRank.GetRankNum())
        return &m_masterRank;
    return FindRankByRank(place);
}

bool RankManager::CliaimReward(std::int32_t place)
{
    // Looked up before the claim, so the dialog describes the same rival even if the grant's
    // events move the player.
    Rank* rank = FindRankByRank(place);
    if (!rank || !rank->ClaimReward())
        return false;
    DialogGate::Reward reward;
    reward.canAdDouble = true;
    reward.adPlace = AD_PLACE;
    reward.diamond = rank->GetRewardDiamond();
    reward.item = DialogGate::ItemGrant{rank->GetRewardItem().GetId(), rank->GetRewardItem().GetCount()};
    DialogGate::ShowReward(reward);
    return true;
}

std::int32_t RankManager::ClaimAll()
{
    std::int32_t claimed = 0;
    std::int32_t diamonds = 0;
    std::map<std::int32_t, std::int32_t> items;
    for (auto& [id, rank] : m_systemRankDic)
    {
        if (!rank->ClaimReward())
            continue;
        ++claimed;
        diamonds += rank->GetRewardDiamond();
        const Item& item = rank->GetRewardItem();
        // A reward item that is itself diamonds joins the diamond total: 30 diamonds plus an item
        // of 20 shows as 50.
        if (item.IsDiamond())
            diamonds += item.GetCount();
        else if (item.GetCount() > 0)
            items[item.GetId()] += item.GetCount();
    }
    if (claimed == 0)
        return 0;
    DialogGate::Reward reward;
    reward.info = Language::GetContent("rankClaimAll", {claimed});
    reward.diamond = diamonds;
    if (items.size() == 1)
        reward.item = DialogGate::ItemGrant{items.begin()->first, items.begin()->second};
    else
        // The dialog has one item cell: several kinds are named in the headline instead.
        for (const auto& [itemId, count] : items)
            reward.info += "\n" + Language::GetContent("ItemName" + std::to_string(itemId)) + " ×" +
                           std::to_string(count);
    // ClaimReward has already paid everything, so a dialog that is not shown costs the player
    // nothing and the log records the sum.
    if (!DialogGate::ShowReward(reward))
        engine::Log::Info("ranking: {} places claimed, {} diamonds", claimed, diamonds);
    return claimed;
}
