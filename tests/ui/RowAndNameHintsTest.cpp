// Small things a player reads: a role row with every showdown won says so instead of a full "Next
// showdown" bar, and the name panel counts the characters against its limit while typing.

#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "features/battle/BattleManager.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

const std::string ROW = "MainView/RoleList/Content/Role1/Show/";

class RowAndNameHintsTest : public MainScreenFixture
{
protected:
    // Role 1 at `level`: the row shows the bar exactly while a milestone is ahead.
    void ExpectMilestoneRow(std::int32_t level, bool ahead)
    {
        SaveDataTools::SetInt("role_1", level);
        StartGame();
        EngineFrame(FRAME);
        ASSERT_EQ(BattleManager::Instance().HasNextLevel(1), ahead);
        EXPECT_EQ(Visible(ROW + "Milestone"), ahead);
        EXPECT_EQ(Visible(ROW + "MilestoneDone"), !ahead);
    }
};

TEST_F(RowAndNameHintsTest, AMilestoneAheadShowsTheNextShowdownBar)
{
    ExpectMilestoneRow(1, true);
}

// Regression: after the last milestone the bar stayed full under "Next showdown".
TEST_F(RowAndNameHintsTest, EveryShowdownWonReplacesTheNextShowdownBar)
{
    ExpectMilestoneRow(GameDataManager::GetInstance().GetRoleMaxLevel(1), false);
}

// The count follows every keystroke and names the limit, so the cut at the limit is no surprise.
TEST_F(RowAndNameHintsTest, NamePanelCountsTheCharactersAgainstTheLimit)
{
    StartGame();
    ASSERT_TRUE(Click("MainView/Header/ChangeNameBtn"));
    ASSERT_TRUE(Visible("MasterNameView"));
    auto* field = Object("MasterNameView/Panel/InputBg/Input")->GetComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    const int limit = field->MaxLength();
    ASSERT_GT(limit, 3);
    EXPECT_EQ(Text("MasterNameView/Panel/Length"), Language::GetContent("ui_name_length", {0, limit}));
    field->Focus();
    field->InsertText("名字A");
    EXPECT_EQ(Text("MasterNameView/Panel/Length"), Language::GetContent("ui_name_length", {3, limit}));
    field->InsertText(std::string(static_cast<std::size_t>(limit), 'x'));
    EXPECT_EQ(Text("MasterNameView/Panel/Length"), Language::GetContent("ui_name_length", {limit, limit}));
    field->Backspace();
    EXPECT_EQ(Text("MasterNameView/Panel/Length"),
              Language::GetContent("ui_name_length", {limit - 1, limit}));
}

} // namespace
