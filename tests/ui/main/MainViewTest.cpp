// The main screen on the real game: what it shows, what its buttons do, and its pause and quit.

#include "ui/main/MainView.h"

#include "core/BigNumber.h"
#include "core/CommonTools.h"
#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "support/BigNumberAssert.h"
#include "ui/common/TipInfoView.h"
#include "ui/main/DevDialogsView.h"
#include "ui/role/RoleView.h"
#include "ui/support/MainScreenFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

const std::string GOLD = "MainView/Header/GoldBar/Gold";
const std::string DIAMOND = "MainView/Header/DiamondBar/Diamond";
const std::string NAME = "MainView/Header/Name";
const std::string TITLE = "MainView/Header/Title";
const std::string DOUBLE_TIME = "MainView/TopRow/DoubleGold/Time";
const std::string DOUBLE_EFFECT = "MainView/TopRow/DoubleGold/Effect";
const std::string ONE_HOUR = "DevDialogs/OneHourBtn";
const std::string EIGHT_HOURS = "DevDialogs/EightHourBtn";
const std::string ROLES = "MainView/RoleList/Content";

class MainViewTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    static std::string Shown(BigNumber n) { return n.ToString(); }
};

// A first start: the wallet's figures, the default name, the first title, no double gold running (the
// label at zero and the effect inviting to the offer) and no offline panel.
TEST_F(MainViewTest, FreshStartShowsTheWallet)
{
    StartGame();
    EXPECT_EQ(Text(GOLD), Shown(Wallet().GetGold()));
    EXPECT_EQ(Text(DIAMOND), "0");
    EXPECT_EQ(Text(NAME), Language::GetContent("newPlayerName"));
    EXPECT_FALSE(Text(NAME).empty());
    EXPECT_EQ(Text(TITLE), Language::GetContent("Title1"));
    EXPECT_EQ(Text(DOUBLE_TIME), "00:00:00");
    EXPECT_TRUE(Visible(DOUBLE_EFFECT));
    EXPECT_FALSE(Visible("OfflineView"));
}

// Ten role panels, one per role in role order, each given its role; the template itself stays hidden.
TEST_F(MainViewTest, OneRolePanelPerRoleInRoleOrder)
{
    StartGame();
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->RolePanelCount(), MainManager::ROLE_COUNT);
    engine::GameObject* content = Object(ROLES);
    ASSERT_NE(content, nullptr);
    int type = 0;
    for (const auto& child : content->Children())
    {
        if (child.get() == Main()->m_roleTemplate)
            continue;
        ++type;
        SCOPED_TRACE(child->Name());
        EXPECT_TRUE(child->ActiveInHierarchy());
        auto* view = child->GetComponent<RoleView>();
        ASSERT_NE(view, nullptr) << "the role template carries no RoleView";
        ASSERT_NE(view->m_role, nullptr);
        EXPECT_EQ(view->m_role->GetRoleType(), type);
    }
    EXPECT_EQ(type, MainManager::ROLE_COUNT);
    EXPECT_FALSE(Main()->m_roleTemplate->ActiveInHierarchy());
}

// Gold shows after the wallet's next tick announces it; diamonds and the name at once.
TEST_F(MainViewTest, LabelsFollowTheWallet)
{
    StartGame();
    Wallet().AddGold(BigNumber(5.0, 2)); // five million
    EngineFrame(FRAME);
    EXPECT_EQ(Text(GOLD), Shown(Wallet().GetGold()));
    EXPECT_NE(Text(GOLD).find('.'), std::string::npos) << "millions show with a unit suffix: " << Text(GOLD);

    Wallet().ChangeDiamond(25);
    EXPECT_EQ(Text(DIAMOND), "25");

    Wallet().SetMasterName("Mabel");
    EXPECT_EQ(Text(NAME), "Mabel");
}

