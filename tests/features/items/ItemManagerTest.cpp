#include "features/items/ItemManager.h"

#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "core/Singletons.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "item_save_data_generated.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{

class ItemManagerTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // At the last title, so a gold reward pays only what the item says (no title reward joins it).
        SaveDataTools::SetInt("title", 40);
        InitGameManagers();
    }
    static ItemManager& Items() { return ItemManager::Instance(); }
    // Reads the stored inventory as a new process would.
    static std::map<int, int> Stored()
    {
        std::map<int, int> counts;
        if (auto record = SaveDataTools::GetObject<savedata::items::ItemSaveDataT>("save_key_items"))
            for (const auto& e : record->items)
                counts[e->id] = e->count;
        return counts;
    }
};

// Granting an ordinary item changes its count, saves the inventory and announces the change.
TEST_F(ItemManagerTest, ChangeItemEvents)
{
    constexpr int BOX = 2; // nothing consumes a box when it arrives
    EventRecorder events({GE_ITEM_CHANGED, GE_ITEM_ADDED, GE_ITEM_REDUCED});
    struct Case
    {
        int change;
        int count;
        int added;
        int reduced;
    };
    const Case cases[] = {{3, 3, 1, 0}, {-2, 1, 0, 1}, {0, 1, 0, 1}, {-5, 1, 0, 1}}; // the last is refused
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        events.Clear();
        Items().ChangeItem(BOX, c.change);
        EXPECT_EQ(Items().GetItemCount(BOX), c.count);
        EXPECT_EQ(Stored()[BOX], c.count);
        EXPECT_EQ(events.Count(GE_ITEM_CHANGED, BOX), 1);
        EXPECT_EQ(events.Count(GE_ITEM_ADDED, BOX), c.added);
        EXPECT_EQ(events.Count(GE_ITEM_REDUCED, BOX), c.reduced);
    }
}

// Taking more than is held is refused with the log line; UseItem reports it and sends nothing.
TEST_F(ItemManagerTest, UseItemRefusesShortage)
{
    Items().ChangeItem(3, 2);
    EventRecorder events({GE_ITEM_CHANGED, GE_ITEM_REDUCED});
    engine::LogCapture log;
    EXPECT_FALSE(Items().UseItem(3, 5));
    EXPECT_EQ(Items().GetItemCount(3), 2);
    EXPECT_TRUE(log.Contains("count is not enough: 3 count: 2 change: -5"));
    EXPECT_TRUE(Items().UseItem(3, 2));
    EXPECT_EQ(Stored()[3], 0);
    EXPECT_TRUE(events.Deliveries().empty());
}

// A gold item pays minutes of the current income and is never stored; a diamond item pays diamonds.
TEST_F(ItemManagerTest, GoldAndDiamondItemsPayAtOnce)
{
    MainManager& wallet = MainManager::Instance();
    wallet.ChangeDoubleGoldTime(100.0f, false); // the income per second includes the doubling
    const BigNumber income = wallet.GetIncomePerSecond();
    EventRecorder events({GE_GOLD_REWARDED, GE_ITEM_ADDED, GE_DIAMOND_CHANGED});
    Items().ChangeItem(Item(Item::ITEM_ID_GOLD, 5));
    EXPECT_TRUE(SameValue(wallet.GetGold(), income * 300.0));
    EXPECT_EQ(events.Count(GE_GOLD_REWARDED), 1);
    Items().ChangeItem(Item::ITEM_ID_DIAMOND, 40);
    EXPECT_EQ(wallet.GetDiamond(), 40);
    EXPECT_EQ(events.Count(GE_DIAMOND_CHANGED), 1);
    EXPECT_EQ(events.Count(GE_ITEM_ADDED), 0);
    EXPECT_EQ(Items().GetItems().count(Item::ITEM_ID_GOLD), 0u);
    EXPECT_EQ(Items().GetItems().count(Item::ITEM_ID_DIAMOND), 0u);
}

// Regression: a gold item with a negative count took gold from the wallet and from the lifetime total.
TEST_F(ItemManagerTest, NegativeGoldItemIsRefused)
{
    MainManager::Instance().AddGold(Big(1000));
    Items().ChangeItem(Item::ITEM_ID_GOLD, -5);
    EXPECT_TRUE(SameValue(MainManager::Instance().GetTotalGold(), Big(1000)));
}

