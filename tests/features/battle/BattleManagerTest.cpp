#include "features/battle/BattleManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/Runtime.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

using System = Buff::BuffSystem;
using Type = Buff::BuffType;
using Target = Buff::BuffTarget;

// The fixture table (tests/fixtures/gamedata): role 3's milestones at 10, 25 (speed ×2), 50 (gold ×3), 75,
// ...; role 1's at 10, 25, ... up to 4000 (ids 1 to 20), then 5000 and 6000 (gold ×5, ids 228 and 238,
// added later after every other id); the all-roles ones (ids 201...) at 10, 25, ...
class BattleManagerTest : public GameFixture
{
protected:
    static BattleManager& Battles() { return BattleManager::Instance(); }
    static MainManager& Wallet() { return MainManager::Instance(); }
    static void SaveLevel(int type, int level)
    {
        SaveDataTools::SetInt("role_" + std::to_string(type), level);
    }
    // What Role::TryLevelUp does after paying: the level saved, then the event.
    static void LevelTo(int type, int level)
    {
        Wallet().GetRole(type)->SetLevel(level, true);
        EventManager::GetInstance().SendEvent(GE_ROLE_LEVEL_UP, type);
    }
    static int TopLevel(int type)
    {
        int top = 0;
        for (const auto& row : GameDataManager::GetInstance().GetBattleDataArray())
            if (row.RID() == type)
                top = std::max(top, row.Level());
        return top;
    }
    // Records the banners the battles ask for.
    void RecordBanners()
    {
        DialogGate::SetBattleCompleteHandler(
            [this](const DialogGate::BattleComplete& request)
            {
                m_banners.push_back(request.battleId);
                return true;
            });
    }
    std::vector<int> m_banners;
};

// Role 3 goes from 20 to 50 with milestones 25, 50 and 75 open: 25 and 50 complete (two bonuses, two
// banners, the last the 50 one), 75 stays open, and one GE_BATTLE_COMPLETED carries role 3.
TEST_F(BattleManagerTest, LevelUpCompletesEveryReachedMilestoneInOrder)
{
    SaveLevel(3, 20);
    InitGameManagers();
    RecordBanners();
    EventRecorder events({GE_BATTLE_COMPLETED});
    ASSERT_EQ(Battles().GetNextLevel(3), 25);
    const int completeBefore = Battles().GetCompleteCount();

    LevelTo(3, 50);
    EXPECT_EQ(m_banners, (std::vector<int>{42, 43}));
    EXPECT_EQ(events.Count(GE_BATTLE_COMPLETED), 1);
    EXPECT_EQ(events.Count(GE_BATTLE_COMPLETED, 3), 1);
    EXPECT_EQ(Battles().GetCompleteCount(), completeBefore + 2);
    EXPECT_EQ(Battles().GetCurrentLevel(3), 50);
    EXPECT_EQ(Battles().GetNextLevel(3), 75);
    const Buff* speed = BuffManager::Instance().GetBuff(System::Battle, Type::SpeedAdd, Target::Role3);
    const Buff* gold = BuffManager::Instance().GetBuff(System::Battle, Type::GoldAdd, Target::Role3);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(gold, nullptr);
    EXPECT_FLOAT_EQ(speed->GetFloat(), 2.0f);
    EXPECT_DOUBLE_EQ(gold->GetBigNumber()->GetDouble(), 3.0);
}

// A level-up that reaches no milestone completes nothing and announces nothing.
TEST_F(BattleManagerTest, LevelUpShortOfTheNextMilestoneDoesNothing)
{
    SaveLevel(3, 20);
    InitGameManagers();
    RecordBanners();
    EventRecorder events({GE_BATTLE_COMPLETED});
    LevelTo(3, 24);
    EXPECT_TRUE(m_banners.empty());
    EXPECT_EQ(events.Count(GE_BATTLE_COMPLETED), 0);
    EXPECT_EQ(BuffManager::Instance().GetBuff(System::Battle, Type::SpeedAdd, Target::Role3), nullptr);
}

