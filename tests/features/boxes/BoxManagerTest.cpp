#include "features/boxes/BoxManager.h"

#include "core/DialogGate.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/MainManager.h"
#include "economy/StatsManager.h"
#include "features/items/ItemManager.h"
#include "luckdraw_data_generated.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using BoxType = BoxManager::BoxType;

class BoxManagerTest : public GameFixture
{
protected:
    static BoxManager& Boxes() { return BoxManager::Instance(); }
    static MainManager& Wallet() { return MainManager::Instance(); }
    static const dataconfig::LUCKDRAW_DATA& Row(BoxType type)
    {
        return GameDataManager::GetInstance().GetLuckDropData(static_cast<int>(type));
    }
    // The item ids a drop can give.
    static std::vector<int> ItemsOf(int dropId)
    {
        std::vector<int> ids;
        for (const dataconfig::DROP_DATA& row : GameDataManager::GetInstance().GetDropDataArray())
            if (row.DropID() == dropId)
                ids.push_back(row.ItemID());
        return ids;
    }
    static bool DropCanGive(int dropId, int itemId)
    {
        for (int id : ItemsOf(dropId))
            if (id == itemId)
                return true;
        return false;
    }
};

// Counter 8 with PledgeTimes 10: the next draw is ordinary and stores 9, the one after is the
// guaranteed draw (its own drop list) and stores 0.
TEST_F(BoxManagerTest, GuaranteedDrawComesOnTheTenthDraw)
{
    SaveDataTools::SetInt("box_count_1", 8);
    InitGameManagers();
    ASSERT_EQ(Row(BoxType::Small).PledgeTimes(), 10);
    ItemManager::Instance().ChangeItem(1, 2);

    const auto ordinary = Boxes().UseBox(BoxType::Small, true);
    ASSERT_TRUE(ordinary);
    EXPECT_EQ(Boxes().GetBoxCount(BoxType::Small), 9);
    EXPECT_EQ(SaveDataTools::GetInt("box_count_1", -1), 9);
    ASSERT_EQ(ordinary->size(), Row(BoxType::Small).DropID()->size());
    EXPECT_TRUE(DropCanGive(Row(BoxType::Small).DropID()->Get(0), (*ordinary)[0].GetId()));

    const auto pledge = Boxes().UseBox(BoxType::Small, true);
    ASSERT_TRUE(pledge);
    EXPECT_EQ(Boxes().GetBoxCount(BoxType::Small), 0);
    EXPECT_EQ(SaveDataTools::GetInt("box_count_1", -1), 0);
    ASSERT_EQ(pledge->size(), Row(BoxType::Small).PledgeDropID()->size());
    EXPECT_TRUE(DropCanGive(Row(BoxType::Small).PledgeDropID()->Get(0), (*pledge)[0].GetId()));
}

// A counter restored as 9 after a restart makes the next draw the guaranteed one.
TEST_F(BoxManagerTest, RestoredCounterLeadsToTheGuaranteedDraw)
{
    UseSqliteStore();
    InitGameManagers();
    Wallet().ChangeDiamond(100000);
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(Boxes().UseBox(BoxType::Middle, false));
    Tick(FRAME);
    RestartProcess(Clock().NowTicks() + engine::TICKS_PER_SECOND);
    EXPECT_EQ(Boxes().GetBoxCount(BoxType::Middle), 9);
    ASSERT_TRUE(Boxes().UseBox(BoxType::Middle, false));
    EXPECT_EQ(Boxes().GetBoxCount(BoxType::Middle), 0);
}

// Fault guarded: a draw was rolled and granted although its payment was refused. With no box held or
// one diamond short, nothing is paid, counted (not in the statistics either), rolled or shown.
TEST_F(BoxManagerTest, RefusedPaymentDrawsNothing)
{
    InitGameManagers();
    int shown = 0;
    DialogGate::SetBoxResultHandler(
        [&](const std::vector<DialogGate::ItemGrant>&)
        {
            ++shown;
            return true;
        });
    const int price = BoxManager::GetDiamondPrice(BoxType::Big);
    Wallet().ChangeDiamond(price - 1);
    const BigNumber gold = Wallet().GetGold();
    EventRecorder events({GE_ITEM_CHANGED, GE_GOLD_REWARDED, GE_DIAMOND_CHANGED});

    EXPECT_FALSE(Boxes().UseBox(BoxType::Big, true));  // none held
    EXPECT_FALSE(Boxes().UseBox(BoxType::Big, false)); // one diamond short
    EXPECT_FALSE(Boxes().UseBox(BoxType::Unknown, false));

    EXPECT_EQ(Wallet().GetDiamond(), price - 1);
    EXPECT_EQ(Boxes().GetBoxCount(BoxType::Big), 0);
    EXPECT_EQ(BoxManager::GetBoxItemCount(BoxType::Big), 0);
    EXPECT_FALSE(SaveDataTools::HasKey("box_count_3"));
    EXPECT_EQ(StatsManager::Instance().GetBoxesOpened(), 0);
    EXPECT_TRUE(events.Deliveries().empty());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Wallet().GetGold().GetNum(), gold.GetNum());
}