// The label shows the time left rounded up to whole seconds, and the effect only while none is left.
TEST_F(MainViewTest, DoubleGoldLabelAndEffect)
{
    StartGame();
    struct Case
    {
        float seconds;
        const char* text;
        bool effect;
    };
    const Case cases[] = {
        {0.4f, "00:00:01", false},
        {10800.0f, "03:00:00", false},
        {3599.5f, "01:00:00", false},
        {0.0f, "00:00:00", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        Wallet().ChangeDoubleGoldTime(c.seconds - Wallet().GetDoubleGoldTime(), false);
        Main()->UiUpdateDoubleGoldTime();
        EXPECT_EQ(Text(DOUBLE_TIME), c.text);
        EXPECT_EQ(Visible(DOUBLE_EFFECT), c.effect);
    }
}

// A 2.5 s frame refreshes the label once and carries 1.5 s, so the very next frame refreshes again.
TEST_F(MainViewTest, DoubleGoldTimerCarriesTheRemainder)
{
    StartGame();
    Main()->m_updateTime = 0.0f;
    Wallet().ChangeDoubleGoldTime(100.0f, false); // the doubling's start shows at once
    EXPECT_EQ(Text(DOUBLE_TIME), "00:01:40");
    EngineFrame(2.5f); // the screen refreshes before the wallet ticks in a frame
    EXPECT_EQ(Text(DOUBLE_TIME), "00:01:40");
    EXPECT_NEAR(Main()->m_updateTime, 1.5f, 1e-4f);

    Wallet().ChangeDoubleGoldTime(50.0f, false); // 147.5 s left, unsaved: the label waits for its timer
    EXPECT_EQ(Text(DOUBLE_TIME), "00:01:40");
    EngineFrame(0.01f);
    EXPECT_EQ(Text(DOUBLE_TIME), "00:02:28");
    EXPECT_NEAR(Main()->m_updateTime, 0.51f, 1e-4f);
}

// Regression: after the double-gold offer's ad the label waited up to a second for its timer. A saved
// change refreshes it at once through the wallet's event.
TEST_F(MainViewTest, SavedDoubleGoldChangeRefreshesAtOnce)
{
    StartGame();
    Main()->m_updateTime = 0.0f;
    Wallet().ChangeDoubleGoldTime(10800.0f, true);
    EXPECT_EQ(Text(DOUBLE_TIME), "03:00:00");
    EXPECT_FALSE(Visible(DOUBLE_EFFECT));
}

// Regression: the wallet kept calling the hook of a main screen that was gone (a scene change); its
// events must not reach it either.
TEST_F(MainViewTest, WalletForgetsADestroyedMainScreen)
{
    StartGame();
    engine::GameObject::Destroy(Object("MainView"));
    EngineFrame(FRAME); // deleted at the end of the frame
    ASSERT_EQ(engine::GameObject::Find("Canvas/MainView"), nullptr);
    Wallet().ChangeDoubleGoldTime(60.0f, true); // must not reach the deleted screen (ASan would say)
    EXPECT_FLOAT_EQ(Wallet().GetDoubleGoldTime(), 60.0f);
}

// The time buttons are free: one hour of the current income, and eight hours exactly eight times that.
// They are a developer's shortcut, on the developer panel.
TEST_F(MainViewTest, TimeButtonsAddHoursOfIncome)
{
    DevDialogsView::SetEnabled(true);
    StartGame();
    const BigNumber income = Wallet().GetIncomePerSecond();
    ASSERT_TRUE(BigNumber(income).IsBiggerThanZero()) << "role 1 earns from the first start";

    BigNumber before = Wallet().GetGold();
    ASSERT_TRUE(Click(ONE_HOUR));
    const BigNumber oneHour = Wallet().GetGold() - before;
    EXPECT_TRUE(SameValue(oneHour, income * 3600.0));

    before = Wallet().GetGold();
    ASSERT_TRUE(Click(EIGHT_HOURS));
    const BigNumber eightHours = Wallet().GetGold() - before;
    EXPECT_TRUE(SameValue(eightHours, oneHour * 8.0, 1e-6));

    EngineFrame(FRAME);
    EXPECT_EQ(Text(GOLD), Shown(Wallet().GetGold()));
}

// The income per second is always on the main screen and follows what moves it: an unlock, a level,
// the double-gold period.
TEST_F(MainViewTest, IncomePerSecondFollowsTheRoles)
{
    StartGame();
    const std::string INCOME = "MainView/TopRow/Income/Value";
    EXPECT_EQ(Text(INCOME), Wallet().GetIncomePerSecond().ToString());
    const std::string before = Text(INCOME);

    Wallet().AddGold(BigNumber(1.0, 3)); // a thousand times a thousand
    ASSERT_TRUE(Wallet().GetRole(2)->TryUnlock(false));
    EngineFrame(FRAME);
    EXPECT_NE(Text(INCOME), before);
    EXPECT_EQ(Text(INCOME), Wallet().GetIncomePerSecond().ToString());

    const std::string unlocked = Text(INCOME);
    Wallet().ChangeDoubleGoldTime(60.0f, true);
    EngineFrame(FRAME);
    EXPECT_NE(Text(INCOME), unlocked);
    EXPECT_EQ(Text(INCOME), Wallet().GetIncomePerSecond().ToString());
}

// Regression: the free hour buttons multiplied a player's wallet from the main screen. Without the
// developer panel they are nowhere a player can reach.
TEST_F(MainViewTest, TimeButtonsStayOffTheShippedScreen)
{
    StartGame();
    EXPECT_FALSE(Visible(ONE_HOUR));
    EXPECT_FALSE(Visible(EIGHT_HOURS));
    std::function<void(const engine::GameObject&)> noTimeButtons = [&](const engine::GameObject& object)
    {
        EXPECT_NE(object.Name(), "OneHourBtn");
        EXPECT_NE(object.Name(), "EightHourBtn");
        for (const auto& child : object.Children())
            noTimeButtons(*child);
    };
    noTimeButtons(*Object("MainView"));
}

// A feature button shows exactly while its panel is part of the scene, and then opens it.
TEST_F(MainViewTest, FeatureButtonsFollowTheirPanels)
{
    struct Feature
    {
        const char* button;
        const char* panel;
    };
    const Feature features[] = {
        {"MainView/BottomBar/Buttons/InvestBtn", "InvestView"},
        {"MainView/BottomBar/Buttons/BattleBtn", "BattleView"},
        {"MainView/BottomBar/Buttons/JitianBtn", "JitianView"},
        {"MainView/BottomBar/Buttons/BoxBtn", "BoxView"},
        {"MainView/BottomBar/Buttons/RankBtn", "RankView"},
        {"MainView/BottomBar/Buttons/TaskBtn", "TaskView"},
        {"MainView/TopRow/Side/RewardBtn", "RewardView"},
        {"MainView/TopRow/Side/SignBtn", "SignView"},
    };
    StartGame();
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (const Feature& f : features)
    {
        SCOPED_TRACE(f.panel);
        EXPECT_EQ(Visible(f.button), MainView::HasPanel(f.panel));
        // A stand-in panel for the features not in the game yet.
        if (!MainView::HasPanel(f.panel))
            engine::GameObject::Create(f.panel, canvas)->SetActive(false);
    }
    Main()->UiUpdateFeatureButtons();
    for (const Feature& f : features)
    {
        SCOPED_TRACE(f.panel);
        ASSERT_TRUE(Visible(f.button));
        Object(f.panel)->SetActive(false);
        EXPECT_TRUE(Click(f.button));
        EXPECT_TRUE(Visible(f.panel));
    }
}

// The contest button only tells the player it is coming, for 2 seconds.
TEST_F(MainViewTest, ContestButtonShowsItsTip)
{
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/MatchBtn"));
    TipInfoView* tip = TipInfoView::GetInstance();
    ASSERT_NE(tip, nullptr) << "the game scene has no tip panel";
    EXPECT_TRUE(tip->Owner().ActiveInHierarchy());
    EXPECT_EQ(tip->m_infoText->Text(), Language::GetContent("matchInfo"));
    EXPECT_FLOAT_EQ(tip->m_showTime, 2.0f);
}

// Both diamond buttons open the diamond shop.
TEST_F(MainViewTest, DiamondButtonsOpenTheShop)
{
    StartGame();
    for (const char* button :
         {"MainView/Header/DiamondBar/AddDiamondBtn", "MainView/BottomBar/Buttons/ShopBtn"})
    {
        SCOPED_TRACE(button);
        ASSERT_TRUE(MainView::HasPanel("ShopView")) << "the game scene has no diamond shop";
        Object("ShopView")->SetActive(false);
        EXPECT_TRUE(Click(button));
        EXPECT_TRUE(Visible("ShopView"));
    }
}

// Minimising saves at once, login time included; a return after more than five minutes opens the
// offline panel with the absence and its gold; a short one does not.
TEST_F(MainViewTest, PauseSavesAndResumeOpensTheOfflinePanel)
{
    StartGame();
    engine::Application& app = engine::Runtime::App();
    struct Case
    {
        std::int64_t away;
        bool panel;
        const char* awayText;
    };
    const Case cases[] = {{200, false, ""}, {1000, true, "00:16:40"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.away);
        Wallet().AddGold(BigNumber(1.0, 1));
        app.NotifyPause(true);
        EXPECT_EQ(SaveDataTools::GetLong(MainManager::SAVE_KEY_LAST_LOGIN, 0), Clock().NowTicks());
        EXPECT_TRUE(
            SameValue(SaveDataTools::GetBigNumber(MainManager::SAVE_KEY_GOLD, 0.0, 0), Wallet().GetGold()));
        EXPECT_FALSE(SaveDataTools::NeedSave());

        Clock().AdvanceSeconds(static_cast<double>(c.away));
        const BigNumber income = Wallet().GetIncomePerSecond();
        app.NotifyPause(false);
        EXPECT_EQ(Visible("OfflineView"), c.panel);
        if (!c.panel)
            continue;
        EXPECT_EQ(Text("OfflineView/Panel/Away/Value"), c.awayText);
        EXPECT_EQ(Text("OfflineView/Panel/Gold/Row/Value"), Shown(income * static_cast<double>(c.away)));
    }
}

// Back again while the offline panel is still open: the absence counts from the older save, and the
// open panel shows the new, larger figures.
TEST_F(MainViewTest, ResumeWithThePanelOpenReplacesItsFigures)
{
    StartGame();
    engine::Application& app = engine::Runtime::App();
    app.NotifyPause(true);
    Clock().AdvanceSeconds(1000.0);
    app.NotifyPause(false);
    ASSERT_TRUE(Visible("OfflineView"));

    app.NotifyPause(true); // offline gold waits, so the login time stays at the first pause
    Clock().AdvanceSeconds(500.0);
    const BigNumber income = Wallet().GetIncomePerSecond();
    app.NotifyPause(false);
    EXPECT_TRUE(Visible("OfflineView"));
    EXPECT_EQ(Text("OfflineView/Panel/Away/Value"), "00:25:00");
    EXPECT_EQ(Text("OfflineView/Panel/Gold/Row/Value"), Shown(income * 1500.0));
}

// Closing the window saves what only the wallet's memory held.
TEST_F(MainViewTest, QuitSaves)
{
    StartGame();
    Wallet().AddGold(BigNumber(7.0, 3));
    Wallet().ChangeDoubleGoldTime(90.0f, false);
    engine::Runtime::App().NotifyQuit();
    EXPECT_TRUE(
        SameValue(SaveDataTools::GetBigNumber(MainManager::SAVE_KEY_GOLD, 0.0, 0), Wallet().GetGold()));
    EXPECT_FLOAT_EQ(SaveDataTools::GetFloat(MainManager::SAVE_KEY_DOUBLE_GOLD_TIME, 0.0f), 90.0f);
    EXPECT_FALSE(SaveDataTools::NeedSave());
}

} // namespace
