// The reward dialog on its shipped layout with the real wallet and inventory: the special gold and
// diamond items, which rows show, the single doubling by ad and the ad place it passes.

#include "ui/common/CommonRewardView.h"

#include "core/BigNumber.h"
#include "economy/MainManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "features/items/Item.h"
#include "features/items/ItemManager.h"
#include "services/AdManager.h"
#include "ui/support/DialogFixture.h"

#include <optional>
#include <string>

namespace
{

constexpr std::int32_t TICKET = 2; // a box: an item of the table that nothing consumes on arrival

class CommonRewardViewTest : public DialogFixture
{
protected:
    CommonRewardView& View()
    {
        CommonRewardView* view = CommonRewardView::GetInstance();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    std::string Gold() { return BigNumber(MainManager::Instance().GetGold()).ToString(); }
};

TEST_F(CommonRewardViewTest, GoldItemWithoutGoldShowsOnlyTheGoldRow)
{
    // The special gold item becomes gold: income per second x count x 60, shown in the gold row; no
    // item cell, no diamond row.
    const BigNumber perSecond = MainManager::Instance().GetIncomePerSecond();
    ASSERT_GT(perSecond, BigNumber());
    View().Show("", false, "", std::nullopt, 0, Item(Item::ITEM_ID_GOLD, 5));
    BigNumber expected = perSecond * 300.0;
    EXPECT_EQ(Text("CommonRewardView/Panel/Rewards/Gold"), expected.ToString());
    EXPECT_TRUE(Visible("CommonRewardView/Panel/Rewards/Gold"));
    EXPECT_FALSE(Visible("CommonRewardView/Panel/Rewards/Item"));
    EXPECT_FALSE(Visible("CommonRewardView/Panel/Rewards/Diamond"));
    EXPECT_FALSE(View().GetShownItem().has_value());
}

TEST_F(CommonRewardViewTest, DiamondItemAddsToTheDiamondsPassed)
{
    // 5 diamonds and the special diamond item of 3: the diamond row shows 8, no item cell.
    View().Show("", false, "", std::nullopt, 5, Item(Item::ITEM_ID_DIAMOND, 3));
    EXPECT_EQ(Text("CommonRewardView/Panel/Rewards/Diamond"), "8");
    EXPECT_FALSE(Visible("CommonRewardView/Panel/Rewards/Item"));
    EXPECT_FALSE(Visible("CommonRewardView/Panel/Rewards/Gold"));
}

TEST_F(CommonRewardViewTest, EmptyRewardShowsOnlyTheHeadlineAndButtons)
{
    // Gold 0, no diamonds, no item: every reward row is hidden; the collect button shows when no ad
    // doubling is offered, the ad button when it is.
    View().ShowByKey("signGetInfo", false, "", BigNumber(), 0, std::nullopt);
    EXPECT_TRUE(Visible("CommonRewardView"));
    EXPECT_EQ(Text("CommonRewardView/Panel/Info"), "Signed in! Here's today's gift.");
    for (const char* row : {"Gold", "Diamond", "Item"})
        EXPECT_FALSE(Visible(std::string("CommonRewardView/Panel/Rewards/") + row)) << row;
    EXPECT_FALSE(Visible("CommonRewardView/Panel/Double"));
    EXPECT_TRUE(Visible("CommonRewardView/Panel/ConfirmBtn"));
    EXPECT_FALSE(Visible("CommonRewardView/Panel/AdBtn"));
    EXPECT_TRUE(Visible("CommonRewardView/Panel/CloseBtn"));
    View().Show("", true, "qte", std::nullopt, 0, std::nullopt);
    EXPECT_FALSE(Visible("CommonRewardView/Panel/ConfirmBtn"));
    EXPECT_TRUE(Visible("CommonRewardView/Panel/AdBtn"));
}

TEST_F(CommonRewardViewTest, DoublingGrantsEverythingOnceMore)
{
    // The ad pays out: gold, diamonds and the item are granted a second time, each row reads
    // "a + a", the ad button gives way to collect and the marker shows. A second payout grants
    // nothing, and collecting grants nothing either.
    const BigNumber gold(1000.0, 0);
    View().Show("", true, "title", gold, 50, Item(TICKET, 2));
    const std::string goldBefore = Gold();
    const std::int32_t diamondsBefore = MainManager::Instance().GetDiamond();
    const std::int32_t ticketsBefore = ItemManager::Instance().GetItemCount(TICKET);

    ASSERT_TRUE(Click("CommonRewardView/Panel/AdBtn"));
    EXPECT_EQ(m_ads->rewardedShown, 1);
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamondsBefore); // nothing before the payout
    m_ads->FinishRewarded();
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamondsBefore + 50);
    EXPECT_EQ(ItemManager::Instance().GetItemCount(TICKET), ticketsBefore + 2);
    EXPECT_NE(Gold(), goldBefore);
    EXPECT_EQ(Text("CommonRewardView/Panel/Rewards/Gold"), "1,000 + 1,000");
    EXPECT_EQ(Text("CommonRewardView/Panel/Rewards/Diamond"), "50 + 50");
    EXPECT_EQ(Text("CommonRewardView/Panel/Rewards/Item/Count"), "2 + 2");
    EXPECT_FALSE(Visible("CommonRewardView/Panel/AdBtn"));
    EXPECT_TRUE(Visible("CommonRewardView/Panel/ConfirmBtn"));
    EXPECT_TRUE(Visible("CommonRewardView/Panel/Double"));

