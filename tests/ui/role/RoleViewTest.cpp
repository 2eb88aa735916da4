// The role panels on the real main screen and the test tables: locked and unlocked states, the covers,
// the earning bar, countdown and speed text, the shared level-up step, the showdown bar, the talk bubble
// and the unlock by video.

#include "ui/role/RoleView.h"

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/Buff.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "features/battle/BattleManager.h"
#include "support/BigNumberAssert.h"
#include "ui/common/TipInfoView.h"
#include "ui/role/LevelUpNumBtn.h"
#include "ui/role/RoleLevelLock.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/support/Legibility.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

const std::string SELECTOR = "MainView/TopRow/LevelUpNumBtn";

std::string Panel(int type)
{
    return "MainView/RoleList/Content/Role" + std::to_string(type);
}

class RoleViewTest : public MainScreenFixture
{
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        LevelUpNumBtn::ResetForTests();
        engine::Runtime::App().SetSystemLanguage(engine::SystemLanguage::English);
    }
    void TearDown() override
    {
        MainScreenFixture::TearDown();
        LevelUpNumBtn::ResetForTests();
    }

    // The game scene up, and one frame more: the role panels are made during the main screen's start
    // and start in the frame after.
    void StartRoles()
    {
        StartGame();
        EngineFrame(FRAME);
    }

    static MainManager& Wallet() { return MainManager::Instance(); }
    static Role& GetRole(int type) { return *Wallet().GetRole(type); }

    // Sets the wallet to exactly `gold` and lets the wallet's tick announce it.
    void SetGold(double gold)
    {
        BigNumber current = Wallet().GetGold();
        Wallet().ReduceGold(current);
        Wallet().AddGold(BigNumber(gold, 0));
        EngineFrame(FRAME);
    }
    // A speed bonus of `factor` for one role, then the refresh every panel does on a bonus change.
    static void SetSpeed(int type, float factor)
    {
        BuffManager::Instance().AddBuff(Buff::BuffSystem::Card, Buff::BuffType::SpeedAdd,
                                        static_cast<Buff::BuffTarget>(type), factor, 0);
        EventManager::GetInstance().SendEvent(GE_INVEST_CHANGED);
    }
    RoleView* View(int type)
    {
        engine::GameObject* object = Object(Panel(type));
        return object ? object->GetComponent<RoleView>() : nullptr;
    }
    float Fill(const std::string& path)
    {
        engine::GameObject* object = Object(path);
        engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image ? image->FillAmount() : -1.0f;
    }
};

// A first start: role 1 earns 10 gold a second on a bar without countdown (its cycle is 1 s) and offers
// its first level for 40; role 2 shows its silhouette, its price of 400 and the cover, since the wallet
// is empty; no role qualifies for the unlock by video.
TEST_F(RoleViewTest, FreshStartShowsRoleOneEarningAndRoleTwoLocked)
{
    StartRoles();
    const std::string one = Panel(1);
    EXPECT_TRUE(Visible(one + "/Show"));
    EXPECT_FALSE(Visible(one + "/Lock"));
    EXPECT_EQ(Text(one + "/Name"), "Peach Lin");
    EXPECT_EQ(Text(one + "/Show/Level"), "Lv.1");
    EXPECT_EQ(Text(one + "/Show/Earning/Text"), "10");
    EXPECT_TRUE(Visible(one + "/Show/Earning/Bar/Fill"));
    EXPECT_FALSE(Visible(one + "/Show/Earning/Countdown"));
    EXPECT_FALSE(Visible(one + "/Show/Earning/Effect"));
    EXPECT_EQ(Text(one + "/Show/LevelUpBtn/Num"), "Lv +1");
    EXPECT_EQ(Text(one + "/Show/LevelUpBtn/Price"), "40");
    EXPECT_TRUE(Visible(one + "/Show/LevelUpBtn/Cover"));

    const std::string two = Panel(2);
    EXPECT_FALSE(Visible(two + "/Show"));
    EXPECT_TRUE(Visible(two + "/Lock"));
    EXPECT_EQ(Text(two + "/Name"), "Milo Chen");
    EXPECT_EQ(Text(two + "/Lock/UnlockBtn/Price"), "400");
    EXPECT_TRUE(Visible(two + "/Lock/UnlockBtn/Cover"));
    for (int type = 2; type <= 10; ++type)
        EXPECT_FALSE(Visible(Panel(type) + "/Lock/AdUnlockBtn")) << "role " << type;
}

