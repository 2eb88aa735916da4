// The main screen's four small panels on the real game: statistics, the name input, the offline gold
// and the double-gold offer, with rewarded videos from a test ad service.

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/LevelUpType.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "economy/StatsManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Runtime.h"
#include "features/jitian/JitianManager.h"
#include "support/BigNumberAssert.h"
#include "ui/common/TipInfoView.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/support/Legibility.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

class MainPanelsTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    static std::string Shown(BigNumber n) { return n.ToString(); }
    // The shared tip's text while it is up; empty when it is hidden.
    static std::string TipText()
    {
        TipInfoView* tip = TipInfoView::GetInstance();
        if (!tip || !tip->Owner().ActiveInHierarchy())
            return "";
        return tip->m_infoText->Text();
    }
    // A game whose last save was `away` seconds before now.
    void StartAfterAbsence(std::int64_t away)
    {
        SaveDataTools::SetLong(MainManager::SAVE_KEY_LAST_LOGIN,
                               engine::Runtime::Clock().NowTicks() - away * engine::TICKS_PER_SECOND);
        // At the last title, so collecting pays only the offline gold (no title reward joins it).
        SaveDataTools::SetInt("title", 40);
        StartGame();
    }
};

// --- Statistics

// Opening shows lifetime gold, prestiges done and the income per second, read once: the figures stay
// while the panel is open and are read again at the next opening.
TEST_F(MainPanelsTest, InfoShowsThreeFiguresWhenOpened)
{
    StartGame();
    Wallet().AddGold(BigNumber(12.5, 2));
    ASSERT_TRUE(Click("MainView/Header/InfoBtn"));
    ASSERT_TRUE(Visible("InfoView"));
    const std::string total = Shown(Wallet().GetTotalGold());
    EXPECT_EQ(Text("InfoView/Panel/TotalGold/Value"), total);
    EXPECT_EQ(Text("InfoView/Panel/Tours/Value"), std::to_string(JitianManager::Instance().GetJitianCount()));
    EXPECT_EQ(Text("InfoView/Panel/Income/Value"), Shown(Wallet().GetIncomePerSecond()));

    Wallet().AddGold(BigNumber(3.0, 3));
    Play(1.0);
    EXPECT_EQ(Text("InfoView/Panel/TotalGold/Value"), total);

    ASSERT_TRUE(Click("InfoView/Panel/CloseBtn"));
    EXPECT_FALSE(Visible("InfoView"));
    ASSERT_TRUE(Click("MainView/Header/InfoBtn"));
    EXPECT_EQ(Text("InfoView/Panel/TotalGold/Value"), Shown(Wallet().GetTotalGold()));
    EXPECT_NE(Text("InfoView/Panel/TotalGold/Value"), total);
}

// Regression: a year of play read "8760:00:06". The time played counts whole days past the first, and
// the longest such text fits its box in each language.
TEST_F(MainPanelsTest, InfoTimePlayedCountsDays)
{
    SaveDataTools::SetDouble(StatsManager::SAVE_KEY_PLAY_SECONDS, 365.0 * 86400.0 + 6.0);
    StartGame();
    const std::string value = "InfoView/Panel/Details/PlayTime/Value";
    const std::pair<engine::SystemLanguage, std::string> cases[] = {
        {engine::SystemLanguage::English, "365 days, 00:00:"},
        {engine::SystemLanguage::ChineseSimplified, "365天 00:00:"},
        {engine::SystemLanguage::ChineseTraditional, "365天 00:00:"},
    };
    for (const auto& [language, shown] : cases)
    {
        SCOPED_TRACE(shown);
        PlayerSettings::SetLanguage(language);
        ASSERT_TRUE(Click("MainView/Header/InfoBtn"));
        // The seconds move on while the game starts.
        EXPECT_EQ(Text(value).rfind(shown, 0), 0u) << Text(value);
        std::string why;
        EXPECT_TRUE(legibility::LabelFits(*Object(value), &why)) << why;
        ASSERT_TRUE(Click("InfoView/Panel/CloseBtn"));
    }
}

