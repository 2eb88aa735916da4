#include "economy/RoleLevelUpCost.h"

#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{

// Role 2 at level 5 with a small cost table of its own: 10, 20, 30, 40 for levels 5 to 8 and 1000 for
// every other level, reaching far beyond the shipped top level. Every cost asked is recorded.
class RoleLevelUpCostTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        InitGameManagers();
        Role2().SetLevel(5, false);
        UseCosts(
            [](int level)
            {
                static const std::map<int, double> costs = {{5, 10}, {6, 20}, {7, 30}, {8, 40}};
                auto it = costs.find(level);
                return Big(it == costs.end() ? 1000.0 : it->second);
            });
    }

    static constexpr int FAR_TOP = 1000000;

    template <typename F> void UseCosts(F cost)
    {
        Role2().GetRoleLevelUpCost().SetMaxLevel(FAR_TOP);
        Role2().GetRoleLevelUpCost().SetCostLookup(
            [this, cost](std::int32_t, std::int32_t level)
            {
                m_asked.push_back(level);
                return cost(level);
            });
    }
    static Role& Role2() { return *MainManager::Instance().GetRole(2); }
    static RoleLevelUpCost::Price Max() { return Role2().GetLevelUpPrice(LevelUpType::Max); }
    static void SetWallet(const BigNumber& gold)
    {
        MainManager& wallet = MainManager::Instance();
        wallet.ReduceGold(wallet.GetGold());
        wallet.AddGold(gold);
    }

    std::vector<int> m_asked;
};

// The affordable maximum counts levels while the running price stays strictly below the wallet.
TEST_F(RoleLevelUpCostTest, MaxCountsWhatTheWalletPaysStrictly)
{
    struct Case
    {
        double wallet;
        int count;
        double price;
    };
    for (const Case& c : {Case{65, 3, 60}, Case{60, 2, 30}, Case{10, 0, 10}})
    {
        SCOPED_TRACE(c.wallet);
        Role2().SetLevel(6, false); // a level change restarts the walk
        Role2().SetLevel(5, false);
        SetWallet(Big(c.wallet));
        const RoleLevelUpCost::Price max = Max();
        EXPECT_TRUE(SameValue(max.gold, Big(c.price)));
        EXPECT_EQ(max.count, c.count);
    }
}

// As the wallet grows at an unchanged level the walk continues where it stopped instead of restarting.
TEST_F(RoleLevelUpCostTest, MaxContinuesWhileTheWalletGrows)
{
    SetWallet(Big(65));
    Max();
    m_asked.clear();
    SetWallet(Big(101));
    const RoleLevelUpCost::Price max = Max();
    EXPECT_TRUE(SameValue(max.gold, Big(100)));
    EXPECT_EQ(max.count, 4);
    EXPECT_EQ(m_asked, (std::vector<int>{8, 9}));
}

// From "nothing affordable" a grown wallet makes the first level count without asking its price again.
TEST_F(RoleLevelUpCostTest, MaxFromNothingAffordable)
{
    SetWallet(Big(10));
    EXPECT_EQ(Role2().GetLevelUpMaxCount(), 0);
    m_asked.clear();
    SetWallet(Big(35));
    const RoleLevelUpCost::Price max = Max();
    EXPECT_TRUE(SameValue(max.gold, Big(30)));
    EXPECT_EQ(max.count, 2);
    EXPECT_EQ(m_asked, (std::vector<int>{6, 7}));
}

// Regression: a wallet left exactly at the cached price (which it cannot pay, being not strictly more)
// kept the old count, so "max" showed levels it then refused to buy. It restarts and counts again.
TEST_F(RoleLevelUpCostTest, MaxRestartsWhenTheWalletEqualsItsPrice)
{
    SetWallet(Big(65));
    EXPECT_EQ(Role2().GetLevelUpMaxCount(), 3);
    SetWallet(Big(60));
    const RoleLevelUpCost::Price max = Max();
    EXPECT_TRUE(SameValue(max.gold, Big(30)));
    EXPECT_EQ(max.count, 2);
    EXPECT_TRUE(Role2().TryLevelUp(LevelUpType::Max));
    EXPECT_EQ(Role2().GetLevel(), 7);
}

// Spending gold below the cached price restarts the walk from the role's level.
TEST_F(RoleLevelUpCostTest, MaxRestartsAfterTheWalletFellBelowIt)
{
    SetWallet(Big(65));
    Max();
    SetWallet(Big(35));
    const RoleLevelUpCost::Price max = Max();
    EXPECT_TRUE(SameValue(max.gold, Big(30)));
    EXPECT_EQ(max.count, 2);
}

