// The red points of the main screen's feature buttons: their 5-second timer and their own events.

#include "ui/main/MainBtn.h"

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "features/jitian/JitianManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{

// A lone feature button of a type, with its red point, in the active scene of the real game.
class MainBtnTest : public GameFixture
{
protected:
    MainBtn& MakeButton(MainBtn::Type type)
    {
        engine::GameObject* object = engine::SceneManager::GetActiveScene().CreateObject("FeatureBtn");
        engine::GameObject* point = engine::GameObject::Create("RedPoint", object);
        auto* button = object->AddComponent<MainBtn>();
        button->m_type = type;
        button->m_redPoint = point;
        EngineFrame(FRAME); // starts
        return *button;
    }
    void TearDown() override
    {
        engine::SceneManager::ResetForTests();
        GameFixture::TearDown();
    }
    // Enough lifetime gold for the prestige (its cooldown has not started on a fresh game), inside a
    // bracket: 10^180 itself lies on a bracket bound, which no bracket holds.
    static void MakePrestigeReady() { MainManager::Instance().AddGold(BigNumber(3.0, 60)); }
};

// The point starts from the rule; a later change shows only at the next 5-second refresh. A 7 s
// frame refreshes once and restarts the timer from 0, without carrying the 2 s over.
TEST_F(MainBtnTest, TimerRefreshesEveryFiveSeconds)
{
    InitGameManagers();
    MainBtn& button = MakeButton(MainBtn::Type::Jitian);
    EXPECT_FALSE(button.m_redPoint->ActiveSelf());

    MakePrestigeReady();
    ASSERT_TRUE(JitianManager::Instance().CanJitian());
    button.m_updateTime = 0.0f;
    EngineFrame(4.9f);
    EXPECT_FALSE(button.m_redPoint->ActiveSelf());
    EngineFrame(0.1f);
    EXPECT_TRUE(button.m_redPoint->ActiveSelf());
    EXPECT_FLOAT_EQ(button.m_updateTime, 0.0f);

    button.m_redPoint->SetActive(false);
    EngineFrame(7.0f);
    EXPECT_TRUE(button.m_redPoint->ActiveSelf());
    EXPECT_FLOAT_EQ(button.m_updateTime, 0.0f);
}

// A button refreshes at once on its own feature's event and ignores the others'.
TEST_F(MainBtnTest, RefreshesOnItsOwnEventsOnly)
{
    InitGameManagers();
    MainBtn& button = MakeButton(MainBtn::Type::Jitian);
    MakePrestigeReady();
    for (std::int32_t other : {GE_INVEST_VIEW_CLOSED, GE_ITEM_CHANGED, GE_RANK_CHANGED, GE_TASK_COMPLETED,
                               GE_REWARD_REFRESH, GE_REWARD_TIME_CHANGED})
    {
        SCOPED_TRACE(other);
        EventManager::GetInstance().SendEvent(other);
        EXPECT_FALSE(button.m_redPoint->ActiveSelf());
    }
    EventManager::GetInstance().SendEvent(GE_JITIAN_DONE);
    EXPECT_TRUE(button.m_redPoint->ActiveSelf());
}

// The battle button has no rule: its point never shows, whatever the game state.
TEST_F(MainBtnTest, BattlePointNeverShows)
{
    InitGameManagers();
    MainBtn& button = MakeButton(MainBtn::Type::Battle);
    MakePrestigeReady();
    button.m_redPoint->SetActive(true);
    EngineFrame(5.0f);
    EXPECT_FALSE(button.m_redPoint->ActiveSelf());
}

} // namespace