// Regression: the best income is looked at once a second, so a panel opened right after a level-up
// showed a best below the income per second above it. Opening counts the income at once.
TEST_F(MainPanelsTest, InfoBestIncomeIsNeverBelowTheIncomeShown)
{
    StartGame();
    Role* role = Wallet().GetRole(1);
    Wallet().AddGold(role->GetLevelUpGold(LevelUpType::Ten) * 2.0);
    ASSERT_TRUE(role->TryLevelUp(LevelUpType::Ten));
    ASSERT_TRUE(Wallet().GetIncomePerSecond() > StatsManager::Instance().GetBestIncome());
    ASSERT_TRUE(Click("MainView/Header/InfoBtn"));
    EXPECT_EQ(Text("InfoView/Panel/Details/BestIncome/Value"), Shown(Wallet().GetIncomePerSecond()));
    EXPECT_EQ(Text("InfoView/Panel/Details/BestIncome/Value"), Text("InfoView/Panel/Income/Value"));
}

// --- Player name

// An empty name is refused with "pleaseInput" and the panel stays; anything else, even one space, is
// saved as typed and shown on the main screen.
TEST_F(MainPanelsTest, NameIsSavedUnlessEmpty)
{
    struct Case
    {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {{"", false}, {" ", true}, {"Mabel Rose", true}};
    StartGame();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        const std::string before = Text("MainView/Header/Name");
        ASSERT_TRUE(Click("MainView/Header/ChangeNameBtn"));
        ASSERT_TRUE(Visible("MasterNameView"));
        Type("MasterNameView/Panel/InputBg/Input", c.typed);
        ASSERT_TRUE(Click("MasterNameView/Panel/SaveBtn"));
        if (c.accepted)
        {
            EXPECT_FALSE(Visible("MasterNameView"));
            EXPECT_EQ(Text("MainView/Header/Name"), c.typed);
            EXPECT_EQ(SaveDataTools::GetString(MainManager::SAVE_KEY_MASTER_NAME, "<none>"), c.typed);
        }
        else
        {
            EXPECT_TRUE(Visible("MasterNameView"));
            EXPECT_EQ(TipText(), Language::GetContent("pleaseInput"));
            EXPECT_EQ(Text("MainView/Header/Name"), before);
            EXPECT_FALSE(SaveDataTools::HasKey(MainManager::SAVE_KEY_MASTER_NAME));
            ASSERT_TRUE(Click("MasterNameView/Panel/CloseBtn"));
        }
    }
}

// The input starts empty until a name was saved (not with the default name), then with that name;
// closing saves nothing.
TEST_F(MainPanelsTest, NameInputStartsFromTheSavedName)
{
    StartGame();
    const std::string input = "MasterNameView/Panel/InputBg/Input";
    ASSERT_TRUE(Click("MainView/Header/ChangeNameBtn"));
    EXPECT_EQ(Object(input)->GetComponent<engine::InputField>()->Text(), "");
    Type(input, "Draft");
    ASSERT_TRUE(Click("MasterNameView/Panel/CloseBtn"));
    EXPECT_FALSE(SaveDataTools::HasKey(MainManager::SAVE_KEY_MASTER_NAME));
    EXPECT_EQ(Text("MainView/Header/Name"), Language::GetContent("newPlayerName"));

    Wallet().SetMasterName("Rosa");
    ASSERT_TRUE(Click("MainView/Header/ChangeNameBtn"));
    EXPECT_EQ(Object(input)->GetComponent<engine::InputField>()->Text(), "Rosa");
}

// --- Offline gold

// After 1000 s away the panel opens at start with the absence and the gold; closing collects it once.
TEST_F(MainPanelsTest, OfflineCloseCollectsOnce)
{
    StartAfterAbsence(1000);
    ASSERT_TRUE(Visible("OfflineView"));
    const BigNumber offline = Wallet().GetOffLineGold();
    EXPECT_EQ(Text("OfflineView/Panel/Away/Value"), "00:16:40");
    EXPECT_EQ(Text("OfflineView/Panel/Gold/Row/Value"), Shown(offline));

    const BigNumber before = Wallet().GetGold();
    ASSERT_TRUE(Click("OfflineView/Panel/CollectBtn"));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), before + offline));
    EXPECT_FALSE(Visible("OfflineView"));
    EXPECT_FALSE(Wallet().HasOffLineGold());
}