    const std::string goldAfter = Gold();
    AdManager::Instance().RewardedVideoAdRewardedEvent({});
    View().OnAdSuccess(1); // a stale payout of an earlier showing
    ASSERT_TRUE(Click("CommonRewardView/Panel/ConfirmBtn"));
    EXPECT_FALSE(Visible("CommonRewardView"));
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamondsBefore + 50);
    EXPECT_EQ(ItemManager::Instance().GetItemCount(TICKET), ticketsBefore + 2);
    EXPECT_EQ(Gold(), goldAfter);
}

TEST_F(CommonRewardViewTest, VideoClosedEarlyGrantsNothing)
{
    // Closing the video before its end leaves the dialog as it was, ad button included.
    View().Show("", true, "rank", std::nullopt, 20, std::nullopt);
    const std::int32_t before = MainManager::Instance().GetDiamond();
    ASSERT_TRUE(Click("CommonRewardView/Panel/AdBtn"));
    m_ads->CloseRewardedEarly();
    EXPECT_EQ(MainManager::Instance().GetDiamond(), before);
    EXPECT_EQ(Text("CommonRewardView/Panel/Rewards/Diamond"), "20");
    EXPECT_TRUE(Visible("CommonRewardView/Panel/AdBtn"));
}

TEST_F(CommonRewardViewTest, AdStartsWithTheCallersPlace)
{
    // The rewarded video is asked for under the place the caller passed.
    for (const char* place : {"qte", "rank", "title"})
    {
        View().Show("", true, place, std::nullopt, 10, std::nullopt);
        ASSERT_TRUE(Click("CommonRewardView/Panel/AdBtn"));
        EXPECT_EQ(AdManager::Instance().GetRewardedPlace(), place);
        m_ads->CloseRewardedEarly();
    }
}

TEST_F(CommonRewardViewTest, NoVideoReadyShowsTheTipAndChangesNothing)
{
    // Without a video the tip says so for 2 s and the dialog stays with its ad button.
    m_ads->rewardedReady = false;
    View().Show("", true, "qte", std::nullopt, 10, std::nullopt);
    ASSERT_TRUE(Click("CommonRewardView/Panel/AdBtn"));
    EXPECT_EQ(m_ads->rewardedShown, 0);
    EXPECT_TRUE(Visible("TipInfoView"));
    EXPECT_EQ(Text("TipInfoView/Text"), "No video ready yet. Try again in a moment.");
    EXPECT_TRUE(Visible("CommonRewardView/Panel/AdBtn"));
    Play(2.1);
    EXPECT_FALSE(Visible("TipInfoView"));
}

TEST_F(CommonRewardViewTest, AdIndicatorFollowsReadinessWithinAFifthOfASecond)
{
    // The indicator under the ad button switches within 0.2 s of the service's readiness changing.
    View().Show("", true, "qte", std::nullopt, 10, std::nullopt);
    EngineFrame(FRAME);
    EXPECT_TRUE(Visible("CommonRewardView/Panel/AdBtn/Ready"));
    EXPECT_FALSE(Visible("CommonRewardView/Panel/AdBtn/NotReady"));
    m_ads->rewardedReady = false;
    Play(0.24);
    EXPECT_FALSE(Visible("CommonRewardView/Panel/AdBtn/Ready"));
    EXPECT_TRUE(Visible("CommonRewardView/Panel/AdBtn/NotReady"));
}

} // namespace

namespace
{

TEST_F(CommonRewardViewTest, ItemWithoutAnIconShowsNoImage)
{
    // Regression: an item without a sprite showed a blank white square; the image now shows nothing,
    // and an item with an icon shows it.
    View().Show("", false, "", std::nullopt, 0, Item(777, 1));
    auto* image = Object("CommonRewardView/Panel/Rewards/Item/Icon")->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->IsEnabled());
    View().Show("", false, "", std::nullopt, 0, Item(1011, 1));
    EXPECT_TRUE(image->IsEnabled());
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->path, "Image/item1011");
}

} // namespace
