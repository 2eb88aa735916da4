// The sprite operations of the screens with their log lines, and the diamond check's tip.

#include "ui/common/GameTools.h"

#include "economy/MainManager.h"
#include "engine/Log.h"
#include "ui/support/DialogFixture.h"

#include <string>

namespace
{

class GameToolsTest : public DialogFixture
{
};

// The tables name every bonus target the screens show: a cost bonus of role 2 has a text.
TEST_F(GameToolsTest, BuffStringOnTheShippedTables)
{
    EXPECT_FALSE(GameTools::GetBuffString(3, 2, 1.0f, BigNumber(2, 1)).empty());
}

TEST_F(GameToolsTest, MissingSpritesAreLoggedAndGiveNone)
{
    // Each operation loads its path and, when there is no sprite, logs its own error line.
    struct Case
    {
        engine::SpritePtr (*load)();
        const char* line;
    };
    const Case cases[] = {
        {[] { return GameTools::GetRoleHeadImage(11); }, "no sprite: head11"},
        {[] { return GameTools::GetRoleImage(0); }, "wrong role type: 0"},
        {[] { return GameTools::GetItemImage(123456); }, "wrong item iamge name: item123456"},
        {[] { return GameTools::GetItemImage(std::string("ui/none")); }, "wrong item iamge name: ui/none"},
    };
    for (const Case& c : cases)
    {
        engine::LogCapture log;
        EXPECT_EQ(c.load(), nullptr) << c.line;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.line), 1) << c.line;
    }
}

TEST_F(GameToolsTest, ExistingSpritesLoadByTheirPaths)
{
    // Role 3's portrait and head, and the diamond icon, come from "Image/role3", "Image/head3" and
    // "Image/item99999" without a log line.
    engine::LogCapture log;
    ASSERT_NE(GameTools::GetRoleImage(3), nullptr);
    EXPECT_EQ(GameTools::GetRoleImage(3)->path, "Image/role3");
    EXPECT_EQ(GameTools::GetRoleHeadImage(3)->path, "Image/head3");
    ASSERT_NE(GameTools::GetItemImage(99999), nullptr);
    EXPECT_EQ(GameTools::GetItemImage(99999)->path, "Image/item99999");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(GameToolsTest, DiamondCheckShowsTheTipOnlyWhenShort)
{
    // Enough diamonds: true and no tip. Short: false and the "diamondNotEnough" tip for 2 s.
    MainManager::Instance().ChangeDiamond(100 - MainManager::Instance().GetDiamond());
    EXPECT_TRUE(GameTools::IsDiamondEnough(100));
    EXPECT_FALSE(Visible("TipInfoView"));
    EXPECT_FALSE(GameTools::IsDiamondEnough(101));
    EXPECT_TRUE(Visible("TipInfoView"));
    EXPECT_EQ(Text("TipInfoView/Text"), "Not enough diamonds. Visit the shop for more.");
    Play(1.9);
    EXPECT_TRUE(Visible("TipInfoView"));
    Play(0.2);
    EXPECT_FALSE(Visible("TipInfoView"));
}

} // namespace