// The all-roles milestone at 10 completes on the level-up that brings the last role to 10, whichever role
// that is, and the event carries that role; until then it stays open.
TEST_F(BattleManagerTest, AllRolesMilestoneWaitsForTheLastRole)
{
    for (int type = 1; type <= 10; ++type)
        SaveLevel(type, type == 7 ? 5 : 12);
    InitGameManagers();
    RecordBanners();
    EventRecorder events({GE_BATTLE_COMPLETED});
    ASSERT_EQ(Battles().GetNotCompleteBattleList(99, 1).front().GetCompleteLevel(), 10);

    LevelTo(7, 9);
    EXPECT_EQ(Battles().GetNotCompleteBattleList(99, 1).front().GetCompleteLevel(), 10);
    LevelTo(7, 10);
    EXPECT_EQ(Battles().GetNotCompleteBattleList(99, 1).front().GetCompleteLevel(), 25);
    // Role 7's own milestone at 10 and the all-roles one, in that order.
    EXPECT_EQ(m_banners, (std::vector<int>{121, 201}));
    EXPECT_EQ(events.Count(GE_BATTLE_COMPLETED, 7), 1);
}

// A locked role has level 0, so the all-roles milestones stay open while any role is locked.
TEST_F(BattleManagerTest, LockedRoleKeepsAllRolesMilestonesOpen)
{
    for (int type = 1; type <= 9; ++type)
        SaveLevel(type, 30);
    InitGameManagers();
    EXPECT_EQ(Battles().GetNextLevel(99), 10);
    EXPECT_EQ(Battles().GetCurrentLevel(99), 1);
}

// The last reached milestone and the levels the role panel's bar runs between, across role 1's levels;
// with every milestone reached (also exactly at the top threshold) the last reached is the top one and
// the bar has nowhere further to go. Regression: at the top threshold the one below it was reported.
TEST_F(BattleManagerTest, CurrentAndNextLevelsThroughTheRole)
{
    const int top = TopLevel(1);
    ASSERT_GT(top, 1000);
    struct Case
    {
        int level;
        int cur;
        int next;
    };
    for (const Case& c :
         {Case{1, 1, 10}, Case{9, 1, 10}, Case{10, 10, 25}, Case{24, 10, 25}, Case{60, 50, 75},
          Case{4500, 4000, 5000}, Case{top - 1, 5000, top}, Case{top, top, top}, Case{top + 500, top, top}})
    {
        SCOPED_TRACE(c.level);
        ResetWorld();
        LoadGameData();
        SaveLevel(1, c.level);
        InitGameManagers();
        EXPECT_EQ(Battles().GetCurrentLevel(1), c.cur);
        EXPECT_EQ(Battles().GetNextLevel(1), c.next);
        const auto last = Battles().GetLastCompleteBattle(1);
        EXPECT_EQ(last.has_value(), c.cur > 1);
        if (last)
        {
            EXPECT_EQ(last->GetCompleteLevel(), c.cur);
        }
    }
}

// The milestone levels the role panel shows follow a level-up at once.
TEST_F(BattleManagerTest, MilestoneLevelsFollowALevelUp)
{
    SaveLevel(3, 20);
    InitGameManagers();
    EXPECT_EQ(Battles().GetCurrentLevel(3), 10);
    EXPECT_EQ(Battles().GetNextLevel(3), 25);
    LevelTo(3, 26);
    EXPECT_EQ(Battles().GetCurrentLevel(3), 25);
    EXPECT_EQ(Battles().GetNextLevel(3), 50);
}

