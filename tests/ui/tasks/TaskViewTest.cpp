// The task panel over the real main screen, driven by path as a player would: the progress text, the
// rows and a claim.

#include "ui/tasks/TaskView.h"

#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "features/tasks/TaskManager.h"
#include "ui/support/MainScreenFixture.h"
#include "ui/tasks/TaskItemVeiw.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class TaskViewTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
};

// --- Tasks

// The progress text: at exactly the target two decimals ("100.00%"), beyond it "100%".
TEST_F(TaskViewTest, TaskProgressText)
{
    struct Case
    {
        double complete;
        const char* text;
    };
    for (const Case& c : {Case{0.0, "0.00%"}, Case{0.5, "50.00%"}, Case{0.12345, "12.35%"},
                          Case{1.0, "100.00%"}, Case{1.0001, "100%"}})
        EXPECT_EQ(TaskItemVeiw::ProgressText(c.complete), c.text) << c.complete;
}

// One row per task, built on the first showing. Claiming an unfinished task shows "taskNotComplete" and
// changes nothing; a finished one shows "claimSuccess" and turns into the claimed marker.
TEST_F(TaskViewTest, TaskRowsAndClaim)
{
    SaveDataTools::SetInt("title", 40);
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/TaskBtn"));
    EngineFrame(FRAME);
    TaskView* view = TaskView::GetInstance();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetItems().size(), TaskManager::Instance().GetAllTasks().size());
    EXPECT_EQ(Text("TaskView/Panel/List/Content/Task1/Info"),
              Language::GetContent("taskInfo", {BigNumber(3.0, 1)}));

    const int diamonds = Wallet().GetDiamond();
    ASSERT_TRUE(Click("TaskView/Panel/List/Content/Task1/ClaimBtn"));
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("taskNotComplete"));
    EXPECT_EQ(Wallet().GetDiamond(), diamonds);
    EXPECT_TRUE(Visible("TaskView/Panel/List/Content/Task1/ClaimBtn"));

    Wallet().AddGold(BigNumber(3.1, 1));
    TaskManager::Instance().CheckTaskComplete();
    ASSERT_TRUE(Click("TaskView/Panel/List/Content/Task1/ClaimBtn"));
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("claimSuccess"));
    EXPECT_GT(Wallet().GetDiamond(), diamonds);
    EXPECT_FALSE(Visible("TaskView/Panel/List/Content/Task1/ClaimBtn"));
    EXPECT_TRUE(Visible("TaskView/Panel/List/Content/Task1/Claimed"));
    EXPECT_EQ(Text("TaskView/Panel/List/Content/Task1/Percent"), "100%");
}

} // namespace