// The unlock cover follows the gold with the strict threshold: exactly the price is not enough, and the
// press is refused; one more and the cover goes, and the press unlocks role 2, whose 3 s cycle shows a
// countdown.
TEST_F(RoleViewTest, UnlockCoverAndUnlockFollowTheGold)
{
    StartRoles();
    const std::string two = Panel(2);
    SetGold(400);
    EXPECT_TRUE(Visible(two + "/Lock/UnlockBtn/Cover"));
    ASSERT_TRUE(Click(two + "/Lock/UnlockBtn")); // the cover does not catch the press
    EXPECT_TRUE(GetRole(2).IsLock());
    EXPECT_TRUE(Visible(two + "/Lock"));

    SetGold(401);
    EXPECT_FALSE(Visible(two + "/Lock/UnlockBtn/Cover"));
    ASSERT_TRUE(Click(two + "/Lock/UnlockBtn"));
    EXPECT_FALSE(GetRole(2).IsLock());
    EXPECT_TRUE(Visible(two + "/Show"));
    EXPECT_FALSE(Visible(two + "/Lock"));
    EXPECT_EQ(Text(two + "/Show/Level"), "Lv.1");
    EXPECT_TRUE(Visible(two + "/Show/Earning/Countdown"));
    EXPECT_EQ(Text(two + "/Show/Earning/Countdown"), "00:00:03");
}

// Countdown and bar for cycles around 3 s and a 10 s cycle 0.2 s in: the countdown shows from 3 s on,
// rounded up to whole seconds, and the bar is the elapsed part of the cycle.
TEST_F(RoleViewTest, CountdownShowsFromThreeSecondCycles)
{
    struct Case
    {
        int type;
        float speed; // base cycles: role 4 12 s, role 5 24 s, role 6 48 s
        float elapsed;
        bool countdown;
        const char* text;
        float fill;
    };
    const Case cases[] = {
        {4, 12.0f / 2.9f, 0.0f, false, "", 0.0f},
        {5, 8.0f, 0.0f, true, "00:00:03", 0.0f},
        {6, 4.8f, 0.2f, true, "00:00:10", 0.02f},
    };
    StartRoles();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        SetSpeed(c.type, c.speed);
        ASSERT_TRUE(GetRole(c.type).TryUnlock(true)); // every panel refreshes on the unlock
        GetRole(c.type).UpdateByTime(c.elapsed);
        View(c.type)->UiUpdateAddGoldTime();
        const std::string earning = Panel(c.type) + "/Show/Earning";
        EXPECT_TRUE(Visible(earning + "/Bar/Fill"));
        EXPECT_FALSE(Visible(earning + "/Effect"));
        EXPECT_EQ(Visible(earning + "/Countdown"), c.countdown);
        if (c.countdown)
        {
            EXPECT_EQ(Text(earning + "/Countdown"), c.text);
        }
        EXPECT_NEAR(Fill(earning + "/Bar/Fill"), c.fill, 1e-4);
    }
}

// The countdown text is rewritten only when its whole seconds change, and follows the cycle frame by
// frame.
TEST_F(RoleViewTest, CountdownFollowsTheCycle)
{
    StartRoles();
    SetGold(500);
    ASSERT_TRUE(Click(Panel(2) + "/Lock/UnlockBtn"));
    const std::string countdown = Panel(2) + "/Show/Earning/Countdown";
    Play(1.5);
    EXPECT_EQ(Text(countdown), "00:00:02");
    // The panel draws before the wallet ticks in a frame, so it may be one frame behind.
    EXPECT_NEAR(Fill(Panel(2) + "/Show/Earning/Bar/Fill"), GetRole(2).GetAddGoldTime() / 3.0f,
                FRAME / 3.0f + 1e-4);
    Play(1.0);
    EXPECT_EQ(Text(countdown), "00:00:01");
}

