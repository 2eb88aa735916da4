#include "features/tasks/TaskManager.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/Clock.h"
#include "features/items/Item.h"
#include "features/items/ItemManager.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class TaskManagerTest : public GameFixture
{
protected:
    static TaskManager& Tasks() { return TaskManager::Instance(); }
    static MainManager& Wallet() { return MainManager::Instance(); }
    static Task& TaskOf(int id) { return Tasks().GetAllTasks().at(id); }
    // Lifetime gold brought to exactly `total` (it only grows).
    static void SetTotalGold(const BigNumber& total) { Wallet().AddGold(total - Wallet().GetTotalGold()); }
    static engine::Ticks At(int year, int month, int day, int hour)
    {
        return engine::ToTicks({year, month, day, hour, 0, 0});
    }
};

// First start: GE_NEW_DAY arrives during start-up; the baseline is the lifetime gold (0) and each target
// is its seconds of the income at that moment (task 1: 300 s of 10 gold).
TEST_F(TaskManagerTest, FirstStartSetsTargetsFromTheIncome)
{
    InitGameManagers();
    EXPECT_TRUE(SameValue(Tasks().GetTaskBeginGold(), Big(0)));
    EXPECT_EQ(Tasks().GetAllTasks().size(), 12u);
    EXPECT_TRUE(SameValue(TaskOf(1).GetTarget(), Big(3000)));
    EXPECT_TRUE(SameValue(TaskOf(12).GetTarget(), Big(432000)));
    EXPECT_TRUE(SameValue(SaveDataTools::GetBigNumber("taskTarget1", 0.0, 0), Big(3000)));
    EXPECT_TRUE(SaveDataTools::HasKey("task_begin_gold"));
    for (auto& [id, task] : Tasks().GetAllTasks())
    {
        EXPECT_FALSE(task.IsComplete()) << id;
        EXPECT_FALSE(task.IsClaimed()) << id;
    }
}

// Lifetime gold exactly at the target does not complete a task; a little more does. Several tasks done
// in one check send one GE_TASK_COMPLETED.
TEST_F(TaskManagerTest, CompletionIsStrictAndAnnouncedOnce)
{
    InitGameManagers();
    EventRecorder events({GE_TASK_COMPLETED});
    SetTotalGold(Big(3000));
    Tasks().CheckTaskComplete();
    EXPECT_FALSE(TaskOf(1).IsComplete());
    EXPECT_EQ(events.Count(GE_TASK_COMPLETED), 0);
    EXPECT_DOUBLE_EQ(TaskOf(1).GetTargetComplete(), 1.0);

    SetTotalGold(Big(9001)); // past tasks 1, 2 and 3
    Tasks().CheckTaskComplete();
    EXPECT_TRUE(TaskOf(1).IsComplete());
    EXPECT_TRUE(TaskOf(2).IsComplete());
    EXPECT_TRUE(TaskOf(3).IsComplete());
    EXPECT_FALSE(TaskOf(4).IsComplete());
    EXPECT_EQ(events.Count(GE_TASK_COMPLETED), 1);
    EXPECT_TRUE(SaveDataTools::GetBool("taskComplete3", false));
    EXPECT_TRUE(Tasks().CanClaim());
}

// Completion is found on a gold reward at once, and otherwise by the check after more than 5 s.
TEST_F(TaskManagerTest, CheckedOnRewardsAndEveryFiveSeconds)
{
    InitGameManagers();
    SetTotalGold(Big(3001));
    Frames(5, 1.0f);
    EXPECT_FALSE(TaskOf(1).IsComplete());
    Frames(1, 1.0f);
    EXPECT_TRUE(TaskOf(1).IsComplete());

    SetTotalGold(Big(6001));
    EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);
    EXPECT_TRUE(TaskOf(2).IsComplete());
}

