/*
 * Holds the item counts in a map by id and writes the whole map to the save whenever ChangeItem or
 * UseItem touches an entry. ChangeItem sends gold and diamond ids to the wallet and checks other
 * ids against the item table, while UseItem goes straight to the entry. Both reach it through
 * GetItem, which creates what is missing, so even a lookup can grow the map.
 */
#include "features/items/ItemManager.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "item_save_data_generated.h"

void ItemManager::Init()
{
    m_items.clear();
    auto record = SaveDataTools::GetObject<savedata::items::ItemSaveDataT>(SAVE_KEY_ITEMS);
    if (!record)
        return;
    for (const auto& entry : record->items)
    {
        if (!entry)
            continue;
        if (entry->count < 0)
        {
            engine::Log::Warning("save key \"{}\": item {} has count {}; read as 0", SAVE_KEY_ITEMS,
                                 entry->id, entry->count);
        }
        // A repeated id replaces the earlier entry: counts of 3 and then 5 leave 5, not 8.
        m_items.insert_or_assign(entry->id, Item(entry->id, std::max(entry->count, 0)));
    }
}

Item& ItemManager::GetItem(std::int32_t itemId)
{
    // An existing entry is left as it is. The reference stays valid when other ids are added,
    // since a std::map does not move its elements.
    return m_items.try_emplace(itemId, itemId).first->second;
}

bool ItemManager::UseItem(std::int32_t itemId, std::int32_t count)
{
    const bool used = GetItem(itemId).ChangeCount(-count);
    Save();
    return used;
}

bool ItemManager::IsKnownItem(std::int32_t itemId)
{
    return GameDataManager::GetInstance().FindItemData(itemId) != nullptr;
}

bool ItemManager::ChangeItem(std::int32_t itemId, std::int32_t change)
{
    if (itemId == Item::ITEM_ID_GOLD)
    {
        // Gold items only ever pay: a negative count would also take from the lifetime total.
        if (change < 0)
        {
            engine::Log::Warning("gold item with count {} refused", change);
            return false;
        }
        // The temporary item only converts minutes into gold at this moment's income; no entry is
        // stored for it.
        MainManager::Instance().AddGold(Item(itemId, change).GetGoldBigNumber());
        EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);
        return true;
    }
    if (itemId == Item::ITEM_ID_DIAMOND)
        return MainManager::Instance().ChangeDiamond(change);
    if (!IsKnownItem(itemId))
    {
        engine::Log::Warning("item {} is not in the item table; change of {} refused", itemId, change);
        return false;
    }
    const bool changed = GetItem(itemId).ChangeCount(change);
    // Comes before the events, so a receiver reacts to a count that has already been handed to the
    // save.
    Save();
    EventManager::GetInstance().SendEvent(GE_ITEM_CHANGED, itemId);
    EventManager::GetInstance().SendEvent(change > 0 ? GE_ITEM_ADDED : GE_ITEM_REDUCED, itemId);
    return changed;
}

void ItemManager::Save() const
{
    savedata::items::ItemSaveDataT record;
    // Entries with a count of 0 are written too, in ascending id.
    for (const auto& [id, item] : m_items)
    {
        auto entry = std::make_unique<savedata::items::ItemEntryT>();
        entry->id = id;
        entry->count = item.GetCount();
        record.items.push_back(std::move(entry));
    }
    SaveDataTools::SetObject(SAVE_KEY_ITEMS, record);
}
