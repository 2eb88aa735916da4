#include "features/ranking/RankManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "features/items/ItemManager.h"
#include "language_data_generated.h"
#include "rankinglist_data_generated.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"
#include "support/RewardCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

// The fixture's rivals: 1 (60000 fans) down to 50 (12 fans) as first written, and 51 (63000) and 52
// (64890) added above them later with new ids: 52 is place 1, 51 place 2, rival k place k + 2.
class RankManagerTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        CaptureRewards(m_shown);
    }
    static RankManager& Ranking() { return RankManager::Instance(); }
    static int RivalCount() { return static_cast<int>(Ranking().GetSystemRank().size()); }
    static const dataconfig::RANKINGLIST_DATA& Row(int id)
    {
        for (const dataconfig::RANKINGLIST_DATA& row : GameDataManager::GetInstance().GetRankingList())
            if (row.Id() == id)
                return row;
        throw std::runtime_error("no rival " + std::to_string(id));
    }
    // Role levels summing to `fans`, saved before the start: role 1 carries them up to its top level,
    // then role 2, and so on.
    static void SaveFans(int fans)
    {
        for (int type = 1; type <= 10; ++type)
        {
            const int level = std::min(fans, GameDataManager::GetInstance().GetRoleMaxLevel(type));
            SaveDataTools::SetInt("role_" + std::to_string(type), level);
            fans -= level;
        }
    }
    // Raises role 1 by `levels` through the wallet's own level-up, as a player's tap does.
    static void LevelUp(int levels)
    {
        Role* role = MainManager::Instance().GetRole(1);
        for (int i = 0; i < levels; ++i)
        {
            MainManager::Instance().AddGold(role->GetLevelUpGold(LevelUpType::One) * 2.0);
            ASSERT_TRUE(role->TryLevelUp(LevelUpType::One));
        }
    }

    std::vector<DialogGate::Reward> m_shown;
};

// A fresh game: the player below every rival, GE_RANK_CHANGED once at start, nothing to claim.
TEST_F(RankManagerTest, FreshGameStartsAtTheBottom)
{
    EventRecorder events({GE_RANK_CHANGED});
    InitGameManagers();
    EXPECT_EQ(RivalCount(), 52);
    EXPECT_EQ(Ranking().GetMasterRank().GetRankNum(), RivalCount() + 1);
    EXPECT_EQ(Ranking().GetMasterRank().GetLevel(), 1);
    EXPECT_EQ(events.Count(GE_RANK_CHANGED), 1);
    EXPECT_FALSE(Ranking().CanClaim());
    EXPECT_FALSE(Ranking().IsAtTop());
    EXPECT_TRUE(Ranking().GetRankByRank(RivalCount() + 1)->IsMaster());
    // The places follow the fans, not the ids.
    EXPECT_EQ(Ranking().GetRankByRank(1)->GetId(), 52);
    EXPECT_EQ(Ranking().GetRankByRank(2)->GetId(), 51);
    EXPECT_EQ(Ranking().GetRankByRank(3)->GetId(), 1);
    EXPECT_EQ(Ranking().GetRankByRank(52)->GetId(), 50);
    EXPECT_EQ(Ranking().GetSystemRank().at(1)->GetRankNum(), 3);
}

// Fans equal to the last rival's do not pass it; one more level does, and the place rises by one.
TEST_F(RankManagerTest, PassingNeedsStrictlyMoreFans)
{
    const int lastFans = Row(50).Fans();
    SaveFans(lastFans);
    InitGameManagers();
    EXPECT_EQ(Ranking().GetMasterRank().GetLevel(), lastFans);
    EXPECT_EQ(Ranking().GetMasterRank().GetRankNum(), 53);
    EventRecorder events({GE_RANK_CHANGED});
    LevelUp(1);
    EXPECT_EQ(Ranking().GetMasterRank().GetRankNum(), 52);
    EXPECT_EQ(events.Count(GE_RANK_CHANGED), 1);
    EXPECT_TRUE(Ranking().GetSystemRank().at(50)->IsOver());
    EXPECT_TRUE(Ranking().CanClaim());
}

