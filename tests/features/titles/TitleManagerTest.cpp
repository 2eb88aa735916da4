#include "features/titles/TitleManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorManager.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "features/tasks/TaskManager.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"
#include "support/RewardCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class TitleManagerTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        CaptureRewards(m_shown);
    }
    static TitleManager& Titles() { return TitleManager::Instance(); }
    static MainManager& Wallet() { return MainManager::Instance(); }
    static void RewardGold(const BigNumber& gold)
    {
        Wallet().AddGold(gold);
        EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);
    }
    static bool Ticked(IUpdator* updator)
    {
        const auto& list = UpdatorManager::GetInstance().Updators();
        return std::find(list.begin(), list.end(), updator) != list.end();
    }

    std::vector<DialogGate::Reward> m_shown;
};

// Title 2 needs lifetime gold strictly above 1,000: exactly 1,000 is not enough, a little more is.
TEST_F(TitleManagerTest, ThresholdIsStrict)
{
    InitGameManagers();
    ASSERT_EQ(Titles().GetCurTitle(), 1);
    ASSERT_TRUE(SameValue(*Titles().GetNextGold(), BigNumber(1.0, 1)));
    RewardGold(Big(1000) - Wallet().GetTotalGold());
    EXPECT_EQ(Titles().GetCurTitle(), 1);
    EXPECT_TRUE(m_shown.empty());
    RewardGold(Big(1));
    EXPECT_EQ(Titles().GetCurTitle(), 2);
    EXPECT_EQ(SaveDataTools::GetInt("title", 0), 2);
}

// Title 2 pays a minute of the income of that moment and 20 diamonds, and shows them with the ad
// offer of the place "title"; during a double-gold period the gold is twice as much.
TEST_F(TitleManagerTest, RewardIsMinutesOfCurrentIncome)
{
    for (bool doubled : {false, true})
    {
        SCOPED_TRACE(doubled);
        ResetWorld();
        LoadGameData();
        m_shown.clear();
        CaptureRewards(m_shown);
        InitGameManagers();
        if (doubled)
            Wallet().ChangeDoubleGoldTime(600.0f, false);
        const BigNumber income = Wallet().GetIncomePerSecond();
        const int diamonds = Wallet().GetDiamond();
        RewardGold(Big(2000));
        ASSERT_EQ(Titles().GetCurTitle(), 2);
        EXPECT_TRUE(SameValue(Titles().GetRewardGold(), income * (1.0 * 60.0)));
        EXPECT_TRUE(SameValue(income, Big(doubled ? 20 : 10)));
        EXPECT_EQ(Wallet().GetDiamond(), diamonds + 20);
        ASSERT_EQ(m_shown.size(), 1u);
        EXPECT_TRUE(m_shown[0].canAdDouble);
        EXPECT_EQ(m_shown[0].adPlace, "title");
        EXPECT_EQ(m_shown[0].diamond, 20);
        ASSERT_TRUE(m_shown[0].gold);
        EXPECT_TRUE(SameValue(*m_shown[0].gold, income * (1.0 * 60.0)));
        EXPECT_FALSE(m_shown[0].item);
    }
}

// One reward past three thresholds (1e3, 1e5, 1e7) gains three titles in one chain: three rewards
// paid, three GE_TITLE_CHANGED, "title" at 4. Regression: the dialog showed title 4's reward alone under
// a generic headline; one request now names titles 2 to 4 and shows all three rewards, while its video
// pays title 4's again, as before.
TEST_F(TitleManagerTest, LargeRewardGainsSeveralTitlesInOneChain)
{
    InitGameManagers();
    EventRecorder events({GE_TITLE_CHANGED});
    const int diamonds = Wallet().GetDiamond();
    RewardGold(BigNumber(20.0, 2)); // 2e7
    EXPECT_EQ(Titles().GetCurTitle(), 4);
    EXPECT_EQ(SaveDataTools::GetInt("title", 0), 4);
    EXPECT_EQ(events.Count(GE_TITLE_CHANGED), 3);
    EXPECT_EQ(Wallet().GetDiamond(), diamonds + 20 + 25 + 30);
    ASSERT_EQ(m_shown.size(), 1u);
    const DialogGate::Reward& reward = m_shown[0];
    EXPECT_EQ(reward.diamond, 20 + 25 + 30);
    EXPECT_EQ(reward.adDiamond, 30);
    ASSERT_TRUE(reward.gold && reward.adGold);
    EXPECT_TRUE(SameValue(*reward.gold, *reward.adGold * 3.0, 1e-9)); // a minute of the same income each
    EXPECT_EQ(reward.info, Language::GetContent("titleReachedMany", {Language::GetContent("Title2"),
                                                                     Language::GetContent("Title4"), 3}));
}

