#include "features/invest/InvestManager.h"

#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "invest_save_data_generated.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using System = Buff::BuffSystem;
using Type = Buff::BuffType;
using Target = Buff::BuffTarget;

class InvestManagerTest : public GameFixture
{
protected:
    static InvestManager& Invests() { return InvestManager::Instance(); }
    static MainManager& Wallet() { return MainManager::Instance(); }
    static void SetGold(const BigNumber& gold)
    {
        Wallet().ReduceGold(Wallet().GetGold());
        Wallet().AddGold(gold);
    }
    static BigNumber Price(int id)
    {
        return Invest(GameDataManager::GetInstance().GetInvestData(id)).GetGold();
    }
    static std::vector<int> Ids(const std::vector<Invest>& list)
    {
        std::vector<int> ids;
        for (const Invest& invest : list)
            ids.push_back(invest.GetId());
        return ids;
    }
    static int TableSize()
    {
        return static_cast<int>(GameDataManager::GetInstance().GetAllInvestData().ItemsLength());
    }
    static void SaveBought(const std::vector<int>& ids)
    {
        savedata::invest::InvestSaveDataT record;
        record.complete_list = ids;
        SaveDataTools::SetObject("invest_data", record);
    }
};

// Buying investment 1 (a gold bonus of 2 for role 1) pays its price, doubles role 1's income, lists it
// as bought, saves the list and announces the change once.
TEST_F(InvestManagerTest, BuyingOnePaysAndAddsItsBonus)
{
    InitGameManagers();
    EventRecorder events({GE_INVEST_CHANGED});
    const BigNumber income = Wallet().GetRole(1)->GetIncomePerSecond();
    SetGold(Price(1) * 3.0);

    ASSERT_TRUE(Invests().TryToInvest(1, true));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), Price(1) * 2.0, 1e-9));
    EXPECT_TRUE(SameValue(Wallet().GetRole(1)->GetIncomePerSecond(), income * 2.0, 1e-9));
    EXPECT_EQ(Invests().GetCompleteList(), std::vector<int>{1});
    EXPECT_EQ(events.Count(GE_INVEST_CHANGED), 1);
    const auto saved = SaveDataTools::GetObject<savedata::invest::InvestSaveDataT>("invest_data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->complete_list, std::vector<int>{1});
    EXPECT_EQ(Ids(Invests().GetNotInvests(2)), (std::vector<int>{2, 3}));
}

// Gold exactly equal to the price is not enough: nothing is paid, bought, added or announced.
TEST_F(InvestManagerTest, ExactPriceIsRefused)
{
    InitGameManagers();
    EventRecorder events({GE_INVEST_CHANGED});
    SetGold(Price(1));
    EXPECT_FALSE(Invests().CanInvest());
    EXPECT_FALSE(Invests().TryToInvest(1, true));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), Price(1)));
    EXPECT_TRUE(Invests().GetCompleteList().empty());
    EXPECT_EQ(BuffManager::Instance().GetBuff(System::Invest, Type::GoldAdd, Target::Role1), nullptr);
    EXPECT_EQ(events.Count(GE_INVEST_CHANGED), 0);
}

// A second purchase of a bought id would add its bonus twice: it is refused and nothing is paid.
TEST_F(InvestManagerTest, BoughtIdIsNotBoughtTwice)
{
    InitGameManagers();
    SetGold(Price(1) * 10.0);
    ASSERT_TRUE(Invests().TryToInvest(1, true));
    const BigNumber gold = Wallet().GetGold();
    EXPECT_FALSE(Invests().TryToInvest(1, true));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), gold));
    EXPECT_EQ(Invests().GetCompleteList(), std::vector<int>{1});
}

// The listing skips bought ids, keeps table order and stops at the count; 0 means all; with three left,
// asking for ten gives those three.
TEST_F(InvestManagerTest, NotInvestedListing)
{
    std::vector<int> bought;
    for (int id = 1; id <= TableSize() - 3; ++id)
        bought.push_back(id);
    SaveBought(bought);
    InitGameManagers();
    const int n = TableSize();
    EXPECT_EQ(Ids(Invests().GetNotInvests(10)), (std::vector<int>{n - 2, n - 1, n}));
    EXPECT_EQ(Ids(Invests().GetNotInvests(0)), (std::vector<int>{n - 2, n - 1, n}));
    EXPECT_EQ(Ids(Invests().GetNotInvests(1)), std::vector<int>{n - 2});
}