// Past rivals 48 to 50 the player is at place 50: place 50 is the player, 51 is rival 48 (which reports
// place 51), 49 is rival 47.
TEST_F(RankManagerTest, PlacesAroundThePlayer)
{
    SaveFans(Row(48).Fans() + 1);
    InitGameManagers();
    ASSERT_FALSE(Ranking().GetSystemRank().at(47)->IsOver());
    EXPECT_EQ(Ranking().GetMasterRank().GetRankNum(), 50);
    EXPECT_TRUE(Ranking().GetRankByRank(50)->IsMaster());
    EXPECT_EQ(Ranking().GetRankByRank(51)->GetId(), 48);
    EXPECT_EQ(Ranking().GetRankByRank(51)->GetRankNum(), 51);
    EXPECT_EQ(Ranking().GetRankByRank(49)->GetId(), 47);
    EXPECT_EQ(Ranking().GetRankByRank(49)->GetRankNum(), 49);
    EXPECT_EQ(Ranking().GetRankByRank(53)->GetId(), 50);
    EXPECT_EQ(Ranking().GetRankByRank(0), nullptr);
    EXPECT_EQ(Ranking().GetRankByRank(54), nullptr);
}

// A save from before the rivals above 60000 fans: every rival it passed and claimed (ids 1 to 50) is
// still passed and claimed, the new rivals come above it with nothing claimed, and passing one of them
// pays its own reward under its own id.
TEST_F(RankManagerTest, AnOldSaveKeepsItsClaimsBelowTheNewTop)
{
    for (int id = 1; id <= 50; ++id)
        SaveDataTools::SetBool("rank_claim_" + std::to_string(id), true);
    SaveFans(Row(1).Fans() + 1);
    InitGameManagers();
    for (int id = 1; id <= 50; ++id)
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Ranking().GetSystemRank().at(id)->IsOver());
        EXPECT_TRUE(Ranking().GetSystemRank().at(id)->IsClaimed());
    }
    EXPECT_FALSE(Ranking().CanClaim());
    EXPECT_EQ(Ranking().GetMasterRank().GetRankNum(), 3);
    EXPECT_EQ(Ranking().GetRankByRank(4)->GetId(), 1);
    EXPECT_FALSE(Ranking().GetSystemRank().at(51)->IsClaimed());

    // Levels of a role with room for them take the player past rival 51.
    const int more = Row(51).Fans() - Row(1).Fans();
    for (const auto& role : MainManager::Instance().GetRoles())
        if (role->GetLevel() > 0 && role->GetLevel() + more <= role->GetMaxLevel())
        {
            role->SetLevel(role->GetLevel() + more, true);
            EventManager::GetInstance().SendEvent(GE_ROLE_LEVEL_UP, role->GetRoleType());
            break;
        }
    EXPECT_EQ(Ranking().GetMasterRank().GetRankNum(), 2);
    ASSERT_TRUE(Ranking().GetSystemRank().at(51)->CanClaim());
    const int diamonds = MainManager::Instance().GetDiamond();
    EXPECT_TRUE(Ranking().CliaimReward(Ranking().GetSystemRank().at(51)->GetRankNum()));
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds + Row(51).Diamond());
    EXPECT_TRUE(SaveDataTools::GetBool("rank_claim_51", false));
    EXPECT_FALSE(SaveDataTools::GetBool("rank_claim_52", false));
    EXPECT_FALSE(Ranking().IsAtTop());
}

// Past the rival with the most fans the player leads the ranking: place 1, every rival below.
TEST_F(RankManagerTest, PassingTheTopRivalLeadsTheRanking)
{
    SaveFans(Row(52).Fans() + 1);
    InitGameManagers();
    EXPECT_TRUE(Ranking().IsAtTop());
    EXPECT_EQ(Ranking().GetMasterRank().GetRankNum(), 1);
    EXPECT_TRUE(Ranking().GetRankByRank(1)->IsMaster());
    EXPECT_EQ(Ranking().GetRankByRank(2)->GetId(), 52);
    EXPECT_EQ(Ranking().GetRankByRank(53)->GetId(), 50);
}