// Income alone is picked up by the timed check: after more than 7 s, not before.
TEST_F(TitleManagerTest, TimedCheckFindsPlainIncome)
{
    InitGameManagers();
    ASSERT_TRUE(Ticked(&Titles()));
    Wallet().AddGold(Big(5000)); // no reward event
    Frames(6, 1.0f);
    EXPECT_EQ(Titles().GetCurTitle(), 1);
    Frames(2, 1.0f);
    EXPECT_EQ(Titles().GetCurTitle(), 2);
}

// Starting at the last title: no next title, not ticked, and no gold reward changes anything.
TEST_F(TitleManagerTest, LastTitleStopsChecking)
{
    int last = 1;
    while (GameDataManager::GetInstance().GetTitleDataById(last + 1))
        ++last;
    SaveDataTools::SetInt("title", last);
    InitGameManagers();
    EXPECT_FALSE(Titles().HasNext());
    EXPECT_FALSE(Ticked(&Titles()));
    RewardGold(BigNumber(1.0, 200));
    Frames(10, 1.0f);
    EXPECT_EQ(Titles().GetCurTitle(), last);
    EXPECT_TRUE(m_shown.empty());
}

// A saved title survives a restart and the next threshold follows it; a prestige does not lower it.
TEST_F(TitleManagerTest, TitleSurvivesRestartAndPrestige)
{
    UseSqliteStore();
    InitGameManagers();
    RewardGold(Big(2000));
    ASSERT_EQ(Titles().GetCurTitle(), 2);
    Wallet().ClearGold();
    EXPECT_EQ(Titles().GetCurTitle(), 2);
    Tick(FRAME);
    RestartProcess(Clock().NowTicks() + engine::TICKS_PER_SECOND);
    EXPECT_EQ(Titles().GetCurTitle(), 2);
    EXPECT_TRUE(SameValue(*Titles().GetNextGold(), BigNumber(100.0, 1)));
}

// Every saved field of the titles reads back the same after a restart: the title and the threshold
// of the next one that follows it.
TEST_F(TitleManagerTest, EverySavedFieldSurvivesARestart)
{
    ExpectSavedFieldsSurviveRestart(
        {
            {"title", [] { return std::to_string(Titles().GetCurTitle()); }},
            {"next threshold",
             [] { return Titles().GetNextGold() ? Exact(*Titles().GetNextGold()) : "none"; }},
        },
        [] { RewardGold(Big(2000)); });
}

class TitleOnShippedTablesTest : public ShippedTablesFixture
{
protected:
    void SetUp() override
    {
        ShippedTablesFixture::SetUp();
        CaptureRewards(m_shown);
    }
    std::vector<DialogGate::Reward> m_shown;
};

// The shipped titles hold the rules: lifetime gold past each threshold gives the next title and a
// higher threshold, all the way to the last title.
TEST_F(TitleOnShippedTablesTest, EachThresholdPassedGivesTheNextTitle)
{
    InitGameManagers();
    TitleManager& titles = TitleManager::Instance();
    MainManager& wallet = MainManager::Instance();
    for (int step = 0; step < 1000 && titles.HasNext(); ++step)
    {
        const int title = titles.GetCurTitle();
        const BigNumber need = *titles.GetNextGold();
        wallet.AddGold(need - wallet.GetTotalGold() + need * 0.001);
        EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);
        ASSERT_GT(titles.GetCurTitle(), title) << "past " << need.ToString();
        if (titles.HasNext())
        {
            ASSERT_TRUE(titles.GetNextGold()->IsBiggerThan(need)) << "title " << titles.GetCurTitle();
        }
    }
    EXPECT_FALSE(titles.HasNext());
    EXPECT_GT(titles.GetCurTitle(), 1);
}

} // namespace