// However large the wallet, at most 9999 levels are counted, and a later call asks no further price.
TEST_F(RoleLevelUpCostTest, MaxStopsAt9999Levels)
{
    UseCosts([](int) { return Big(1); });
    SetWallet(Big(1, 5));
    const RoleLevelUpCost::Price max = Max();
    EXPECT_TRUE(SameValue(max.gold, Big(9999)));
    EXPECT_EQ(max.count, RoleLevelUpCost::MAX_LEVEL_UP_COUNT);
    m_asked.clear();
    SetWallet(Big(1, 8));
    EXPECT_EQ(Role2().GetLevelUpMaxCount(), RoleLevelUpCost::MAX_LEVEL_UP_COUNT);
    EXPECT_TRUE(m_asked.empty());
}

// A cost buff total of 2 halves every step's price, the maximum's per level.
TEST_F(RoleLevelUpCostTest, CostBuffDividesPrices)
{
    BuffManager::Instance().AddBuff(Buff::BuffSystem::Invest, Buff::BuffType::CostReduce,
                                    Buff::BuffTarget::Role2, 2.0f, 0);
    EXPECT_TRUE(SameValue(Role2().GetLevelUpGold(LevelUpType::One), Big(5)));
    EXPECT_TRUE(SameValue(Role2().GetLevelUpGold(LevelUpType::Ten), Big((100 + 6 * 1000) / 2.0)));
    SetWallet(Big(31));
    const RoleLevelUpCost::Price max = Max();
    EXPECT_TRUE(SameValue(max.gold, Big(30)));
    EXPECT_EQ(max.count, 3);
}

// The 10-level price is cached per level: after a level-up by ten the next request sums from the new level.
TEST_F(RoleLevelUpCostTest, StepPricesFollowTheLevel)
{
    UseCosts([](int level) { return Big(level); });
    EXPECT_TRUE(SameValue(Role2().GetLevelUpGold(LevelUpType::Ten), Big(95))); // 5 + ... + 14
    SetWallet(Big(96));
    ASSERT_TRUE(Role2().TryLevelUp(LevelUpType::Ten));
    EXPECT_TRUE(SameValue(Role2().GetLevelUpGold(LevelUpType::Ten), Big(195))); // 15 + ... + 24
    EXPECT_TRUE(SameValue(Role2().GetLevelUpGold(LevelUpType::Hundred), Big(6450)));
}

// Buying the maximum pays its price and gains its count; with nothing affordable nothing is paid.
TEST_F(RoleLevelUpCostTest, TryLevelUpMax)
{
    SetWallet(Big(10));
    EXPECT_FALSE(Role2().TryLevelUp(LevelUpType::Max));
    EXPECT_EQ(Role2().GetLevelUpMaxCount(), 0);
    EXPECT_EQ(Role2().GetLevel(), 5);
    EXPECT_TRUE(SameValue(MainManager::Instance().GetGold(), Big(10)));

    SetWallet(Big(65));
    EXPECT_TRUE(Role2().TryLevelUp(LevelUpType::Max));
    EXPECT_EQ(Role2().GetLevel(), 8);
    EXPECT_TRUE(SameValue(MainManager::Instance().GetGold(), Big(5)));
}

// Regression: the "max" count was valid only right after its price was computed; read after the
// wallet had changed, it still belonged to the old price. Each read now comes with its own price.
TEST_F(RoleLevelUpCostTest, MaxCountNeedsNoPriceBeforeIt)
{
    SetWallet(Big(65));
    EXPECT_TRUE(SameValue(Role2().GetLevelUpGold(LevelUpType::Max), Big(60)));
    SetWallet(Big(35));
    EXPECT_EQ(Role2().GetLevelUpMaxCount(), 2);
    SetWallet(Big(101));
    EXPECT_EQ(Role2().GetLevelUpMaxCount(), 4);
}

// Every step's price carries the levels it buys, and buying a step gains exactly those.
TEST_F(RoleLevelUpCostTest, FixedStepsCarryTheirLevels)
{
    UseCosts([](int) { return Big(1); });
    SetWallet(Big(1, 3));
    int level = Role2().GetLevel();
    for (LevelUpType step : {LevelUpType::One, LevelUpType::Ten, LevelUpType::Hundred})
    {
        SCOPED_TRACE(static_cast<int>(step));
        const RoleLevelUpCost::Price price = Role2().GetLevelUpPrice(step);
        EXPECT_EQ(price.count, static_cast<int>(step));
        EXPECT_TRUE(SameValue(price.gold, Big(static_cast<int>(step))));
        ASSERT_TRUE(Role2().TryLevelUp(step));
        level += static_cast<int>(step);
        EXPECT_EQ(Role2().GetLevel(), level);
    }
}