// Cycles of 0.25 s or shorter show the pulsing effect instead of the bar and the gold per second:
// exactly four cycles' gold at 0.25 s. Regression: a 0.125 s cycle pays eight cycles a second, and the
// text must say so instead of four cycles' gold.
TEST_F(RoleViewTest, ShortCyclesShowTheSpeedText)
{
    struct Case
    {
        int type;
        float speed; // base cycles 1, 3 and 6 s; gold per cycle at level 1: 10, 100 and 1,500
        bool bar;
        const char* text;
    };
    const Case cases[] = {
        {1, 4.0f, false, "40/sec"},
        {2, 24.0f, false, "800/sec"},
        {3, 6.0f / 0.26f, true, "1,500"},
    };
    StartRoles();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        SetSpeed(c.type, c.speed);
        if (GetRole(c.type).IsLock())
        {
            ASSERT_TRUE(GetRole(c.type).TryUnlock(true));
        }
        const std::string earning = Panel(c.type) + "/Show/Earning";
        EXPECT_EQ(Visible(earning + "/Bar/Fill"), c.bar);
        EXPECT_EQ(Visible(earning + "/Effect"), !c.bar);
        if (!c.bar)
        {
            EXPECT_FALSE(Visible(earning + "/Countdown"));
        }
        EXPECT_EQ(Text(earning + "/Text"), c.text);
    }
}

// The selector steps One, Ten, Hundred, Milestone, Max and back to One; each press reaches every panel
// once the posted event is delivered. Role 1's prices from level 1 are 40, 566 (ten levels, 40 growing
// 7.5 % a level), the level table's hundred levels and the levels up to its first milestone; Max with
// 420 gold buys 8 levels for 418.
TEST_F(RoleViewTest, SelectorStepsChangeEveryLevelUpButton)
{
    StartRoles();
    SetGold(420);
    BigNumber hundred;
    for (int level = 1; level <= 100; ++level)
    {
        BigNumber cost = GameDataManager::GetInstance().GetLevelUpCost(1, level);
        hundred.Add(cost);
    }
    const std::string hundredText = hundred.ToString();
    const std::int32_t toMilestone = BattleManager::Instance().GetNextLevel(1) - 1;
    ASSERT_GT(toMilestone, 1);
    BigNumber milestone;
    for (int level = 1; level <= toMilestone; ++level)
        milestone.Add(GameDataManager::GetInstance().GetLevelUpCost(1, level));
    const std::string milestoneCount = "Lv +" + std::to_string(toMilestone);
    struct Step
    {
        const char* selectorNum;
        const char* selectorText;
        const char* num;
        std::string price;
    };
    const Step steps[] = {
        {"x 10", "Qty", "Lv +10", "566"},
        {"x 100", "Qty", "Lv +100", hundredText},
        {"Goal", "Qty", milestoneCount.c_str(), milestone.ToString()},
        {"Qty", "Max", "Lv +8", "418"},
        {"x 1", "Qty", "Lv +1", "40"},
    };
    const std::string button = Panel(1) + "/Show/LevelUpBtn";
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.num);
        const std::string before = Text(button + "/Num");
        ASSERT_TRUE(Click(SELECTOR));
        EXPECT_EQ(Text(SELECTOR + "/Num"), s.selectorNum);
        EXPECT_EQ(Text(SELECTOR + "/Text"), s.selectorText);
        EXPECT_EQ(Text(button + "/Num"), before) << "the panels follow at the bus's tick, not in the press";
        EngineFrame(FRAME);
        EXPECT_EQ(Text(button + "/Num"), s.num);
        EXPECT_EQ(Text(button + "/Price"), s.price);
    }
    EXPECT_EQ(LevelUpNumBtn::GetLevelUpType(), LevelUpType::One);
}

// Max while not even one level is affordable offers one level at its price, under the cover; as the
// gold grows the count and price follow on the gold event alone.
TEST_F(RoleViewTest, MaxFollowsTheGold)
{
    StartRoles();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Click(SELECTOR));
    ASSERT_EQ(LevelUpNumBtn::GetLevelUpType(), LevelUpType::Max);
    SetGold(10);
    const std::string button = Panel(1) + "/Show/LevelUpBtn";
    EXPECT_EQ(Text(button + "/Num"), "Lv +1");
    EXPECT_EQ(Text(button + "/Price"), "40");
    EXPECT_TRUE(Visible(Panel(1) + "/Show/LevelUpBtn/Cover"));

    SetGold(420);
    EXPECT_EQ(Text(button + "/Num"), "Lv +8");
    EXPECT_EQ(Text(button + "/Price"), "418");
    EXPECT_FALSE(Visible(Panel(1) + "/Show/LevelUpBtn/Cover"));

    ASSERT_TRUE(Click(button));
    EXPECT_EQ(GetRole(1).GetLevel(), 9);
    EXPECT_EQ(Text(Panel(1) + "/Show/Level"), "Lv.9");
}

