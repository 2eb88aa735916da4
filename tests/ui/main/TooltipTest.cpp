// The tooltips of the main screen with a pointer resting on them, as the window backend reports it:
// the level-up button's income gain and time to afford, a portrait's share of the income, the income's
// bonuses by source and the step button; shown only after a rest, gone when the pointer leaves, and a
// long press that shows it buys nothing.

#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/GameObject.h"
#include "engine/PointerHover.h"
#include "engine/Runtime.h"
#include "engine/UiInput.h"
#include "ui/common/TooltipView.h"
#include "ui/role/LevelUpNumBtn.h"
#include "ui/role/RoleTooltips.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

namespace
{

const std::string ROLE1 = "MainView/RoleList/Content/Role1/Show";

class TooltipTest : public MainScreenFixture
{
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        LevelUpNumBtn::ResetForTests();
        engine::PointerHover::Reset();
        engine::Runtime::App().SetSystemLanguage(engine::SystemLanguage::English);
        StartGame();
        EngineFrame(FRAME);
    }
    void TearDown() override
    {
        engine::PointerHover::Reset();
        MainScreenFixture::TearDown();
        LevelUpNumBtn::ResetForTests();
    }

    engine::Vec2 Centre(const std::string& path)
    {
        engine::GameObject* object = Object(path);
        return object ? object->WorldRect().Center() : engine::Vec2{};
    }
    void Rest(const std::string& path, double seconds)
    {
        engine::PointerHover::Moved(Centre(path));
        Play(seconds);
    }
    std::string Shown()
    {
        engine::GameObject* object = Object("TooltipView");
        const TooltipView* view = object ? object->GetComponent<TooltipView>() : nullptr;
        if (!view)
            return "<no tooltip view>";
        return Visible("TooltipView/Panel") ? view->GetShownText() : std::string();
    }
    static void SetGold(double gold)
    {
        MainManager& wallet = MainManager::Instance();
        wallet.ReduceGold(wallet.GetGold());
        wallet.AddGold(BigNumber(gold, 0));
    }
};

TEST_F(TooltipTest, LevelButtonSaysTheGainAndTheTimeToAffordIt)
{
    // Role 1's next level costs 40 and it earns 10 a second: with an empty wallet about four seconds.
    SetGold(0);
    Rest(ROLE1 + "/LevelUpBtn", 0.2);
    EXPECT_EQ(Shown(), "") << "not before the pointer has rested";
    Play(0.5);
    const std::string waiting = Shown();
    EXPECT_EQ(waiting.rfind("Lv +1: +", 0), 0u) << waiting;
    EXPECT_NE(waiting.find("gold per second\nAffordable in 00:00:0"), std::string::npos) << waiting;

    SetGold(1000);
    Play(0.1);
    EXPECT_NE(Shown().find("\nYou can pay for it now!"), std::string::npos) << Shown();

    engine::PointerHover::Left();
    Play(0.1);
    EXPECT_EQ(Shown(), "") << "gone once the pointer leaves the window";
}

// The wait is worded as a player reads it at every distance: a clock under a day, whole days past one
// (never hundreds of hours), and out of reach past a century, which is not the same as no income.
TEST_F(TooltipTest, LevelButtonWordsEveryLengthOfWait)
{
    SetGold(0);
    Role& role = *MainManager::Instance().GetRole(1);
    const std::regex clock("\nAffordable in \\d\\d:\\d\\d:\\d\\d at your income$");
    const std::regex days("\nAffordable in [\\d,]+ days, \\d\\d:\\d\\d:\\d\\d at your income$");
    const std::string far = "\n" + Language::GetContent("tipAffordableFar");
    std::set<std::string> seen;
    // Role 1 climbs until its next level costs over a century of its income; every kind of wait shows on
    // the way, whatever the tables' numbers.
    for (int level = 1; level < role.GetMaxLevel() && seen.size() < 3; level += 7)
    {
        role.SetLevel(level, false);
        const std::string text = RoleTooltips::LevelUpText(role);
        SCOPED_TRACE(text);
        const double wait = MainManager::Instance().GetSecondsUntilAffordable(
            GameDataManager::GetInstance().GetLevelUpCost(1, level));
        ASSERT_GT(wait, 0.0);
        if (wait < 86000.0)
        {
            EXPECT_TRUE(std::regex_search(text, clock));
            seen.insert("clock");
        }
        else if (wait >= 2 * 86400.0 && wait < 36000.0 * 86400.0)
        {
            EXPECT_TRUE(std::regex_search(text, days));
            seen.insert("days");
        }
        else if (wait > 37000.0 * 86400.0)
        {
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), far.size())), far);
            seen.insert("far");
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"clock", "days", "far"}));
}

TEST_F(TooltipTest, PortraitIncomeAndStepButtonExplainThemselves)
{
    struct Case
    {
        std::string path;
        std::string starts;
    };
    const Case cases[] = {
        {ROLE1 + "/Portrait", "Peach Lin: 100.0% of your income\n10 gold per second"},
        {"MainView/TopRow/Income", "Income multiplier by source\nCards ×1\nShowdowns ×1"},
        {"MainView/TopRow/LevelUpNumBtn",
         "x 1, x 10, x 100: that many levels\nGoal: up to the next showdown"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        Rest(c.path, 0.7);
        EXPECT_EQ(Shown().rfind(c.starts, 0), 0u) << Shown();
    }
    Rest("MainView/Background", 0.7);
    EXPECT_EQ(Shown(), "") << "the background has nothing to say";
}

TEST_F(TooltipTest, ALongPressShowsTheTooltipAndBuysNothing)
{
    SetGold(1000);
    const engine::Vec2 button = Centre(ROLE1 + "/LevelUpBtn");
    engine::PointerHover::Pressed(button);
    engine::UiInput::PointerDown(button);
    Play(0.7);
    EXPECT_NE(Shown().find("Lv +1"), std::string::npos) << Shown();
    engine::PointerHover::Released();
    engine::UiInput::PointerUp(button);
    Play(0.1);
    EXPECT_EQ(MainManager::Instance().GetRole(1)->GetLevel(), 1)
        << "the release after a long press bought a level";
}

} // namespace