// Regression: with nothing affordable the walk kept its cached price of the first level, so a new
// cost bonus that brought that level within reach was missed ("max" still offered 0 levels for the
// old price), and a later walk added the cheaper levels to the old, dearer first one. Costs 40 and 43
// for levels 5 and 6; a card divides the role's costs by 1.2.
TEST_F(RoleLevelUpCostTest, MaxFindsANewCostBonusWithNothingAffordable)
{
    UseCosts([](int level) { return Big(level == 5 ? 40.0 : (level == 6 ? 43.0 : 1000.0)); });
    const auto addPriceCard = []
    {
        BuffManager::Instance().AddBuff(Buff::BuffSystem::Card, Buff::BuffType::CostReduce,
                                        Buff::BuffTarget::Role2, 1.2f, 0);
    };
    const double bonusFirst = 40.0 / 1.2f;
    const double bonusBoth = (40.0 + 43.0) / 1.2f;

    SetWallet(Big(35));
    RoleLevelUpCost::Price max = Max();
    EXPECT_EQ(max.count, 0);
    EXPECT_TRUE(SameValue(max.gold, Big(40)));

    addPriceCard();
    max = Max();
    EXPECT_EQ(max.count, 1);
    EXPECT_TRUE(SameValue(max.gold, Big(bonusFirst), 1e-6));

    SetWallet(Big(80));
    max = Max();
    EXPECT_EQ(max.count, 2);
    EXPECT_TRUE(SameValue(max.gold, Big(bonusBoth), 1e-6));
    ASSERT_TRUE(Role2().TryLevelUp(LevelUpType::Max));
    EXPECT_EQ(Role2().GetLevel(), 7);
    EXPECT_TRUE(SameValue(MainManager::Instance().GetGold(), Big(80 - bonusBoth), 1e-6));
}

// The same bonus arriving while the wallet grows past the old price: the walk does not continue from
// a first level priced before the bonus.
TEST_F(RoleLevelUpCostTest, MaxRestartsWhenTheCostBonusChanged)
{
    UseCosts([](int level) { return Big(level == 5 ? 40.0 : (level == 6 ? 43.0 : 1000.0)); });
    SetWallet(Big(35));
    EXPECT_EQ(Max().count, 0);
    BuffManager::Instance().AddBuff(Buff::BuffSystem::Card, Buff::BuffType::CostReduce,
                                    Buff::BuffTarget::Role2, 1.2f, 0);
    SetWallet(Big(80));
    const RoleLevelUpCost::Price max = Max();
    EXPECT_EQ(max.count, 2);
    EXPECT_TRUE(SameValue(max.gold, Big((40.0 + 43.0) / 1.2f), 1e-6));
}

// Regression: sums started at 0 of unit 0 rescaled every price to unit 0, so a 100-level price beyond
// 10^308 became infinite. It stays a finite number of the same value.
TEST_F(RoleLevelUpCostTest, PricesBeyondTheRangeOfADoubleStayFinite)
{
    UseCosts([](int) { return BigNumber(2.0, 102); }); // 2 × 10^306 a level
    EXPECT_TRUE(SameValue(Role2().GetLevelUpGold(LevelUpType::Hundred), BigNumber(200.0, 102)));
    EXPECT_TRUE(SameValue(Role2().GetLevelUpGold(LevelUpType::Ten), BigNumber(20.0, 102)));
    SetWallet(BigNumber(1.001, 103)); // pays 500 levels: 10^309
    const RoleLevelUpCost::Price max = Max();
    EXPECT_TRUE(SameValue(max.gold, BigNumber(1000.0, 102)));
    EXPECT_EQ(max.count, 500);
}