// The video pays twice the offline gold; closed early or not ready, nothing is collected and the panel
// stays for another try.
TEST_F(MainPanelsTest, OfflineDoubleNeedsACompletedVideo)
{
    StartAfterAbsence(1000);
    const BigNumber offline = Wallet().GetOffLineGold();
    const BigNumber before = Wallet().GetGold();

    m_ads->rewardedReady = false;
    ASSERT_TRUE(Click("OfflineView/Panel/DoubleBtn"));
    EXPECT_EQ(m_ads->rewardedShown, 0);
    EXPECT_EQ(TipText(), Language::GetContent("adNotReady"));

    m_ads->rewardedReady = true;
    ASSERT_TRUE(Click("OfflineView/Panel/DoubleBtn"));
    ASSERT_EQ(m_ads->rewardedShown, 1);
    m_ads->CloseRewardedEarly();
    EXPECT_TRUE(Visible("OfflineView"));
    EXPECT_TRUE(Wallet().HasOffLineGold());
    EXPECT_TRUE(SameValue(Wallet().GetGold(), before));

    ASSERT_TRUE(Click("OfflineView/Panel/DoubleBtn"));
    m_ads->FinishRewarded();
    EXPECT_TRUE(SameValue(Wallet().GetGold(), before + offline * 2.0));
    EXPECT_FALSE(Visible("OfflineView"));
    EXPECT_FALSE(Wallet().HasOffLineGold());
}

// An absence of five minutes or less opens nothing.
TEST_F(MainPanelsTest, ShortAbsenceOpensNoOfflinePanel)
{
    StartAfterAbsence(300);
    EXPECT_FALSE(Visible("OfflineView"));
}

// --- Double-gold offer

// A completed video adds three hours of double gold, saved, with the label updated at once.
TEST_F(MainPanelsTest, DoubleGoldOfferAddsThreeHours)
{
    StartGame();
    ASSERT_TRUE(Click("MainView/TopRow/DoubleGold/DoubleGoldTimeBtn"));
    ASSERT_TRUE(Visible("DoubleGoldTimeView"));

    ASSERT_TRUE(Click("DoubleGoldTimeView/Panel/AdBtn"));
    m_ads->CloseRewardedEarly();
    EXPECT_FLOAT_EQ(Wallet().GetDoubleGoldTime(), 0.0f);
    EXPECT_TRUE(Visible("DoubleGoldTimeView"));

    ASSERT_TRUE(Click("DoubleGoldTimeView/Panel/AdBtn"));
    m_ads->FinishRewarded();
    EXPECT_FLOAT_EQ(Wallet().GetDoubleGoldTime(), 10800.0f);
    EXPECT_FLOAT_EQ(SaveDataTools::GetFloat(MainManager::SAVE_KEY_DOUBLE_GOLD_TIME, 0.0f), 10800.0f);
    EXPECT_EQ(Text("MainView/TopRow/DoubleGold/Time"), "03:00:00");
    EXPECT_FALSE(Visible("DoubleGoldTimeView"));

    // The label counts down with the game a second at a time. Where in the second its refresh falls
    // depends on when the screen started, so the labels are followed frame by frame until the third.
    std::vector<std::string> shown{Text("MainView/TopRow/DoubleGold/Time")};
    for (int frame = 0; frame < 4 * 30 && shown.size() < 3; ++frame)
    {
        Play(FRAME);
        const std::string now = Text("MainView/TopRow/DoubleGold/Time");
        if (now != shown.back())
            shown.push_back(now);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"03:00:00", "02:59:59", "02:59:58"}));
}

// Closing the offer changes nothing.
TEST_F(MainPanelsTest, DoubleGoldOfferClose)
{
    StartGame();
    ASSERT_TRUE(Click("MainView/TopRow/DoubleGold/DoubleGoldTimeBtn"));
    ASSERT_TRUE(Click("DoubleGoldTimeView/Panel/CloseBtn"));
    EXPECT_FALSE(Visible("DoubleGoldTimeView"));
    EXPECT_EQ(m_ads->rewardedShown, 0);
    EXPECT_FLOAT_EQ(Wallet().GetDoubleGoldTime(), 0.0f);
}

} // namespace