// Role 1 one level below its top: the last level is bought like any other; at the top the button's
// price reads MAX with no level count, stays covered whatever the gold and the selector, and a press
// buys nothing and says why in the tip.
TEST_F(RoleViewTest, TopLevelReadsMaxAndRefusesWithItsTip)
{
    StartRoles();
    Role& role = GetRole(1);
    const int top = role.GetMaxLevel();
    role.SetLevel(top - 1, false);
    EventManager::GetInstance().SendEvent(GE_ROLE_LEVEL_UP, 1);
    const std::string button = Panel(1) + "/Show/LevelUpBtn";
    // Gold far beyond the last level's price, wherever the tables end.
    Wallet().AddGold(GameDataManager::GetInstance().GetLevelUpCost(1, top - 1) * 1e6);
    EngineFrame(FRAME);
    EXPECT_EQ(Text(button + "/Num"), "Lv +1");
    EXPECT_NE(Text(button + "/Price"), "MAX");
    EXPECT_FALSE(Visible(button + "/Cover"));

    ASSERT_TRUE(Click(button));
    EXPECT_EQ(role.GetLevel(), top);
    for (int press = 0; press < 4; ++press)
    {
        SCOPED_TRACE(static_cast<int>(LevelUpNumBtn::GetLevelUpType()));
        EngineFrame(FRAME);
        EXPECT_EQ(Text(button + "/Price"), "MAX");
        EXPECT_EQ(Text(button + "/Num"), "");
        EXPECT_TRUE(Visible(button + "/Cover"));
        ASSERT_TRUE(Click(SELECTOR));
    }
    const BigNumber gold = Wallet().GetGold();
    ASSERT_TRUE(Click(button));
    EngineFrame(FRAME);
    EXPECT_EQ(role.GetLevel(), top);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), gold));
    EXPECT_TRUE(Visible("TipInfoView"));
    EXPECT_EQ(Text("TipInfoView/Text"), "Top level reached. There is nothing left to rehearse.");
}

// A fast run nobody watches: gold comes in frame after frame and role 2 is hired by its manager, and
// the texts that follow the gold wait; the first watched frame shows the wallet's gold, the income
// with role 2's share and role 1's cover as they stand, as a frame watched all along would.
TEST_F(RoleViewTest, GoldRefreshesWaitForTheNextWatchedFrame)
{
    StartRoles();
    SetGold(10);
    ASSERT_TRUE(Visible(Panel(1) + "/Show/LevelUpBtn/Cover"));
    engine::Engine::SetScreenWatched(false);
    Wallet().AddGold(BigNumber(5000, 0));
    for (int frame = 0; frame < 90; ++frame)
        EngineFrame(FRAME);
    ASSERT_TRUE(GetRole(2).TryUnlock(true));
    EngineFrame(FRAME);
    engine::Engine::WatchNextFrame();
    EngineFrame(FRAME);
    EXPECT_EQ(Text("MainView/Header/GoldBar/Gold"), Wallet().GetGold().ToString());
    EXPECT_EQ(Text("MainView/TopRow/Income/Value"), Wallet().GetIncomePerSecond().ToString());
    EXPECT_FALSE(Visible(Panel(1) + "/Show/LevelUpBtn/Cover"));
    EXPECT_TRUE(Visible(Panel(2) + "/Show"));
    engine::Engine::SetScreenWatched(true);
}

