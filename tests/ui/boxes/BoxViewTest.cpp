// The boxes panel over the real main screen, driven by path as a player would: the prices that follow
// the diamonds, a refused buy, opening the last held box.

#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/boxes/BoxManager.h"
#include "features/items/ItemManager.h"
#include "ui/boxes/BoxItemView.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class BoxViewTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    engine::Color PriceColor(int box)
    {
        engine::GameObject* price =
            Object("BoxView/Panel/Box" + std::to_string(box) + "/NoBox/PriceBg/Price");
        return price ? price->GetComponent<engine::Label>()->GetColor() : engine::Color{};
    }
};

// --- Boxes

// No box held, 10 diamonds for a price of 200: the price is red from the first showing; reaching 200
// diamonds while the panel is open turns it to the light colour.
TEST_F(BoxViewTest, BoxPriceTurnsLightOnceAffordable)
{
    SaveDataTools::SetInt("save_key_diamond", 10);
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    EngineFrame(FRAME);
    ASSERT_EQ(BoxManager::GetDiamondPrice(BoxManager::BoxType::Small), 200);
    EXPECT_TRUE(Visible("BoxView/Panel/Box1/NoBox"));
    EXPECT_FALSE(Visible("BoxView/Panel/Box1/HasBox"));
    EXPECT_EQ(Text("BoxView/Panel/Box1/NoBox/PriceBg/Price"), "200");
    // Regression: the royal box's price read "1200" beside the grouped diamond balance.
    ASSERT_EQ(BoxManager::GetDiamondPrice(BoxManager::BoxType::Large), 4000);
    EXPECT_EQ(Text("BoxView/Panel/Box4/NoBox/PriceBg/Price"), "4,000");
    EXPECT_EQ(PriceColor(1), BoxItemView::PRICE_SHORT);
    Wallet().ChangeDiamond(189);
    EXPECT_EQ(PriceColor(1), BoxItemView::PRICE_SHORT); // 199: the price must be passed
    Wallet().ChangeDiamond(1);
    EXPECT_EQ(PriceColor(1), BoxItemView::PRICE_OK);
}

// Buying without enough diamonds shows "diamondNotEnough" and pays and opens nothing.
TEST_F(BoxViewTest, BoxBuyRefusedWhenShort)
{
    SaveDataTools::SetInt("save_key_diamond", 59);
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    EngineFrame(FRAME);
    ASSERT_TRUE(Click("BoxView/Panel/Box1/NoBox/BuyBtn"));
    EngineFrame(FRAME);
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("diamondNotEnough"));
    EXPECT_EQ(Wallet().GetDiamond(), 59);
    EXPECT_EQ(BoxManager::Instance().GetBoxCount(BoxManager::BoxType::Small), 0);
    EXPECT_FALSE(Visible("BoxView/Result"));
}

// The last held box opens without diamonds; the cell switches to the price layout and the result lists
// the box's two items, hiding the other cells. Showing the panel again hides the result.
TEST_F(BoxViewTest, OpeningTheLastHeldBox)
{
    SaveDataTools::SetInt("title", 40); // no title reward dialog over the result
    StartGame();
    ItemManager::Instance().ChangeItem(1, 1);
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    EngineFrame(FRAME);
    EXPECT_TRUE(Visible("BoxView/Panel/Box1/HasBox"));
    EXPECT_EQ(Text("BoxView/Panel/Box1/HasBox/Owned/Count"), "1");
    ASSERT_TRUE(Click("BoxView/Panel/Box1/HasBox/OpenBtn"));
    EngineFrame(FRAME);
    EXPECT_EQ(BoxManager::GetBoxItemCount(BoxManager::BoxType::Small), 0);
    EXPECT_TRUE(Visible("BoxView/Panel/Box1/NoBox"));
    EXPECT_FALSE(Visible("BoxView/Panel/Box1/HasBox"));
    EXPECT_TRUE(Visible("BoxView/Result"));
    EXPECT_TRUE(Visible("BoxView/Result/Panel/Items/Item1"));
    EXPECT_TRUE(Visible("BoxView/Result/Panel/Items/Item2"));
    for (int k = 3; k <= 6; ++k)
        EXPECT_FALSE(Visible("BoxView/Result/Panel/Items/Item" + std::to_string(k))) << k;

    ASSERT_TRUE(Click("BoxView/Panel/CloseBtn"));
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    EngineFrame(FRAME);
    EXPECT_FALSE(Visible("BoxView/Result"));
}

} // namespace
