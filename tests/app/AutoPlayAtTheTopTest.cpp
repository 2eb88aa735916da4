// The scripted player against the top levels, on the test tables: with every role close to its top and
// gold beyond every price, a long stretch of play must stay bounded, where it used to buy 9 999 levels a
// press past the tables and grow the level caches without end.

#include "autoplay/AutoPlayer.h"
#include "core/EventManager.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class AutoPlayAtTheTopTest : public GameFixture
{
};

// Regression: past the last level row the price stopped growing while gold did not, so "max" bought
// 9 999 levels at every look and the per-level caches grew with them (2.4 GB seen in a 30-day run).
// Scenario: every role 30 levels below its top, 10^3015 gold (above every prestige bracket, so no tour
// clears it); the greedy player looks every second for ten minutes. Every role ends on its top, no
// level past a top is ever built by the tables, and the event queue is empty after each look.
TEST_F(AutoPlayAtTheTopTest, ALongRunAtTheTopStaysBounded)
{
    GameDataManager& data = GameDataManager::GetInstance();
    for (int type = 1; type <= MainManager::ROLE_COUNT; ++type)
        SaveDataTools::SetInt(Role::SAVE_KEY_ROLE + std::to_string(type), data.GetRoleMaxLevel(type) - 30);
    InitGameManagers();
    MainManager& wallet = MainManager::Instance();
    wallet.AddGold(BigNumber(1.0, 1005));
    AutoPlayer::Settings settings;
    settings.policy = AutoPlayer::Policy::Greedy;
    settings.ads = false;
    AutoPlayer player(settings);
    for (int second = 0; second < 600; ++second)
    {
        player.OnFrame(second);
        Frames(30, FRAME);
        ASSERT_EQ(EventManager::GetInstance().QueuedCount(), 0u) << "second " << second;
    }
    for (int type = 1; type <= MainManager::ROLE_COUNT; ++type)
    {
        SCOPED_TRACE(type);
        const Role& role = *wallet.GetRole(type);
        EXPECT_EQ(role.GetLevel(), role.GetMaxLevel());
        EXPECT_LE(data.HighestBuiltLevel(type), role.GetMaxLevel());
    }
}

} // namespace