// Every step stops at the top level: with `left` levels to go a step buys and prices no more than
// those, "max" walks no further (no price past the top is even asked), and at the top nothing is for
// sale. Costs of 1 a level and a wallet that pays 10^5 levels.
TEST_F(RoleLevelUpCostTest, StepsAreClippedAtTheTopLevel)
{
    UseCosts([](int) { return Big(1); });
    struct Case
    {
        int left;
        int one, ten, hundred, max;
    };
    for (const Case& c :
         {Case{40, 1, 10, 40, 40}, Case{7, 1, 7, 7, 7}, Case{1, 1, 1, 1, 1}, Case{0, 0, 0, 0, 0}})
    {
        SCOPED_TRACE(c.left);
        Role2().GetRoleLevelUpCost().SetMaxLevel(Role2().GetLevel() + c.left);
        SetWallet(Big(1, 5));
        m_asked.clear();
        const std::pair<LevelUpType, int> expected[] = {{LevelUpType::One, c.one},
                                                        {LevelUpType::Ten, c.ten},
                                                        {LevelUpType::Hundred, c.hundred},
                                                        {LevelUpType::Max, c.max}};
        for (const auto& [step, count] : expected)
        {
            SCOPED_TRACE(static_cast<int>(step));
            const RoleLevelUpCost::Price price = Role2().GetLevelUpPrice(step);
            EXPECT_EQ(price.count, count);
            EXPECT_TRUE(SameValue(price.gold, Big(count)));
        }
        for (const int level : m_asked)
            EXPECT_LT(level, Role2().GetLevel() + c.left) << "a price past the top level was asked";
    }
}

// A clipped step pays for the levels it gains: 100 asked with 40 to go lands on the top for 40 gold,
// and a press there is refused without paying.
TEST_F(RoleLevelUpCostTest, ClippedStepLandsOnTheTopLevel)
{
    UseCosts([](int) { return Big(1); });
    const int top = Role2().GetLevel() + 40;
    Role2().GetRoleLevelUpCost().SetMaxLevel(top);
    SetWallet(Big(1000));
    ASSERT_TRUE(Role2().TryLevelUp(LevelUpType::Hundred));
    EXPECT_EQ(Role2().GetLevel(), top);
    EXPECT_TRUE(SameValue(MainManager::Instance().GetGold(), Big(960)));
    EXPECT_FALSE(Role2().TryLevelUp(LevelUpType::One));
    EXPECT_EQ(Role2().GetLevel(), top);
    EXPECT_TRUE(SameValue(MainManager::Instance().GetGold(), Big(960)));
}

// "Max" with a wallet that grows near the top: the walk continues from where it stopped, ends on the
// top level and asks no price beyond it, however much more gold comes in.
TEST_F(RoleLevelUpCostTest, MaxContinuesUpToTheTopAndNoFurther)
{
    UseCosts([](int) { return Big(1); });
    const int top = Role2().GetLevel() + 12;
    Role2().GetRoleLevelUpCost().SetMaxLevel(top);
    SetWallet(Big(8.5));
    EXPECT_EQ(Max().count, 8);
    SetWallet(Big(1, 4));
    EXPECT_EQ(Max().count, 12);
    m_asked.clear();
    SetWallet(Big(1, 8));
    const RoleLevelUpCost::Price max = Max();
    EXPECT_EQ(max.count, 12);
    EXPECT_TRUE(SameValue(max.gold, Big(12)));
    EXPECT_TRUE(m_asked.empty());
}

// The shipped table's last hundred levels of role 1, whose prices pass 10^300: the 100-level price
// below the top stays finite and equals the sum of the per-level costs taken at one common unit, and
// "max" from there with a wallet beyond all of it stops on the top level.
TEST_F(RoleLevelUpCostTest, RealHundredLevelPriceBelowTheTop)
{
    Role& role = *MainManager::Instance().GetRole(1);
    const int level = role.GetMaxLevel() - 100;
    role.SetLevel(level, false);
    GameDataManager& data = GameDataManager::GetInstance();
    BigNumber first = data.GetLevelUpCost(1, level);
    first.ChangeToShowStyle();
    double sum = 0.0; // in units of 1000^(first's unit)
    for (int i = 0; i < 100; ++i)
    {
        BigNumber cost = data.GetLevelUpCost(1, level + i);
        cost.ChangeToSameUnit(first.GetUnit());
        sum += cost.GetNum();
    }
    ASSERT_GT(std::log10(sum) + 3.0 * first.GetUnit(), 300.0) << "the top level no longer prices past 10^300";
    BigNumber price = role.GetLevelUpGold(LevelUpType::Hundred);
    ASSERT_TRUE(std::isfinite(price.GetNum()));
    price.ChangeToSameUnit(first.GetUnit());
    EXPECT_NEAR(price.GetNum() / sum, 1.0, 1e-12);

    SetWallet(price * 1000.0);
    EXPECT_EQ(role.GetLevelUpMaxCount(), 100);
    ASSERT_TRUE(role.TryLevelUp(LevelUpType::Max));
    EXPECT_EQ(role.GetLevel(), role.GetMaxLevel());
}

} // namespace