// Claiming pays the diamonds, then the item (task 1: a count of diamonds), once; an open task pays
// nothing. (At the last title, so no title reward joins in.)
TEST_F(TaskManagerTest, ClaimPaysOnce)
{
    SaveDataTools::SetInt("title", 40);
    InitGameManagers();
    EXPECT_FALSE(TaskOf(1).Claim());
    SetTotalGold(Big(3001));
    Tasks().CheckTaskComplete();
    ASSERT_EQ(TaskOf(1).GetRewardItemId(), Item::ITEM_ID_DIAMOND);
    const BigNumber gold = Wallet().GetGold();
    const int diamonds = Wallet().GetDiamond();
    EventRecorder events({GE_DIAMOND_CHANGED, GE_GOLD_REWARDED});

    EXPECT_TRUE(TaskOf(1).Claim());
    EXPECT_FALSE(TaskOf(1).Claim());

    EXPECT_EQ(Wallet().GetDiamond(),
              diamonds + TaskOf(1).GetRewardDiamondCount() + TaskOf(1).GetRewardItemCount());
    EXPECT_GT(TaskOf(1).GetRewardItemCount(), 0);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), gold));
    ASSERT_EQ(events.Deliveries().size(), 2u);
    EXPECT_EQ(events.Deliveries()[0].type, GE_DIAMOND_CHANGED);
    EXPECT_EQ(events.Deliveries()[1].type, GE_DIAMOND_CHANGED);
    EXPECT_TRUE(SaveDataTools::GetBool("taskClaimed1", false));
    EXPECT_FALSE(TaskOf(1).CanClaim());
}

// A claimed task stays claimed until the next calendar day; then it is open again with a target from
// the new baseline and the income of that moment.
TEST_F(TaskManagerTest, NextDayOpensEveryTaskAgain)
{
    InitGameManagers();
    SetTotalGold(Big(3001));
    Tasks().CheckTaskComplete();
    ASSERT_TRUE(TaskOf(1).Claim());
    Clock().Set(At(2026, 1, 1, 23));
    RunSeconds(61.0, 1.0f);
    EXPECT_TRUE(TaskOf(1).IsClaimed());

    Clock().Set(At(2026, 1, 2, 0));
    RunSeconds(61.0, 1.0f);
    EXPECT_FALSE(TaskOf(1).IsClaimed());
    EXPECT_FALSE(TaskOf(1).IsComplete());
    const BigNumber baseline = Tasks().GetTaskBeginGold();
    EXPECT_TRUE(baseline.IsBiggerThan(Big(3000)));
    EXPECT_TRUE(SameValue(TaskOf(1).GetTarget(), baseline + Wallet().GetIncomePerSecond() * 300.0));
    EXPECT_TRUE(SameValue(TaskOf(1).GetShowTarget(), Wallet().GetIncomePerSecond() * 300.0));
}

// Fault guarded: with the clock moved back between runs the wallet announces a new day twice for one
// calendar day (on the earlier date, and again on the return), and the tasks reset each time, so a
// day's rewards could be claimed twice. The tasks reset only on a day later than their last reset.
TEST_F(TaskManagerTest, ClockMovedBackDoesNotResetTheDayTwice)
{
    UseSqliteStore();
    InitGameManagers();
    SetTotalGold(Big(3001));
    Tasks().CheckTaskComplete();
    ASSERT_TRUE(TaskOf(1).Claim());
    Tick(FRAME);

    EventRecorder newDays({GE_NEW_DAY});
    RestartProcess(At(2025, 12, 31, 12)); // the clock moved back a day
    EXPECT_TRUE(TaskOf(1).IsClaimed());
    Tick(FRAME);

    RestartProcess(At(2026, 1, 1, 18)); // back on the day of the reset
    EXPECT_TRUE(TaskOf(1).IsClaimed());
    EXPECT_FALSE(TaskOf(1).Claim());
    Tick(FRAME);

    RestartProcess(At(2026, 1, 2, 9)); // the next day resets, once
    EXPECT_FALSE(TaskOf(1).IsClaimed());
    EXPECT_FALSE(TaskOf(1).IsComplete());
}

