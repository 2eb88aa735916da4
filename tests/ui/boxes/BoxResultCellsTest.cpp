// The boxes panel: the result's cells read as what was paid (a gold drop shows the gold it paid, not
// "1 Gold (minutes of income)"), and a buy button short of diamonds looks it and says why.

#include "core/DialogGate.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "features/items/Item.h"
#include "ui/boxes/BoxView.h"
#include "ui/common/TipInfoView.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

const std::string CELLS = "BoxView/Result/Panel/Items/";

class BoxResultCellsTest : public MainScreenFixture
{
};

// Regression: a gold drop of 3 minutes read "3" over "Gold (minutes of income)".
TEST_F(BoxResultCellsTest, GoldDropShowsTheGoldItPaid)
{
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    const BigNumber paid = Item(Item::ITEM_ID_GOLD, 3).GetGoldBigNumber();
    ASSERT_TRUE(paid.IsBiggerThanZero());
    ASSERT_TRUE(BoxView::ShowRequest({{Item::ITEM_ID_GOLD, 3}, {Item::ITEM_ID_DIAMOND, 4}}));
    EXPECT_EQ(Text(CELLS + "Item1/Count"), paid.ToString());
    EXPECT_EQ(Text(CELLS + "Item1/Name"), Language::GetContent("ui_item_gold"));
    EXPECT_EQ(Text(CELLS + "Item2/Count"), "4");
    EXPECT_EQ(Text(CELLS + "Item2/Name"), Item::GetName(Item::ITEM_ID_DIAMOND));
    EXPECT_FALSE(Visible(CELLS + "Item3"));

    // The amount is what was paid then: a later rise of the income does not rewrite it.
    MainManager::Instance().ChangeDoubleGoldTime(600.0f, false);
    Play(0.2);
    EXPECT_EQ(Text(CELLS + "Item1/Count"), paid.ToString());
}

// Short of diamonds the buy button is dimmed and a press says why, buying nothing; with enough it is plain.
TEST_F(BoxResultCellsTest, BuyButtonShortOfDiamondsLooksItAndSaysWhy)
{
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    EngineFrame(FRAME);
    const std::string buy = "BoxView/Panel/Box4/NoBox/BuyBtn";
    EXPECT_TRUE(Object(buy)->GetComponent<engine::Button>()->Dimmed());
    ASSERT_TRUE(Click(buy));
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("diamondNotEnough"));
    EXPECT_FALSE(Visible("BoxView/Result"));
    MainManager::Instance().ChangeDiamond(100000);
    EngineFrame(FRAME);
    EXPECT_FALSE(Object(buy)->GetComponent<engine::Button>()->Dimmed());
}

} // namespace