// A level-up of one level pays the price and shows the next level's price; with exactly the price in
// the wallet the cover stays and the press changes nothing.
TEST_F(RoleViewTest, LevelUpPaysAndRefreshes)
{
    StartRoles();
    const std::string button = Panel(1) + "/Show/LevelUpBtn";
    SetGold(40);
    EXPECT_TRUE(Visible(Panel(1) + "/Show/LevelUpBtn/Cover"));
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(GetRole(1).GetLevel(), 1);

    SetGold(100);
    EXPECT_FALSE(Visible(Panel(1) + "/Show/LevelUpBtn/Cover"));
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(Text(Panel(1) + "/Show/Level"), "Lv.2");
    EXPECT_EQ(Text(button + "/Price"), "43");
    EngineFrame(FRAME);
    EXPECT_FALSE(Visible(Panel(1) + "/Show/LevelUpBtn/Cover")); // 60 left, more than 43
}

// Which events refresh which panels: a level-up or card star only its own role's panel, the changes
// that touch every role (an unlock, bonuses, battles, a tour, double gold) all panels, whatever role
// they name. Role 1's level is changed without an event, so only a refresh shows it.
TEST_F(RoleViewTest, EventsRefreshTheirPanels)
{
    struct Case
    {
        GameEventId id;
        int param;
        bool refreshesRoleOne;
    };
    const Case cases[] = {
        {GE_ROLE_LEVEL_UP, 3, false},
        {GE_ROLE_LEVEL_UP, 1, true},
        {GE_ROLE_CARD_LEVEL_UP, 3, false},
        {GE_ROLE_CARD_LEVEL_UP, 1, true},
        {GE_ROLE_UNLOCKED, 3, true},
        {GE_INVEST_CHANGED, 3, true},
        {GE_BATTLE_COMPLETED, 3, true},
        {GE_JITIAN_DONE, 3, true},
        {GE_DOUBLE_GOLD_STATE_CHANGED, 3, true},
    };
    StartRoles();
    int level = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " for role " << c.param);
        const std::string shown = Text(Panel(1) + "/Show/Level");
        GetRole(1).SetLevel(++level, false);
        EventManager::GetInstance().SendEvent(c.id, c.param);
        EXPECT_EQ(Text(Panel(1) + "/Show/Level"), c.refreshesRoleOne ? "Lv." + std::to_string(level) : shown);
        if (!c.refreshesRoleOne)
            View(1)->UiUpdate();
    }
}

// The showdown bar runs from the last reached milestone to the next (role 1's are at 10, 25, 50, ...,
// 4000, then 5000 and 6000 under ids after every other): empty on a milestone, almost full one level
// below the next, half way from 4000 to 5000 across the id jump, full once all are reached.
TEST_F(RoleViewTest, MilestoneBarBetweenShowdownLevels)
{
    struct Case
    {
        int level;
        float fill;
    };
    const Case cases[] = {
        {1, 0.0f},           {9, 8.0f / 9.0f}, {10, 0.0f},
        {24, 14.0f / 15.0f}, {25, 0.0f},       {3999, 999.0f / 1000.0f},
        {4000, 0.0f},        {4500, 0.5f},     {6000, 1.0f},
        {6500, 1.0f},
    };
    StartRoles();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        GetRole(1).SetLevel(c.level, false);
        // The open milestones as a start at this level builds them.
        BattleManager::Instance().Init();
        View(1)->UiUpdate();
        EXPECT_NEAR(Fill(Panel(1) + "/Show/Milestone/Bar/Fill"), c.fill, 1e-4);
    }
}

// Tapping the portrait shows one of the role's three lines in its own bubble for 3 s; a shared tip
// raised meanwhile goes to the tip strip, not the bubble. A locked role does not talk.
TEST_F(RoleViewTest, PortraitTalksInItsOwnBubble)
{
    StartRoles();
    const std::string bubble = Panel(1) + "/Show/TalkBubble";
    ASSERT_FALSE(Visible(bubble));
    ASSERT_TRUE(Click(Panel(1) + "/Show/Portrait"));
    ASSERT_TRUE(Visible(bubble));
    const std::set<std::string> lines = {Language::GetContent("Talk101"), Language::GetContent("Talk102"),
                                         Language::GetContent("Talk103")};
    const std::string said = Text(bubble + "/Text");
    EXPECT_TRUE(lines.count(said)) << said;

    TipInfoView::GetInstance()->ShowInfo("shared tip", 2.0f);
    EXPECT_TRUE(Visible("TipInfoView"));
    EXPECT_EQ(Text(bubble + "/Text"), said);

    Play(2.9);
    EXPECT_TRUE(Visible(bubble));
    Play(0.2);
    EXPECT_FALSE(Visible(bubble));

    View(2)->ClickShowImg();
    EXPECT_FALSE(Visible(Panel(2) + "/Show/TalkBubble"));
}