// A passed rival with TranscendFans 1.5 and FansPer 1.2 shows its table fans while the player has at
// most 1.5 times as many, and 1.2 times them (rounded) once the player has more.
TEST_F(RankManagerTest, PassedRivalFarBehindShowsMoreFans)
{
    const auto& row = Row(50);
    ASSERT_FLOAT_EQ(row.TranscendFans(), 1.5f);
    ASSERT_FLOAT_EQ(row.FansPer(), 1.2f);
    const int fans = row.Fans();
    struct Case
    {
        int playerFans;
        int shown;
    };
    const int atEdge = static_cast<int>(1.5f * static_cast<float>(fans));
    for (const Case& c :
         {Case{fans + 1, fans}, Case{atEdge, fans},
          Case{atEdge + 1, static_cast<int>(std::nearbyint(1.2f * static_cast<float>(fans)))}})
    {
        ResetWorld();
        LoadGameData();
        SaveFans(c.playerFans);
        InitGameManagers();
        const Rank& rival = *Ranking().GetSystemRank().at(50);
        ASSERT_TRUE(rival.IsOver());
        EXPECT_EQ(rival.GetLevel(), c.shown) << c.playerFans;
    }
}

// Claiming pays the rival's item and diamonds once, shows them with the ad place "rank", and writes
// the flag; a second claim (a double click) pays nothing and opens no dialog. A rival not passed and the
// player's own row cannot be claimed.
TEST_F(RankManagerTest, ClaimPaysOnce)
{
    SaveFans(Row(50).Fans() + 1);
    InitGameManagers();
    const Rank& rival = *Ranking().GetSystemRank().at(50);
    const int place = rival.GetRankNum();
    const int item = rival.GetRewardItem().GetId();
    const int itemsBefore = ItemManager::Instance().GetItemCount(item);
    const int diamonds = MainManager::Instance().GetDiamond();

    EXPECT_TRUE(Ranking().CliaimReward(place));
    EXPECT_FALSE(Ranking().CliaimReward(place));
    EXPECT_FALSE(Ranking().CliaimReward(Ranking().GetMasterRank().GetRankNum()));
    EXPECT_FALSE(Ranking().CliaimReward(1));

    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds + rival.GetRewardDiamond());
    EXPECT_EQ(ItemManager::Instance().GetItemCount(item), itemsBefore + rival.GetRewardItem().GetCount());
    EXPECT_TRUE(rival.IsClaimed());
    EXPECT_TRUE(SaveDataTools::GetBool("rank_claim_50", false));
    EXPECT_FALSE(Ranking().CanClaim());
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].adPlace, "rank");
    EXPECT_TRUE(m_shown[0].canAdDouble);
    EXPECT_EQ(m_shown[0].diamond, rival.GetRewardDiamond());
    ASSERT_TRUE(m_shown[0].item);
    EXPECT_EQ(m_shown[0].item->id, item);
    EXPECT_FALSE(m_shown[0].gold);
}

// Fault guarded: a kill between the grant and the claimed flag paid a reward twice. The payment and the
// flag go to the store in one flush: killed before it, neither survives and the reward is still there;
// after it, both survive and the reward cannot be claimed again.
TEST_F(RankManagerTest, ClaimAndPaymentLandInTheSameFlush)
{
    UseSqliteStore();
    SaveFans(Row(50).Fans() + 1);
    InitGameManagers();
    Tick(FRAME);
    const int diamonds = MainManager::Instance().GetDiamond();
    const int reward = Ranking().GetSystemRank().at(50)->GetRewardDiamond();
    ASSERT_TRUE(Ranking().CliaimReward(Ranking().GetSystemRank().at(50)->GetRankNum()));

    RestartProcess(Clock().NowTicks()); // killed before the frame's flush
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds);
    EXPECT_TRUE(Ranking().GetSystemRank().at(50)->CanClaim());
    ASSERT_TRUE(Ranking().CliaimReward(Ranking().GetSystemRank().at(50)->GetRankNum()));
    Tick(FRAME);

    RestartProcess(Clock().NowTicks());
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds + reward);
    EXPECT_TRUE(Ranking().GetSystemRank().at(50)->IsClaimed());
    EXPECT_FALSE(Ranking().CliaimReward(Ranking().GetSystemRank().at(50)->GetRankNum()));
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds + reward);
}