// The panel's list: at most the count asked for, in table order; fewer when fewer remain.
TEST_F(BattleManagerTest, NotCompleteListIsCutAtTheCount)
{
    SaveLevel(1, TopLevel(1) - 1);
    InitGameManagers();
    EXPECT_EQ(Battles().GetNotCompleteBattleList(1, 10).size(), 1u);
    const std::vector<Battle> three = Battles().GetNotCompleteBattleList(2, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_LT(three[0].GetId(), three[1].GetId());
    EXPECT_LT(three[1].GetId(), three[2].GetId());
    EXPECT_TRUE(Battles().GetNotCompleteBattleList(2, 0).empty());
}

// After a restart the lists come from the levels: a milestone reached before is not completed again and
// its bonus is not added twice.
TEST_F(BattleManagerTest, RestartDoesNotCompleteAgain)
{
    UseSqliteStore();
    SaveLevel(3, 20);
    InitGameManagers();
    LevelTo(3, 50);
    const double gold = BuffManager::Instance()
                            .GetBuff(System::Battle, Type::GoldAdd, Target::Role3)
                            ->GetBigNumber()
                            ->GetDouble();
    const int complete = Battles().GetCompleteCount();
    SaveDataTools::Save();

    RestartProcess(Clock().NowTicks());
    RecordBanners();
    LevelTo(3, 51);
    EXPECT_TRUE(m_banners.empty());
    EXPECT_EQ(Battles().GetCompleteCount(), complete);
    EXPECT_DOUBLE_EQ(BuffManager::Instance()
                         .GetBuff(System::Battle, Type::GoldAdd, Target::Role3)
                         ->GetBigNumber()
                         ->GetDouble(),
                     gold);
}

// A save from before the milestones past level 4000 (no "battle_seen_id"): role 1 reached 4000 and got
// ids 1 to 20, then levelled on to 6500, past 5000 and 6000 where the table had nothing yet. Loaded with
// today's table, every milestone it had is still done and pays once; the two it passed since come with
// their bonuses (gold ×5 each) without a banner; a second start adds nothing.
TEST_F(BattleManagerTest, AnOldSaveKeepsItsMilestonesAndGetsThoseItPassed)
{
    UseSqliteStore();
    SaveLevel(1, 1);
    InitGameManagers();
    LevelTo(1, 4000);
    const auto gold = []
    {
        return BuffManager::Instance()
            .GetBuff(System::Battle, Type::GoldAdd, Target::Role1)
            ->GetBigNumber()
            ->GetDouble();
    };
    const double oldGold = gold();
    const int oldComplete = Battles().GetCompleteCount();
    ASSERT_EQ(Battles().GetNextLevel(1), 5000);
    SaveLevel(1, 6500);
    engine::Runtime::Prefs().DeleteKey(BattleManager::SAVE_KEY_SEEN_ID);
    SaveDataTools::Save();

    RestartProcess(Clock().NowTicks());
    RecordBanners();
    EXPECT_EQ(Battles().GetCompleteCount(), oldComplete + 2);
    EXPECT_TRUE(Battles().GetBattleList(1).empty());
    EXPECT_EQ(Battles().GetCurrentLevel(1), 6000);
    EXPECT_NEAR(gold(), oldGold * 25.0, oldGold * 1e-9);
    LevelTo(1, 6501);
    EXPECT_TRUE(m_banners.empty());
    SaveDataTools::Save();

    RestartProcess(Clock().NowTicks());
    EXPECT_NEAR(gold(), oldGold * 25.0, oldGold * 1e-9);
    EXPECT_EQ(Battles().GetCompleteCount(), oldComplete + 2);
}

// Clearing (the prestige without kept levels) drops every Battle buff and re-opens what the new levels
// have not reached.
TEST_F(BattleManagerTest, ClearAllReopensFromTheLevels)
{
    SaveLevel(3, 20);
    InitGameManagers();
    LevelTo(3, 60);
    ASSERT_FALSE(BuffManager::Instance().GetBuffSaveList(System::Battle)->empty());
    Wallet().SetRoleLevelZero();
    Battles().ClearAll();
    EXPECT_TRUE(BuffManager::Instance().GetBuffSaveList(System::Battle)->empty());
    EXPECT_EQ(Battles().GetNextLevel(3), 10);
    EXPECT_EQ(Battles().GetCurrentLevel(3), 1);
    EXPECT_EQ(Battles().GetNextLevel(1), 10);
}

// Every saved field of the milestones reads back the same after a restart: what is complete and the
// bonuses it gave, counted once.
TEST_F(BattleManagerTest, EverySavedFieldSurvivesARestart)
{
    ExpectSavedFieldsSurviveRestart(
        {
            {"complete", [] { return std::to_string(Battles().GetCompleteCount()); }},
            {"role 3 reached", [] { return std::to_string(Battles().GetCurrentLevel(3)); }},
            {"role 3 next", [] { return std::to_string(Battles().GetNextLevel(3)); }},
            {"income per second", [] { return Exact(Wallet().GetIncomePerSecond()); }},
        },
        []
        {
            Wallet().GetRole(3)->SetLevel(1, true);
            LevelTo(3, 50);
        });
}

class BattleOnShippedTablesTest : public ShippedTablesFixture
{
};

// The shipped milestones hold the rules: each role's come at rising levels, and levelling role 1 to
// its first one completes it and raises the income.
TEST_F(BattleOnShippedTablesTest, MilestonesRiseAndTheFirstOnePaysOff)
{
    InitGameManagers();
    BattleManager& battles = BattleManager::Instance();
    MainManager& wallet = MainManager::Instance();
    // Each role's milestones rise in level, ids of their own, on past level 4000 to within the role's
    // top level (the all-roles ones to within the lowest top).
    std::set<int> ids;
    int lowestTop = wallet.GetRole(1)->GetMaxLevel();
    for (const auto& role : wallet.GetRoles())
    {
        lowestTop = std::min(lowestTop, role->GetMaxLevel());
        const std::vector<Battle>& list = battles.GetBattleList(role->GetRoleType());
        for (std::size_t i = 1; i < list.size(); ++i)
            EXPECT_LT(list[i - 1].GetCompleteLevel(), list[i].GetCompleteLevel())
                << "role " << role->GetRoleType() << " milestone " << list[i].GetId();
        ASSERT_FALSE(list.empty());
        EXPECT_GT(list.back().GetCompleteLevel(), 4000) << "role " << role->GetRoleType();
        EXPECT_LE(list.back().GetCompleteLevel(), role->GetMaxLevel()) << "role " << role->GetRoleType();
        EXPECT_GT(list.back().GetCompleteLevel(), role->GetMaxLevel() - 1000)
            << "role " << role->GetRoleType();
        for (const Battle& battle : list)
            EXPECT_TRUE(ids.insert(battle.GetId()).second) << battle.GetId();
    }
    const std::vector<Battle>& all = battles.GetBattleList(BattleManager::ALL_ROLES);
    ASSERT_FALSE(all.empty());
    EXPECT_LE(all.back().GetCompleteLevel(), lowestTop);

    const int first = battles.GetNextLevel(1);
    ASSERT_GT(first, wallet.GetRoleLevel(1));
    const int completeBefore = battles.GetCompleteCount();
    wallet.GetRole(1)->SetLevel(first, true);
    EventManager::GetInstance().SendEvent(GE_ROLE_LEVEL_UP, 1);
    EXPECT_GT(battles.GetCompleteCount(), completeBefore);
    EXPECT_EQ(battles.GetCurrentLevel(1), first);
    const std::optional<Battle> won = battles.GetLastCompleteBattle(1); // its bonus is in force
    ASSERT_TRUE(won);
    EXPECT_NE(BuffManager::Instance().GetBuff(System::Battle, won->GetBuff().GetBuffType(),
                                              won->GetBuff().GetTarget()),
              nullptr);
}

} // namespace
