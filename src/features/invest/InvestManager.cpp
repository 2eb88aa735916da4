/*
 * Keeps the bought ids twice, as a list for saving and a set for lookups, and both must change
 * together, along with the change counter. A purchase goes through TryToInvest, which takes the
 * gold, records the id and adds the buff, after which SaveAndSendEvent stores and announces the
 * list. Listings walk the table in row order, and the one-press purchase and the affordability
 * check are built on them.
 */
#include "features/invest/InvestManager.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "invest_save_data_generated.h"

void InvestManager::Init()
{
    m_completeList.clear();
    m_completeSet.clear();
    m_firstOpenRow = 0;
    // Moves before the early return below, so even an absent record outdates a listing kept from
    // earlier.
    ++s_changes;
    auto record = SaveDataTools::GetObject<savedata::invest::InvestSaveDataT>(SAVE_KEY_INVEST_DATA);
    if (!record)
        return;
    const InvestDataTable& table = GameDataManager::GetInstance().GetAllInvestData();
    for (std::int32_t id : record->complete_list)
    {
        if (!table.ItemsByKey(id))
        {
            engine::Log::Warning("save key \"{}\": investment {} is not in the table; dropped",
                                 SAVE_KEY_INVEST_DATA, id);
            continue;
        }
        if (!m_completeSet.insert(id).second)
        {
            engine::Log::Warning("save key \"{}\": investment {} is listed twice; kept once",
                                 SAVE_KEY_INVEST_DATA, id);
            continue;
        }
        m_completeList.push_back(id);
    }
}

bool InvestManager::TryToInvest(std::int32_t id, bool saveAndSendEvent)
{
    if (IsInvested(id))
    {
        engine::Log::Warning("TryToInvest: investment {} is already bought", id);
        return false;
    }
    const Invest invest(GameDataManager::GetInstance().GetInvestData(id));
    // The price is taken before anything is recorded, so a refusal leaves nothing to undo.
    if (!MainManager::Instance().UseGold(invest.GetGold()))
        return false;
    m_completeList.push_back(id);
    m_completeSet.insert(id);
    ++s_changes;
    BuffManager::Instance().AddBuff(Buff::BuffSystem::Invest, invest.GetBuff());
    if (saveAndSendEvent)
        SaveAndSendEvent();
    return true;
}

void InvestManager::SaveAndSendEvent()
{
    savedata::invest::InvestSaveDataT record;
    record.complete_list = m_completeList;
    SaveDataTools::SetObject(SAVE_KEY_INVEST_DATA, record);
    EventManager::GetInstance().SendEvent(GE_INVEST_CHANGED);
}

std::int32_t InvestManager::InvestOneKey()
{
    std::int32_t bought = 0;
    // The listing is a copy made up front, so the ids added during the loop do not disturb it.
    // With 12 gold and prices 5, 20 and 6, the first is bought, the second is refused with 7 left,
    // and the result is 1.
    for (const Invest& invest : GetNotInvests(ONE_KEY_COUNT))
    {
        // In order: a cheaper one further down waits until the one before it is bought.
        if (!TryToInvest(invest.GetId(), false))
            break;
        ++bought;
    }
    SaveAndSendEvent();
    return bought;
}

std::vector<Invest> InvestManager::GetNotInvests(std::int32_t count) const
{
    std::vector<Invest> list;
    const InvestDataTable& table = GameDataManager::GetInstance().GetAllInvestData();
    const std::uint32_t rows = table.ItemsLength();
    // Skips only the unbroken run of bought rows at the start. With the first, second and fourth
    // rows bought it stops at index 2, and the loop below still has to test the fourth.
    while (m_firstOpenRow < rows && IsInvested(table.Items(m_firstOpenRow)->Id()))
        ++m_firstOpenRow;
    for (std::uint32_t j = m_firstOpenRow; j < rows; ++j)
    {
        if (count > 0 && static_cast<std::int32_t>(list.size()) >= count)
            break;
        const dataconfig::INVEST_DATA& row = *table.Items(j);
        if (!IsInvested(row.Id()))
            list.emplace_back(row);
    }
    return list;
}

bool InvestManager::CanInvest() const
{
    const std::vector<Invest> first = GetNotInvests(1);
    return !first.empty() && MainManager::Instance().IsGoldEnough(first.front().GetGold());
}

void InvestManager::ClearAll()
{
    BuffManager::Instance().ClearBuff(Buff::BuffSystem::Invest);
    m_completeList.clear();
    m_completeSet.clear();
    // Has to go back to 0 with the list, or listings would pass over rows that are open again.
    m_firstOpenRow = 0;
    ++s_changes;
    SaveAndSendEvent();
}

bool InvestManager::IsInvested(std::int32_t id) const
{
    return m_completeSet.contains(id);
}