// An item never seen counts 0 and gets an entry that the next save writes.
TEST_F(ItemManagerTest, UnseenItemIsSavedWithTheNextSave)
{
    EXPECT_EQ(Items().GetItemCount(1), 0);
    EXPECT_EQ(Stored().count(1), 0u);
    Items().ChangeItem(2, 1);
    EXPECT_EQ(Stored().count(1), 1u);
}

// Regression: `--grant 5:10` stored 10 of an item no table row describes. An id outside the item table is
// refused with a line naming it: no entry, no save, no event.
TEST_F(ItemManagerTest, UnknownItemIsRefused)
{
    EventRecorder events({GE_ITEM_CHANGED, GE_ITEM_ADDED, GE_ITEM_REDUCED});
    engine::LogCapture log;
    EXPECT_FALSE(Items().ChangeItem(5, 10));
    EXPECT_TRUE(log.Contains("item 5 is not in the item table"));
    EXPECT_EQ(Items().GetItems().count(5), 0u);
    EXPECT_FALSE(SaveDataTools::HasKey("save_key_items"));
    EXPECT_TRUE(events.Deliveries().empty());
    EXPECT_TRUE(Items().ChangeItem(1, 1)); // a box of the table is still granted
}

// Regression: `--grant 99999:2147483647 --grant 99999:1` overflowed the diamonds (the play build saved
// -2147483648), and a negative diamond grant went below 0. Diamonds stop at the largest count, and a
// change that would leave fewer than 0 is refused and changes nothing.
TEST_F(ItemManagerTest, DiamondsSaturateAndNeverGoNegative)
{
    MainManager& wallet = MainManager::Instance();
    EXPECT_TRUE(Items().ChangeItem(Item::ITEM_ID_DIAMOND, 2147483647));
    EXPECT_TRUE(Items().ChangeItem(Item::ITEM_ID_DIAMOND, 1));
    EXPECT_EQ(wallet.GetDiamond(), 2147483647);
    EXPECT_EQ(SaveDataTools::GetInt("save_key_diamond", 0), 2147483647);

    EXPECT_TRUE(wallet.ChangeDiamond(-2147483647));
    EXPECT_EQ(wallet.GetDiamond(), 0);
    EventRecorder events({GE_DIAMOND_CHANGED});
    EXPECT_FALSE(Items().ChangeItem(Item::ITEM_ID_DIAMOND, -3));
    EXPECT_FALSE(wallet.ChangeDiamond(std::numeric_limits<std::int32_t>::min()));
    EXPECT_EQ(wallet.GetDiamond(), 0);
    EXPECT_EQ(SaveDataTools::GetInt("save_key_diamond", -1), 0);
    EXPECT_EQ(events.Count(GE_DIAMOND_CHANGED), 0);
}

// The inventory, zero counts included, is read back by the next process; a corrupt record reads as empty.
TEST_F(ItemManagerTest, InventorySurvivesAndCorruptRecordStartsEmpty)
{
    Items().ChangeItem(1, 2);
    Items().ChangeItem(4, 1);
    Items().UseItem(4, 1);
    Singletons::ResetAllForTests();
    Items().Init();
    EXPECT_EQ(Items().GetItemCount(1), 2);
    ASSERT_EQ(Items().GetItems().count(4), 1u);
    EXPECT_EQ(Items().GetItemCount(4), 0);

    SaveDataTools::SetBytes("save_key_items", {9, 9, 9});
    Singletons::ResetAllForTests();
    engine::LogCapture log;
    Items().Init();
    EXPECT_TRUE(log.Contains("save_key_items"));
    EXPECT_TRUE(Items().GetItems().empty());
}

// Every saved field of the inventory reads back the same after a restart: each item held and its count.
class ItemSaveTest : public GameFixture
{
};

TEST_F(ItemSaveTest, EverySavedFieldSurvivesARestart)
{
    ExpectSavedFieldsSurviveRestart(
        {
            {"items held",
             []
             {
                 std::string text;
                 for (const auto& [id, item] : ItemManager::Instance().GetItems())
                     if (item.GetCount() != 0)
                         text += std::to_string(id) + "x" + std::to_string(item.GetCount()) + " ";
                 return text;
             }},
        },
        []
        {
            ASSERT_TRUE(ItemManager::Instance().ChangeItem(1, 4));
            ASSERT_TRUE(ItemManager::Instance().ChangeItem(2, 1));
            ASSERT_TRUE(ItemManager::Instance().UseItem(1, 1));
        });
}

} // namespace
