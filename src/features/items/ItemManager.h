#pragma once
// The player's inventory: a count per item id, persisted whole under "save_key_items". Granting goes
// through ChangeItem, which pays gold and diamond items into the wallet at once and keeps every other
// item, announcing the change on the bus.

#include "core/Singleton.h"
#include "features/items/Item.h"

#include <cstdint>
#include <map>

class ItemManager : public Singleton<ItemManager>
{
    friend class Singleton<ItemManager>;

public:
    static constexpr const char* SAVE_KEY_ITEMS = "save_key_items";

    // Reads the inventory; an absent or unreadable record starts empty.
    void Init();

    // The held item; an unseen id gets an entry of count 0 (saved with the next save).
    Item& GetItem(std::int32_t itemId);
    std::int32_t GetItemCount(std::int32_t itemId) { return GetItem(itemId).GetCount(); }
    const std::map<std::int32_t, Item>& GetItems() const { return m_items; }

    // Takes count items and saves; false (nothing taken) when too few are held. Sends no event.
    bool UseItem(std::int32_t itemId, std::int32_t count);
    bool ChangeItem(const Item& item) { return ChangeItem(item.GetId(), item.GetCount()); }
    // Gold: change minutes of income into the wallet, GE_GOLD_REWARDED. Diamonds: into the wallet.
    // Anything else: the count changes (a refused reduction leaves it), the inventory is saved, then
    // GE_ITEM_CHANGED and GE_ITEM_ADDED (change > 0) or GE_ITEM_REDUCED, each with the item id.
    // False when the change was refused: a negative gold count, diamonds that would fall below 0, a
    // reduction below 0, or an id the item table does not know (logged; nothing stored, no event).
    bool ChangeItem(std::int32_t itemId, std::int32_t change);
    void Save() const;

    static bool IsKnownItem(std::int32_t itemId);

private:
    ItemManager() = default;

    std::map<std::int32_t, Item> m_items;
};
