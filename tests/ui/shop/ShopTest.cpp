// The diamond shop with a fake store: each cell's price retries, buying, and what completed and failed
// purchases grant and show.

#include "economy/MainManager.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/NullAudio.h"
#include "services/ShopManager.h"
#include "ui/shop/ShopItemView.h"
#include "ui/shop/ShopView.h"
#include "ui/support/DialogFixture.h"

#include <string>

namespace
{

class ShopTest : public DialogFixture
{
protected:
    void OpenShop()
    {
        ShopView* shop = ShopView::GetInstance();
        ASSERT_NE(shop, nullptr);
        shop->SetActive(true);
    }
};

TEST_F(ShopTest, PacksTableIsExact)
{
    // The six packs by exact, case-sensitive name; anything else grants nothing.
    struct Case
    {
        const char* name;
        int diamonds;
    };
    for (Case c : {Case{"diamond1", 200}, Case{"diamond2", 700}, Case{"diamond3", 1500},
                   Case{"diamond4", 3200}, Case{"diamond5", 7000}, Case{"diamond6", 12000},
                   Case{"Diamond4", 0}, Case{"diamond7", 0}, Case{"", 0}})
        EXPECT_EQ(ShopManager::GetDiamondByProductName(c.name), c.diamonds) << c.name;
}

TEST_F(ShopTest, CellShowsItsDiamondsAndRetriesThePriceEveryFifteenFrames)
{
    // A store not ready when the shop opens: the cell keeps the laid-out price and asks again on its
    // 15th, 30th and 45th frame; a store that becomes ready between the 30th and the 45th shows its
    // price at the 45th, and the cell stops asking.
    m_store->ready = false;
    OpenShop();
    EXPECT_EQ(Text("ShopView/Panel/Item4/Num"), "3,200 Diamonds");
    EXPECT_EQ(Text("ShopView/Panel/Item4/Price"), "…");
    auto* cell = Object("ShopView/Panel/Item4")->GetComponent<ShopItemView>();
    const int cells = 6;
    EXPECT_EQ(m_store->lookups, cells);
    for (int frame = 1; frame <= 44; ++frame)
    {
        if (frame == 35)
            m_store->ready = true;
        EngineFrame(FRAME);
        const int expected = cells * (1 + frame / 15);
        ASSERT_EQ(m_store->lookups, expected) << "after frame " << frame;
    }
    EXPECT_FALSE(cell->IsPriceSet());
    EngineFrame(FRAME);
    EXPECT_TRUE(cell->IsPriceSet());
    EXPECT_EQ(Text("ShopView/Panel/Item4/Price"), "$11.99");
    const int lookups = m_store->lookups;
    Play(1.0);
    // Only the cells whose products the store does not sell keep asking.
    EXPECT_EQ(m_store->lookups, lookups + 4 * 2);
}

TEST_F(ShopTest, CompletedPurchaseGrantsItsDiamondsEveryTime)
{
    // Buying asks the store for the pack, without a sound; each completed "diamond4" adds exactly
    // 3,200 diamonds and opens the reward dialog with the purchase text and no ad button.
    auto audio = std::make_shared<engine::NullAudio>();
    engine::Audio::Set(audio);
    OpenShop();
    ASSERT_TRUE(Click("ShopView/Panel/Item4/BuyBtn"));
    EXPECT_EQ(m_store->purchases, std::vector<std::string>{"diamond4"});
    EXPECT_TRUE(audio->SfxPlayed().empty());

    const std::int32_t before = MainManager::Instance().GetDiamond();
    m_store->Complete("diamond4");
    EXPECT_EQ(MainManager::Instance().GetDiamond(), before + 3200);
    EXPECT_TRUE(Visible("CommonRewardView"));
    EXPECT_EQ(Text("CommonRewardView/Panel/Info"), "Thank you! Your diamonds have arrived.");
    EXPECT_EQ(Text("CommonRewardView/Panel/Rewards/Diamond"), "3,200");
    EXPECT_FALSE(Visible("CommonRewardView/Panel/AdBtn"));
    EXPECT_TRUE(Visible("CommonRewardView/Panel/ConfirmBtn"));
    ASSERT_TRUE(Click("CommonRewardView/Panel/ConfirmBtn"));
    EXPECT_EQ(MainManager::Instance().GetDiamond(), before + 3200);

    m_store->Complete("diamond4");
    EXPECT_EQ(MainManager::Instance().GetDiamond(), before + 6400);
    engine::Audio::Set(nullptr);
}

TEST_F(ShopTest, BalanceFollowsEveryChangeWhileShown)
{
    // The shop shows the diamonds it sells into, grouped as gold is, from the moment it opens and after
    // each purchase; a change while it is closed shows at the next opening.
    MainManager::Instance().ChangeDiamond(1250 - MainManager::Instance().GetDiamond());
    OpenShop();
    EXPECT_EQ(Text("ShopView/Panel/Balance/Text"), "1,250");
    m_store->Complete("diamond6");
    EngineFrame(FRAME);
    EXPECT_EQ(Text("ShopView/Panel/Balance/Text"), "13,250");
    ASSERT_TRUE(Click("CommonRewardView/Panel/ConfirmBtn"));
    ASSERT_TRUE(Click("ShopView/Panel/CloseBtn"));
    MainManager::Instance().ChangeDiamond(-250);
    EngineFrame(FRAME);
    EXPECT_EQ(Text("ShopView/Panel/Balance/Text"), "13,250") << "a closed shop does not listen";
    OpenShop();
    EXPECT_EQ(Text("ShopView/Panel/Balance/Text"), "13,000");
}

TEST_F(ShopTest, FailedPurchaseGrantsAndShowsNothing)
{
    // A failed or cancelled purchase changes no balance and opens no dialog.
    const std::int32_t before = MainManager::Instance().GetDiamond();
    m_store->Fail("diamond6");
    EXPECT_EQ(MainManager::Instance().GetDiamond(), before);
    EXPECT_FALSE(Visible("CommonRewardView"));
}

TEST_F(ShopTest, UnknownProductGrantsZeroButStillShowsTheDialog)
{
    // A completed purchase of a name outside the table grants 0 and shows the dialog with no
    // diamond row.
    const std::int32_t before = MainManager::Instance().GetDiamond();
    m_store->Complete("diamond9");
    EXPECT_EQ(MainManager::Instance().GetDiamond(), before);
    EXPECT_TRUE(Visible("CommonRewardView"));
    EXPECT_FALSE(Visible("CommonRewardView/Panel/Rewards/Diamond"));
}

TEST_F(ShopTest, CloseButtonPlaysTheButtonSoundAndHides)
{
    // The shop's close button plays "button" and hides the panel.
    auto audio = std::make_shared<engine::NullAudio>();
    engine::Audio::Set(audio);
    OpenShop();
    ASSERT_TRUE(Click("ShopView/Panel/CloseBtn"));
    EXPECT_FALSE(Visible("ShopView"));
    EXPECT_EQ(audio->SfxPlayed(), std::vector<std::string>{"button"});
    engine::Audio::Set(nullptr);
}

} // namespace
