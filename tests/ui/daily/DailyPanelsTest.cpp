// The timed reward box, sign-in, gold event and tap-bonus panels on the real game with the shipped
// layout, pressed as a player would, with rewarded videos from a test ad service.

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "features/events/QteManager.h"
#include "features/events/RandomEventManager.h"
#include "features/sign/RewardManager.h"
#include "features/sign/SignManager.h"
#include "support/BigNumberAssert.h"
#include "support/GoldAtFirstReward.h"
#include "ui/common/TipInfoView.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace
{

constexpr const char* SIGN_BTN = "MainView/TopRow/Side/SignBtn";
constexpr const char* REWARD_BTN = "MainView/TopRow/Side/RewardBtn";

class DailyPanelsTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    static RewardManager& Reward() { return RewardManager::Instance(); }
    static std::string TipText()
    {
        TipInfoView* tip = TipInfoView::GetInstance();
        if (!tip || !tip->Owner().ActiveInHierarchy())
            return "";
        return tip->m_infoText->Text();
    }
    void ReadyInOneAndAHalfSeconds()
    {
        Reward().SetRewardTime(engine::Runtime::Clock().NowTicks() + 15 * engine::TICKS_PER_SECOND / 10);
    }
};

} // namespace

// --- Sign-in

// Scenario: a first start shows the sign-in button; the panel announces 50 to 200 diamonds; the video
// pays, opens the reward dialog and the button goes until the next day.
TEST_F(DailyPanelsTest, SignInThroughTheVideo)
{
    StartGame();
    ASSERT_TRUE(Visible(SIGN_BTN));
    ASSERT_TRUE(Click(SIGN_BTN));
    ASSERT_TRUE(Visible("SignView"));
    EXPECT_EQ(Text("SignView/Panel/Info/Text"), Language::GetContent("signInfo", {50, 200}));

    // A video closed early changes nothing.
    ASSERT_TRUE(Click("SignView/Panel/AdBtn"));
    m_ads->CloseRewardedEarly();
    Play(0.1);
    EXPECT_EQ(Wallet().GetDiamond(), 0);
    EXPECT_TRUE(Visible("SignView"));
    EXPECT_FALSE(SignManager::Instance().HasSigned());

    ASSERT_TRUE(Click("SignView/Panel/AdBtn"));
    m_ads->FinishRewarded();
    Play(0.1);
    EXPECT_GE(Wallet().GetDiamond(), 50);
    EXPECT_LT(Wallet().GetDiamond(), 200);
    EXPECT_FALSE(Visible("SignView"));
    EXPECT_TRUE(Visible("CommonRewardView"));
    EXPECT_EQ(Text("CommonRewardView/Panel/Info"), Language::GetContent("signGetInfo"));
    EXPECT_FALSE(Visible(SIGN_BTN));

    // The next calendar day, found by the wallet.
    Clock().AdvanceSeconds(86400.0);
    Wallet().CheckIsNewDay();
    EXPECT_TRUE(Visible(SIGN_BTN));
}

// --- Timed reward box

// Scenario: the panel opened 1.5 s before the reward time counts down from one second and turns into
// the ready layout by itself; the video pays one hour of income and shows it; reopened, it waits three
// hours again.
TEST_F(DailyPanelsTest, RewardBoxCountsDownThenPaysAfterTheVideo)
{
    StartGame();
    ReadyInOneAndAHalfSeconds();
    ASSERT_TRUE(Click(REWARD_BTN));
    ASSERT_TRUE(Visible("RewardView"));
    Play(FRAME);
    EXPECT_TRUE(Visible("RewardView/Panel/Waiting"));
    EXPECT_FALSE(Visible("RewardView/Panel/Ready"));
    EXPECT_FALSE(Visible("RewardView/Panel/Result"));
    EXPECT_EQ(Text("RewardView/Panel/Waiting/Time/Value"), "00:00:01");
    Play(2.0);
    EXPECT_FALSE(Visible("RewardView/Panel/Waiting"));
    EXPECT_TRUE(Visible("RewardView/Panel/Ready"));

    const BigNumber hour = Reward().GetRewardGold();
    const BigNumber before = Wallet().GetGold();
    ASSERT_TRUE(Click("RewardView/Panel/Ready/AdBtn"));
    GoldAtFirstReward paid;
    m_ads->FinishRewarded();
    ASSERT_TRUE(paid.gold.has_value());
    EXPECT_TRUE(SameValue(*paid.gold - before, hour, 1e-6));
    EXPECT_TRUE(Visible("RewardView/Panel/Result"));
    EXPECT_FALSE(Visible("RewardView/Panel/Ready"));
    EXPECT_EQ(Text("RewardView/Panel/Result/Gold/Value"), Reward().GetRewardGold().ToString());

    ASSERT_TRUE(Click("RewardView/Panel/Result/ResultBtn"));
    EXPECT_FALSE(Visible("RewardView"));
    ASSERT_TRUE(Click(REWARD_BTN));
    Play(FRAME);
    EXPECT_TRUE(Visible("RewardView/Panel/Waiting"));
    EXPECT_EQ(Text("RewardView/Panel/Waiting/Time/Value").substr(0, 3), "02:");
}