// Bought out of table order: the listing still starts at the first open row and skips the bought ones
// after it, as it moves on with the buys.
TEST_F(InvestManagerTest, ListingFollowsBuysOutOfOrder)
{
    InitGameManagers();
    SetGold(BigNumber(1.0, 300));
    EXPECT_EQ(Ids(Invests().GetNotInvests(3)), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(Invests().TryToInvest(2, true));
    EXPECT_EQ(Ids(Invests().GetNotInvests(3)), (std::vector<int>{1, 3, 4}));
    ASSERT_TRUE(Invests().TryToInvest(1, true));
    ASSERT_TRUE(Invests().TryToInvest(4, true));
    EXPECT_EQ(Ids(Invests().GetNotInvests(3)), (std::vector<int>{3, 5, 6}));
    ASSERT_TRUE(Invests().TryToInvest(3, true));
    EXPECT_EQ(Ids(Invests().GetNotInvests(1)), std::vector<int>{5});
}

// One press buys in table order while each is affordable and stops at the first refused: with gold for
// 1 and 2 but not 3, it buys 1 and 2, and 3 and everything after it stay open. One announcement.
TEST_F(InvestManagerTest, OneKeyStopsAtTheFirstUnaffordable)
{
    InitGameManagers();
    EventRecorder events({GE_INVEST_CHANGED});
    SetGold(Price(1) + Price(2) + Price(3) * 0.5);
    EXPECT_EQ(Invests().InvestOneKey(), 2);
    EXPECT_EQ(Invests().GetCompleteList(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(Invests().GetNotInvests(1)), std::vector<int>{3});
    EXPECT_EQ(events.Count(GE_INVEST_CHANGED), 1);
}

// With nothing affordable one press buys nothing and still saves and announces.
TEST_F(InvestManagerTest, OneKeyWithNothingAffordableStillAnnounces)
{
    InitGameManagers();
    EventRecorder events({GE_INVEST_CHANGED});
    SetGold(Big(0));
    EXPECT_EQ(Invests().InvestOneKey(), 0);
    EXPECT_EQ(events.Count(GE_INVEST_CHANGED), 1);
    EXPECT_TRUE(SaveDataTools::HasKey("invest_data"));
}

// Every investment open and gold without end: one press takes the first 99 only.
TEST_F(InvestManagerTest, OneKeyBuysAtMostNinetyNine)
{
    ASSERT_GT(TableSize(), 99);
    InitGameManagers();
    SetGold(BigNumber(1.0, 300));
    EXPECT_EQ(Invests().InvestOneKey(), 99);
    ASSERT_EQ(Invests().GetCompleteList().size(), 99u);
    EXPECT_EQ(Invests().GetCompleteList().back(), 99);
    EXPECT_EQ(Ids(Invests().GetNotInvests(1)), std::vector<int>{100});
}

// The bought list survives a restart and the bonuses come from the buff record alone: role 1's bonus is
// the same after the restart, not added again from the list.
TEST_F(InvestManagerTest, BoughtListSurvivesARestartWithoutDoubleBonus)
{
    UseSqliteStore();
    InitGameManagers();
    SetGold(Price(1) * 3.0);
    ASSERT_TRUE(Invests().TryToInvest(1, true));
    const double before =
        BuffManager::Instance().GetTotalBuff(Type::GoldAdd, Target::Role1).GetBigNumber()->GetDouble();
    SaveDataTools::Save();

    RestartProcess(Clock().NowTicks());
    EXPECT_EQ(Invests().GetCompleteList(), std::vector<int>{1});
    EXPECT_DOUBLE_EQ(
        BuffManager::Instance().GetTotalBuff(Type::GoldAdd, Target::Role1).GetBigNumber()->GetDouble(),
        before);
}

// Clearing (the prestige) opens every investment again and leaves no Invest buff.
TEST_F(InvestManagerTest, ClearAllOpensEverything)
{
    InitGameManagers();
    SetGold(BigNumber(1.0, 300));
    Invests().InvestOneKey();
    ASSERT_FALSE(BuffManager::Instance().GetBuffSaveList(System::Invest)->empty());
    EXPECT_EQ(Ids(Invests().GetNotInvests(1)), std::vector<int>{InvestManager::ONE_KEY_COUNT + 1});
    EventRecorder events({GE_INVEST_CHANGED});
    Invests().ClearAll();
    EXPECT_EQ(Ids(Invests().GetNotInvests(1)), std::vector<int>{1});
    EXPECT_TRUE(Invests().GetCompleteList().empty());
    EXPECT_EQ(static_cast<int>(Invests().GetNotInvests(0).size()), TableSize());
    EXPECT_TRUE(BuffManager::Instance().GetBuffSaveList(System::Invest)->empty());
    EXPECT_EQ(events.Count(GE_INVEST_CHANGED), 1);
}

// A saved list naming an id the table does not have, or one id twice, keeps the rest: the unknown id is
// dropped and the repeat read once.
TEST_F(InvestManagerTest, DamagedListKeepsTheKnownIds)
{
    SaveBought({2, 99999, 2, 5});
    InitGameManagers();
    EXPECT_EQ(Invests().GetCompleteList(), (std::vector<int>{2, 5}));
    EXPECT_EQ(Ids(Invests().GetNotInvests(3)), (std::vector<int>{1, 3, 4}));
}

// The red-point rule: an open investment whose price the wallet beats.
TEST_F(InvestManagerTest, CanInvestFollowsTheFirstOpenPrice)
{
    InitGameManagers();
    SetGold(Price(1) * 1.01);
    EXPECT_TRUE(Invests().CanInvest());
    ASSERT_TRUE(Invests().TryToInvest(1, true));
    EXPECT_FALSE(Invests().CanInvest()); // the rest is far dearer than what is left
}

// Every saved field of the investments reads back the same after a restart: the ids bought, in their
// order, and their bonuses counted once.
TEST_F(InvestManagerTest, EverySavedFieldSurvivesARestart)
{
    ExpectSavedFieldsSurviveRestart(
        {
            {"bought ids",
             []
             {
                 std::string ids;
                 for (const int id : Invests().GetCompleteList())
                     ids += std::to_string(id) + " ";
                 return ids;
             }},
            {"income per second", [] { return Exact(Wallet().GetIncomePerSecond()); }},
        },
        []
        {
            SetGold(BigNumber(1.0, 20));
            ASSERT_TRUE(Invests().TryToInvest(3, true));
            ASSERT_TRUE(Invests().TryToInvest(1, true));
        });
}

class InvestOnShippedTablesTest : public ShippedTablesFixture
{
};

// The shipped investments hold the rules: prices never fall in the order they are offered, and the
// first one offered, once affordable, is bought and raises the income.
TEST_F(InvestOnShippedTablesTest, PricesRiseAndTheFirstOneOfferedPaysOff)
{
    InitGameManagers();
    InvestManager& invests = InvestManager::Instance();
    MainManager& wallet = MainManager::Instance();
    const std::vector<Invest> offered = invests.GetNotInvests(1000);
    ASSERT_GT(offered.size(), 1u);
    for (std::size_t i = 1; i < offered.size(); ++i)
        EXPECT_FALSE(offered[i - 1].GetGold().IsBiggerThan(offered[i].GetGold())) << offered[i].GetId();

    const Invest& first = offered.front();
    wallet.AddGold(first.GetGold() * 2.0);
    const BigNumber before = wallet.GetIncomePerSecond();
    ASSERT_TRUE(invests.TryToInvest(first.GetId(), true));
    EXPECT_TRUE(invests.IsInvested(first.GetId()));
    EXPECT_TRUE(wallet.GetIncomePerSecond().IsBiggerThan(before));
}

} // namespace
