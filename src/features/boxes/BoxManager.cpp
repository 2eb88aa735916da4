/*
 * Opens boxes: UseBox takes the payment, advances the type's draw counter, picks the normal or the
 * guaranteed drop list, and passes the drawn items to the inventory, the result dialog and the
 * caller. The counters are kept in memory and in the save, so progress toward the guaranteed box
 * outlasts a session. Init must come first, since it loads the counters and groups the drop table
 * into the Drop objects that UseBox draws from.
 */
#include "features/boxes/BoxManager.h"

#include "core/DialogGate.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/MainManager.h"
#include "economy/StatsManager.h"
#include "engine/Log.h"
#include "features/items/ItemManager.h"
#include "luckdraw_data_generated.h"

#include <limits>

namespace
{

// A range test, so Small and Large must remain the lowest and highest values of the real box
// types.
bool IsBoxType(BoxManager::BoxType type)
{
    return type >= BoxManager::BoxType::Small && type <= BoxManager::BoxType::Large;
}

} // namespace

void BoxManager::Init()
{
    for (BoxType type : ALL_TYPES)
        // Draws toward the guaranteed box: one more must not overflow.
        *Counter(type) =
            SaveDataTools::GetInt(GetSaveKey(type), 0, 0, std::numeric_limits<std::int32_t>::max() - 1);
    InitAllDrop();
}

void BoxManager::InitAllDrop()
{
    m_drops.clear();
    for (const dataconfig::DROP_DATA& row : GameDataManager::GetInstance().GetDropDataArray())
    {
        // Several rows can share a DropID: the first creates the Drop, and later ones find it and
        // add their data to it.
        auto it = m_drops.try_emplace(row.DropID(), row.DropID()).first;
        it->second.InitData(&row);
    }
}

const Drop* BoxManager::GetDrop(std::int32_t id) const
{
    const auto it = m_drops.find(id);
    if (it == m_drops.end())
    {
        engine::Log::Warning("drop {} has no rows in the drop table", id);
        return nullptr;
    }
    return &it->second;
}

// The one place that ties a type to its counter. Null means the type has none, which callers must
// check.
std::int32_t* BoxManager::Counter(BoxType type)
{
    switch (type)
    {
    case BoxType::Small:
        return &m_smallCount;
    case BoxType::Middle:
        return &m_middleCount;
    case BoxType::Big:
        return &m_bigCount;
    case BoxType::Large:
        return &m_largeCount;
    case BoxType::Unknown:
        break;
    }
    return nullptr;
}

std::int32_t BoxManager::GetBoxCount(BoxType type) const
{
    // The cast lets the const getter share Counter(); the value is only read.
    std::int32_t* counter = const_cast<BoxManager*>(this)->Counter(type);
    return counter ? *counter : 0;
}

void BoxManager::ChangeBoxCount(BoxType type, std::int32_t count)
{
    std::int32_t* counter = Counter(type);
    if (!counter)
        return;
    *counter = count;
    SaveDataTools::SetInt(GetSaveKey(type), count);
}

// A box type's number is also its item id, and in GetDiamondPrice the key of its table row, so the
// three must stay in step.
std::int32_t BoxManager::GetBoxItemCount(BoxType type)
{
    return ItemManager::Instance().GetItemCount(static_cast<std::int32_t>(type));
}

bool BoxManager::HasAnyBox()
{
    for (BoxType type : ALL_TYPES)
        if (GetBoxItemCount(type) > 0)
            return true;
    return false;
}

std::int32_t BoxManager::GetDiamondPrice(BoxType type)
{
    return GameDataManager::GetInstance().GetLuckDropData(static_cast<std::int32_t>(type)).CostDiamond();
}

// The type's number is part of the key, so renumbering the enum would cut saved counters off from
// their boxes.
std::string BoxManager::GetSaveKey(BoxType type)
{
    return SAVE_KEY_BOX_COUNT + std::to_string(static_cast<std::int32_t>(type));
}

// No value means that nothing was opened or paid. An empty list means the box was paid for but
// yielded no item.
std::optional<std::vector<Item>> BoxManager::UseBox(BoxType boxType, bool isUseBox)
{
    if (!IsBoxType(boxType))
    {
        engine::Log::Error("UseBox: no box of type {}", static_cast<std::int32_t>(boxType));
        return std::nullopt;
    }
    const dataconfig::LUCKDRAW_DATA& row =
        GameDataManager::GetInstance().GetLuckDropData(static_cast<std::int32_t>(boxType));

    // Paid before given: a refused payment draws nothing.
    if (isUseBox)
    {
        if (!ItemManager::Instance().UseItem(row.CostItem(), 1))
            return std::nullopt;
    }
    else
    {
        MainManager& wallet = MainManager::Instance();
        if (!wallet.IsDiamondEnough(row.CostDiamond()))
        {
            engine::Log::Info("box {}: {} diamonds needed, {} held", static_cast<std::int32_t>(boxType),
                              row.CostDiamond(), wallet.GetDiamond());
            return std::nullopt;
        }
        wallet.ChangeDiamond(-row.CostDiamond());
    }

    // With PledgeTimes at 10, a stored 3 becomes 4 and draws from the normal list. A stored 9
    // becomes 10, which switches to the guaranteed list and restarts the count at 0.
    std::int32_t n = GetBoxCount(boxType) + 1;
    const flatbuffers::Vector<std::int32_t>* dropIds = row.DropID();
    if (n >= row.PledgeTimes())
    {
        dropIds = row.PledgeDropID();
        n = 0;
    }
    ChangeBoxCount(boxType, n);
    StatsManager::Instance().AddBoxOpened();

    std::vector<Item> results;
    std::vector<DialogGate::ItemGrant> shown;
    if (dropIds)
    {
        for (std::int32_t dropId : *dropIds)
        {
            // Each id yields at most one item; an id without a Drop, or a draw that comes up
            // empty, is skipped and the rest still count.
            const auto it = m_drops.find(dropId);
            if (it == m_drops.end())
                continue;
            std::optional<Item> item = it->second.GetDropItem();
            if (!item)
                continue;
            results.push_back(*item);
            shown.push_back({item->GetId(), item->GetCount()});
            ItemManager::Instance().ChangeItem(*item);
        }
    }
    // Called once, after all the items have been handed over, and also when the list is empty.
    DialogGate::ShowBoxResult(shown);
    return results;
}