// Short of diamonds the speed-up looks dimmed and a press says so at once, asking nothing; with enough it
// asks with the price of the moment, pays the price of the confirm moment and the box is ready for its
// video.
TEST_F(DailyPanelsTest, SpeedUpConfirmsAndChargesAtConfirmTime)
{
    StartGame();
    ASSERT_TRUE(Click(REWARD_BTN));
    Play(FRAME);
    const int asked = Reward().GetSpeedUpDiamonds();
    EXPECT_TRUE(Object("RewardView/Panel/Waiting/SpeedUpBtn")->GetComponent<engine::Button>()->Dimmed());
    ASSERT_TRUE(Click("RewardView/Panel/Waiting/SpeedUpBtn"));
    EXPECT_FALSE(Visible("ConfirmView"));
    EXPECT_EQ(TipText(), Language::GetContent("diamondNotEnough"));
    EXPECT_FALSE(Reward().CanGetReward());
    ASSERT_TRUE(Click("RewardView/Panel/CloseBtn"));

    Wallet().ChangeDiamond(1000);
    ASSERT_TRUE(Click(REWARD_BTN));
    Play(FRAME);
    EXPECT_FALSE(Object("RewardView/Panel/Waiting/SpeedUpBtn")->GetComponent<engine::Button>()->Dimmed());
    ASSERT_TRUE(Click("RewardView/Panel/Waiting/SpeedUpBtn"));
    EXPECT_FALSE(Visible("RewardView"));
    ASSERT_TRUE(Visible("ConfirmView"));
    EXPECT_EQ(Text("ConfirmView/Panel/Text"), Language::GetContent("rewardSpeedUp", {asked}));
    Play(3600.0, 1.0f); // an hour passes while the question is open
    const int atConfirm = Reward().GetSpeedUpDiamonds();
    ASSERT_LT(atConfirm, asked);
    const int held = Wallet().GetDiamond(); // a title reached meanwhile may have paid some
    ASSERT_TRUE(Click("ConfirmView/Panel/ConfirmBtn"));
    EXPECT_EQ(Wallet().GetDiamond(), held - atConfirm);
    EXPECT_EQ(TipText(), Language::GetContent("rewardSpeedUpSuccess"));
    EXPECT_FALSE(Visible("RewardView"));
    Play(FRAME);
    EXPECT_TRUE(Reward().CanGetReward());
}

// The reward button's red point follows the box: hidden while it fills, shown once it is ready.
TEST_F(DailyPanelsTest, RewardRedPointShowsWhenTheBoxIsReady)
{
    StartGame();
    const std::string point = std::string(REWARD_BTN) + "/RedPoint";
    Play(5.5);
    EXPECT_FALSE(Visible(point));
    Wallet().ChangeDiamond(1000);
    Reward().SpeedUp(); // sends GE_REWARD_TIME_CHANGED while not yet strictly past
    Play(5.5);
    EXPECT_TRUE(Visible(point));
}

// --- Gold event

// Closing takes the fixed offer; the video takes only the ad offer.
TEST_F(DailyPanelsTest, GoldEventPaysExactlyOneOffer)
{
    StartGame();
    const BigNumber income = Wallet().GetIncomePerSecond();
    RandomEventManager::Instance().ShowReward(false);
    ASSERT_TRUE(Visible("RandomEventView"));
    EXPECT_EQ(Text("RandomEventView/Panel/Fix/Minutes"), Language::GetContent("minuteReward", {5}));
    EXPECT_EQ(Text("RandomEventView/Panel/Ad/Minutes"), Language::GetContent("minuteReward", {20}));
    EXPECT_EQ(Text("RandomEventView/Panel/Fix/Value"), (income * 300.0).ToString());
    BigNumber before = Wallet().GetGold();
    std::optional<GoldAtFirstReward> paid;
    paid.emplace();
    ASSERT_TRUE(Click("RandomEventView/Panel/TakeBtn"));
    EXPECT_FALSE(Visible("RandomEventView"));
    ASSERT_TRUE(paid->gold.has_value());
    EXPECT_TRUE(SameValue(*paid->gold - before, income * 300.0, 1e-6));

    RandomEventManager::Instance().ShowReward(true);
    EXPECT_EQ(Text("RandomEventView/Panel/Ad/Minutes"), Language::GetContent("minuteReward", {120}));
    before = Wallet().GetGold();
    paid.emplace();
    ASSERT_TRUE(Click("RandomEventView/Panel/AdBtn"));
    m_ads->FinishRewarded();
    EXPECT_FALSE(Visible("RandomEventView"));
    ASSERT_TRUE(paid->gold.has_value());
    EXPECT_TRUE(SameValue(*paid->gold - before, income * 7200.0, 1e-6));
}

// --- Tap bonus

// Scenario: the button comes up after its wait; a tap hides it and opens the reward dialog with its
// ad-double button.
TEST_F(DailyPanelsTest, TapBonusButtonComesUpAndATapShowsTheReward)
{
    StartGame();
    EXPECT_FALSE(Visible("QteView/Btn"));
    Play(76.0, 0.5f);
    ASSERT_TRUE(QteManager::Instance().IsShow());
    ASSERT_TRUE(Visible("QteView/Btn"));
    ASSERT_TRUE(Click("QteView/Btn"));
    EXPECT_FALSE(Visible("QteView/Btn"));
    EXPECT_EQ(QteManager::Instance().GetCount(), 1);
    EXPECT_TRUE(Visible("CommonRewardView"));
    EXPECT_TRUE(Visible("CommonRewardView/Panel/AdBtn"));
}
