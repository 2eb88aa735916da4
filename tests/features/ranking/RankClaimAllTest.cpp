// Claim all on the fan ranking: nothing to claim pays and shows nothing; with rivals passed it claims
// each of them once, pays the diamonds of all of them and shows one dialog; a second press has nothing.

#include "core/DialogGate.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/MainManager.h"
#include "features/ranking/RankManager.h"
#include "rankinglist_data_generated.h"
#include "support/GameFixture.h"
#include "support/RewardCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

class RankClaimAllTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        CaptureRewards(m_shown);
    }
    static RankManager& Ranking() { return RankManager::Instance(); }
    // The fans of the rival `fromBottom` places above the last one (0: the last, the fewest fans).
    static int FansOf(int fromBottom)
    {
        std::vector<int> fans;
        for (const dataconfig::RANKINGLIST_DATA& row : GameDataManager::GetInstance().GetRankingList())
            fans.push_back(row.Fans());
        std::sort(fans.begin(), fans.end());
        return fans.at(static_cast<std::size_t>(fromBottom));
    }
    std::vector<DialogGate::Reward> m_shown;
};

TEST_F(RankClaimAllTest, NothingToClaimPaysAndShowsNothing)
{
    InitGameManagers();
    const int diamonds = MainManager::Instance().GetDiamond();
    EXPECT_EQ(Ranking().ClaimAll(), 0);
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds);
}

TEST_F(RankClaimAllTest, ClaimsEveryPassedRivalOnce)
{
    // Role 1 with more fans than the third rival from the bottom: the last three are passed.
    SaveDataTools::SetInt("role_1", FansOf(2) + 1);
    InitGameManagers();
    int passed = 0;
    int rewardDiamonds = 0;
    for (const auto& [id, rank] : Ranking().GetSystemRank())
        if (rank->CanClaim())
        {
            ++passed;
            rewardDiamonds += rank->GetRewardDiamond() +
                              (rank->GetRewardItem().IsDiamond() ? rank->GetRewardItem().GetCount() : 0);
        }
    ASSERT_EQ(passed, 3);
    const int diamonds = MainManager::Instance().GetDiamond();

    EXPECT_EQ(Ranking().ClaimAll(), 3);
    EXPECT_FALSE(Ranking().CanClaim());
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds + rewardDiamonds);
    ASSERT_EQ(m_shown.size(), 1u) << "one dialog for the lot";
    EXPECT_EQ(m_shown[0].diamond, rewardDiamonds);
    EXPECT_FALSE(m_shown[0].canAdDouble);

    EXPECT_EQ(Ranking().ClaimAll(), 0) << "claimed twice";
    EXPECT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds + rewardDiamonds);
}

} // namespace