// Every role's every line, in each language, and a line longer than any, fits inside the bubble, which
// keeps its size: a line too long for it steps its font down.
TEST_F(RoleViewTest, EveryTalkLineFitsItsBubble)
{
    StartRoles();
    const std::string bubble = Panel(1) + "/Show/TalkBubble";
    auto* talk = Object(bubble)->GetComponent<TipInfoView>();
    ASSERT_NE(talk, nullptr);
    const engine::Rect size = Object(bubble)->WorldRect();
    for (engine::SystemLanguage language :
         {engine::SystemLanguage::English, engine::SystemLanguage::ChineseSimplified,
          engine::SystemLanguage::ChineseTraditional})
    {
        PlayerSettings::SetLanguage(language);
        std::vector<std::string> said;
        for (int type = 1; type <= 10; ++type)
            for (int line = 1; line <= 3; ++line)
                said.push_back(Language::GetContent("Talk" + std::to_string(type * 100 + line)));
        // Two lines in one, longer than any in English: too long for the bubble at its own size.
        if (language == engine::SystemLanguage::English)
            said.push_back(said[0] + " " + said[1]);
        for (const std::string& line : said)
        {
            SCOPED_TRACE(line);
            talk->ShowInfo(line, 3.0f);
            EngineFrame(FRAME);
            std::string why;
            EXPECT_TRUE(legibility::LabelFits(*Object(bubble + "/Text"), &why)) << why;
            EXPECT_EQ(Object(bubble)->WorldRect(), size);
        }
    }
}

// With roles 1 to 5 unlocked and role 6 locked, role 7 offers the unlock by video and role 8 does not; a
// video closed early leaves role 7 locked, a completed one unlocks it without taking gold, and the
// offer moves on to role 9.
TEST_F(RoleViewTest, UnlockByVideo)
{
    StartRoles();
    for (int type = 2; type <= 5; ++type)
        ASSERT_TRUE(GetRole(type).TryUnlock(true));
    EXPECT_TRUE(Visible(Panel(7) + "/Lock/AdUnlockBtn"));
    EXPECT_FALSE(Visible(Panel(8) + "/Lock/AdUnlockBtn"));

    const BigNumber gold = Wallet().GetGold();
    ASSERT_TRUE(Click(Panel(7) + "/Lock/AdUnlockBtn"));
    ASSERT_EQ(m_ads->rewardedShown, 1);
    m_ads->CloseRewardedEarly();
    EXPECT_TRUE(GetRole(7).IsLock());

    ASSERT_TRUE(Click(Panel(7) + "/Lock/AdUnlockBtn"));
    m_ads->FinishRewarded();
    EXPECT_FALSE(GetRole(7).IsLock());
    EXPECT_TRUE(Visible(Panel(7) + "/Show"));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), gold));
    // Every panel follows the unlock: now role 9 qualifies (7 unlocked, 8 locked); role 8 does not (6 is
    // locked).
    EXPECT_TRUE(Visible(Panel(9) + "/Lock/AdUnlockBtn"));
    EXPECT_FALSE(Visible(Panel(8) + "/Lock/AdUnlockBtn"));
}

// The role-unlocked marker hides its object while its role is locked and shows it when that role, and
// not another, is unlocked.
TEST_F(RoleViewTest, RoleLevelLockFollowsItsRole)
{
    StartRoles();
    engine::GameObject* marker = engine::GameObject::Create("Marker", Object("MainView"));
    marker->AddComponent<RoleLevelLock>()->m_role = 2;
    EngineFrame(FRAME);
    EXPECT_FALSE(marker->ActiveSelf());

    ASSERT_TRUE(GetRole(3).TryUnlock(true));
    EXPECT_FALSE(marker->ActiveSelf());
    ASSERT_TRUE(GetRole(2).TryUnlock(true));
    EXPECT_TRUE(marker->ActiveSelf());
}

} // namespace