// Fault guarded: a save from before the tasks existed has a stored date of today and no task state, so
// no GE_NEW_DAY comes, every target reads 0 and all tasks completed at once, for free. Its first frame
// starts today's tasks from the current lifetime gold instead.
TEST_F(TaskManagerTest, SaveWithoutTaskStateStartsTodaysTasks)
{
    SaveDataTools::SetDateTime("save_key_last_date", Clock().NowTicks());
    SaveDataTools::SetBigNumber("save_key_total_gold", Big(5000));
    InitGameManagers();
    Tick(FRAME);
    EXPECT_TRUE(SameValue(Tasks().GetTaskBeginGold(), Big(5000)));
    EXPECT_TRUE(SameValue(TaskOf(1).GetTarget(), Big(5000) + Wallet().GetIncomePerSecond() * 300.0));
    RunSeconds(6.0, 1.0f);
    EXPECT_FALSE(Tasks().CanClaim());
}

// Task state survives a restart on the same day: completion, claim and target as saved.
TEST_F(TaskManagerTest, StateSurvivesRestartOnTheSameDay)
{
    UseSqliteStore();
    InitGameManagers();
    SetTotalGold(Big(6001));
    Tasks().CheckTaskComplete();
    ASSERT_TRUE(TaskOf(1).Claim());
    Tick(FRAME);
    RestartProcess(Clock().NowTicks() + 60 * engine::TICKS_PER_SECOND);
    EXPECT_TRUE(TaskOf(1).IsClaimed());
    EXPECT_TRUE(TaskOf(2).CanClaim());
    EXPECT_TRUE(SameValue(TaskOf(2).GetTarget(), Big(6000)));
}

// Every saved field of the tasks reads back the same after a restart on the same day: the day's
// baseline and reset date, and each task's target, completion and claim.
TEST_F(TaskManagerTest, EverySavedFieldSurvivesARestart)
{
    static const auto each = [](auto field)
    {
        std::string text;
        for (const auto& [id, task] : Tasks().GetAllTasks())
            text += std::to_string(id) + ":" + field(task) + " ";
        return text;
    };
    ExpectSavedFieldsSurviveRestart(
        {
            {"baseline", [] { return Exact(Tasks().GetTaskBeginGold()); }},
            {"reset date", [] { return std::to_string(Tasks().GetResetDate()); }},
            {"targets", [] { return each([](const Task& t) { return Exact(t.GetTarget()); }); }},
            {"complete", [] { return each([](const Task& t) { return std::to_string(t.IsComplete()); }); }},
            {"claimed", [] { return each([](const Task& t) { return std::to_string(t.IsClaimed()); }); }},
        },
        [this]
        {
            SetTotalGold(Big(5000));
            Clock().Set(At(2026, 1, 2, 0));
            RunSeconds(61.0, 1.0f);
            SetTotalGold(Tasks().GetTaskBeginGold() + Big(1e9));
            Tasks().CheckTaskComplete();
            ASSERT_TRUE(TaskOf(1).Claim());
        });
}

class TaskOnShippedTablesTest : public ShippedTablesFixture
{
};

// The shipped tasks hold the rules: targets rise from task to task above the day's baseline, and gold
// past the first target completes it and its claim pays.
TEST_F(TaskOnShippedTablesTest, TargetsRiseAndTheFirstOnePays)
{
    SaveDataTools::SetInt("title", 1000); // past the last title, so no title reward joins in
    InitGameManagers();
    auto& tasks = TaskManager::Instance().GetAllTasks();
    ASSERT_FALSE(tasks.empty());
    const Task* previous = nullptr;
    for (const auto& [id, task] : tasks)
    {
        EXPECT_TRUE(task.GetTarget().IsBiggerThan(TaskManager::Instance().GetTaskBeginGold())) << id;
        if (previous)
        {
            EXPECT_FALSE(previous->GetTarget().IsBiggerThan(task.GetTarget())) << id;
        }
        previous = &task;
    }

    Task& first = tasks.begin()->second;
    MainManager& wallet = MainManager::Instance();
    wallet.AddGold(first.GetTarget() * 1.001 - wallet.GetTotalGold());
    TaskManager::Instance().CheckTaskComplete();
    ASSERT_TRUE(first.IsComplete());
    const int diamonds = wallet.GetDiamond();
    const int items = ItemManager::Instance().GetItemCount(first.GetRewardItemId());
    ASSERT_TRUE(first.Claim());
    EXPECT_TRUE(wallet.GetDiamond() > diamonds ||
                ItemManager::Instance().GetItemCount(first.GetRewardItemId()) > items);
}

} // namespace