// Diamonds exactly at the price pay for one box: the price leaves first (GE_DIAMOND_CHANGED before any
// item), then every rolled item is granted and listed in the result dialog, in the drop list's order.
// The statistics count one box opened.
TEST_F(BoxManagerTest, DiamondPurchasePaysFirstThenGrantsEachItem)
{
    InitGameManagers();
    std::vector<DialogGate::ItemGrant> shown;
    DialogGate::SetBoxResultHandler(
        [&](const std::vector<DialogGate::ItemGrant>& items)
        {
            shown = items;
            return true;
        });
    const int price = BoxManager::GetDiamondPrice(BoxType::Large);
    Wallet().ChangeDiamond(price);
    EventRecorder events({GE_DIAMOND_CHANGED, GE_ITEM_CHANGED, GE_GOLD_REWARDED});
    const auto items = Boxes().UseBox(BoxType::Large, false);
    ASSERT_TRUE(items);
    EXPECT_EQ(StatsManager::Instance().GetBoxesOpened(), 1);
    ASSERT_FALSE(events.Deliveries().empty());
    EXPECT_EQ(events.Deliveries().front().type, GE_DIAMOND_CHANGED);

    const auto* drops = Row(BoxType::Large).DropID();
    ASSERT_EQ(items->size(), drops->size());
    ASSERT_EQ(shown.size(), items->size());
    int diamondsWon = 0;
    for (std::size_t k = 0; k < items->size(); ++k)
    {
        const Item& item = (*items)[k];
        EXPECT_TRUE(DropCanGive(drops->Get(static_cast<flatbuffers::uoffset_t>(k)), item.GetId())) << k;
        EXPECT_EQ(shown[k].id, item.GetId());
        EXPECT_EQ(shown[k].count, item.GetCount());
        if (item.IsDiamond())
        {
            diamondsWon += item.GetCount();
        }
        else if (!item.IsGold())
        {
            EXPECT_GE(ItemManager::Instance().GetItemCount(item.GetId()), item.GetCount());
        }
    }
    EXPECT_EQ(Wallet().GetDiamond(), diamondsWon);
}

// A held box pays for itself: one box fewer, the diamonds untouched.
TEST_F(BoxManagerTest, HeldBoxPaysWithoutDiamonds)
{
    InitGameManagers();
    ItemManager::Instance().ChangeItem(2, 1);
    Wallet().ChangeDiamond(5000);
    EXPECT_TRUE(BoxManager::HasAnyBox());
    ASSERT_TRUE(Boxes().UseBox(BoxType::Middle, true));
    EXPECT_EQ(BoxManager::GetBoxItemCount(BoxType::Middle), 0);
    EXPECT_FALSE(BoxManager::HasAnyBox());
    EXPECT_GE(Wallet().GetDiamond(), 5000);
    EXPECT_EQ(Boxes().GetBoxCount(BoxType::Middle), 1);
}

// Every drop id of the table is built, and the drops the boxes roll all exist.
TEST_F(BoxManagerTest, EveryDropOfTheTableIsBuilt)
{
    InitGameManagers();
    for (const dataconfig::DROP_DATA& row : GameDataManager::GetInstance().GetDropDataArray())
        EXPECT_NE(Boxes().GetDrop(row.DropID()), nullptr) << row.DropID();
    for (BoxType type : BoxManager::ALL_TYPES)
    {
        for (int id : *Row(type).DropID())
            EXPECT_NE(Boxes().GetDrop(id), nullptr) << id;
        for (int id : *Row(type).PledgeDropID())
            EXPECT_NE(Boxes().GetDrop(id), nullptr) << id;
    }
    EXPECT_EQ(Boxes().GetDrop(123456), nullptr);
}

// Every saved field of the boxes reads back the same after a restart: the draws toward each size's
// guaranteed box and the boxes held.
TEST_F(BoxManagerTest, EverySavedFieldSurvivesARestart)
{
    static const auto each = [](auto field)
    {
        std::string text;
        for (const BoxType type : BoxManager::ALL_TYPES)
            text += std::to_string(field(type)) + " ";
        return text;
    };
    ExpectSavedFieldsSurviveRestart(
        {
            {"draws toward the guaranteed box",
             [] { return each([](BoxType t) { return Boxes().GetBoxCount(t); }); }},
            {"boxes held", [] { return each([](BoxType t) { return BoxManager::GetBoxItemCount(t); }); }},
        },
        []
        {
            ItemManager::Instance().ChangeItem(static_cast<int>(BoxType::Small), 3);
            ItemManager::Instance().ChangeItem(static_cast<int>(BoxType::Big), 1);
            ASSERT_TRUE(Boxes().UseBox(BoxType::Small, true));
            Wallet().ChangeDiamond(Row(BoxType::Middle).CostDiamond());
            ASSERT_TRUE(Boxes().UseBox(BoxType::Middle, false));
        });
}

class BoxOnShippedTablesTest : public ShippedTablesFixture
{
};

// The shipped boxes and drops hold the rules: each size bought with diamonds pays its price and gives
// one item per drop it lists, each an item the game knows.
TEST_F(BoxOnShippedTablesTest, EveryBoxBoughtGivesKnownItems)
{
    SaveDataTools::SetInt("title", 1000); // past the last title, so gold items bring no title reward
    InitGameManagers();
    MainManager& wallet = MainManager::Instance();
    for (const BoxType type : BoxManager::ALL_TYPES)
    {
        const int price = BoxManager::GetDiamondPrice(type);
        ASSERT_GT(price, 0) << static_cast<int>(type);
        wallet.ChangeDiamond(price);
        const int diamonds = wallet.GetDiamond();
        const auto items = BoxManager::Instance().UseBox(type, false);
        ASSERT_TRUE(items) << static_cast<int>(type);
        EXPECT_FALSE(items->empty());
        int diamondsGiven = 0;
        for (const Item& item : *items)
        {
            EXPECT_TRUE(ItemManager::IsKnownItem(item.GetId())) << item.GetId();
            EXPECT_GT(item.GetCount(), 0) << item.GetId();
            diamondsGiven += item.IsDiamond() ? item.GetCount() : 0;
        }
        EXPECT_EQ(wallet.GetDiamond(), diamonds - price + diamondsGiven);
    }
}

} // namespace