// A prestige that resets the levels leaves passed rivals passed for the run, still claimable once.
TEST_F(RankManagerTest, PrestigeKeepsRivalsPassedUntilRestart)
{
    SaveFans(Row(49).Fans() + 1);
    InitGameManagers();
    ASSERT_EQ(Ranking().GetMasterRank().GetRankNum(), 51);
    MainManager::Instance().SetRoleLevelZero();
    Ranking().UpdateRank();
    EXPECT_TRUE(Ranking().GetSystemRank().at(49)->IsOver());
    EXPECT_EQ(Ranking().GetMasterRank().GetRankNum(), 51);
    EXPECT_TRUE(Ranking().CliaimReward(52)); // rival 49, passed
    EXPECT_FALSE(Ranking().CliaimReward(52));
}

// Every saved field of the fan ranking reads back the same after a restart: the fans, the place and
// which rivals' rewards were claimed.
TEST_F(RankManagerTest, EverySavedFieldSurvivesARestart)
{
    ExpectSavedFieldsSurviveRestart(
        {
            {"fans", [] { return std::to_string(Ranking().GetMasterRank().GetLevel()); }},
            {"place", [] { return std::to_string(Ranking().GetMasterRank().GetRankNum()); }},
            {"claimed",
             []
             {
                 std::string ids;
                 for (const auto& [id, rank] : Ranking().GetSystemRank())
                     if (rank->IsClaimed())
                         ids += std::to_string(id) + " ";
                 return ids;
             }},
        },
        []
        {
            MainManager::Instance().GetRole(1)->SetLevel(Row(48).Fans() + 1, true);
            EventManager::GetInstance().SendEvent(GE_ROLE_LEVEL_UP, 1);
            Ranking().UpdateRank();
            ASSERT_TRUE(Ranking().CliaimReward(Ranking().GetSystemRank().at(49)->GetRankNum()));
        });
}

class RankOnShippedTablesTest : public ShippedTablesFixture
{
};

// The shipped rivals hold the rules: ranked by fans from the top, the player starts below them all,
// and one fan more than the last rival passes it and opens its reward.
TEST_F(RankOnShippedTablesTest, RivalsRankByFansAndTheLastOneIsPassedFirst)
{
    InitGameManagers();
    RankManager& ranking = RankManager::Instance();
    const int rivals = static_cast<int>(ranking.GetSystemRank().size());
    ASSERT_GT(rivals, 1);
    // Up the list: more fans, rewards that never fall, a name of its own in every language; the top
    // rival stays within the fans of every role at its top level, so the ranking can be led.
    for (int place = 2; place <= rivals; ++place)
    {
        const Rank& above = *ranking.GetRankByRank(place - 1);
        const Rank& below = *ranking.GetRankByRank(place);
        EXPECT_GT(above.GetFans(), below.GetFans()) << place;
        EXPECT_GE(above.GetRewardDiamond(), below.GetRewardDiamond()) << place;
    }
    for (const Language::Column column : {Language::Column::CN, Language::Column::TN, Language::Column::EN})
    {
        std::set<std::string> seen;
        for (const auto& [id, rank] : ranking.GetSystemRank())
        {
            const auto* row =
                GameDataManager::GetInstance().GetLanguageByKey("RankingList" + std::to_string(id));
            ASSERT_NE(row, nullptr) << id;
            const auto* name = Language::ColumnText(*row, column);
            ASSERT_NE(name, nullptr) << id;
            EXPECT_TRUE(seen.insert(name->str()).second) << name->str();
        }
    }
    int mostFans = 0;
    for (const auto& role : MainManager::Instance().GetRoles())
        mostFans += role->GetMaxLevel();
    EXPECT_LT(ranking.GetRankByRank(1)->GetFans(), mostFans);
    EXPECT_GT(ranking.GetRankByRank(1)->GetFans(), 60000) << "the rivals go on past the first written top";
    EXPECT_EQ(ranking.GetMasterRank().GetRankNum(), rivals + 1);
    EXPECT_FALSE(ranking.CanClaim());

    const Rank& last = *ranking.GetRankByRank(rivals);
    MainManager::Instance().GetRole(1)->SetLevel(last.GetFans() + 1, true);
    EventManager::GetInstance().SendEvent(GE_ROLE_LEVEL_UP, 1);
    ranking.UpdateRank();
    EXPECT_EQ(ranking.GetMasterRank().GetRankNum(), rivals);
    EXPECT_TRUE(ranking.CanClaim());
}

} // namespace
