// Every text a player must read on the shipped screens stands out from what lies behind it by at least
// 4.5:1, the guideline floor for body text, measured from the real layouts and sprites, and the longest
// texts fit their boxes in every language. The role rows'
// prices are checked in both states: plain and dimmed by their cover when the wallet cannot pay; the
// rows the panels build at run time in every state they can show.

#include "ui/support/Legibility.h"

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/TextMeasure.h"
#include "features/invest/InvestManager.h"
#include "features/ranking/RankManager.h"
#include "features/tasks/TaskManager.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The comparison in ExpectLegible is greater-or-equal, so a ratio of exactly 4.5 passes, while mid
// grey on white at 4.48 fails.
constexpr double FLOOR = 4.5;

// One measurement, held as paths and not as object pointers. A list of cases can therefore be
// written before the scene exists and used again after rows change, because ExpectLegible looks
// the objects up afresh on each call.
struct Case
{
    // Path of the text object. It also serves as the name of the case in failure messages.
    std::string label;
    // Path of the object whose look the text is measured against. It need not be the direct
    // parent: CommonRewardView's AdBtn/Ready is measured against the panel, not the button. It may
    // also be the text's own path, as for KeysView's Escape/Key.
    std::string background;
    // Paths of layers lying over the background, such as a dimming cover, passed to the
    // measurement in the order listed. The empty default lets plain entries give just the two
    // paths.
    std::vector<std::string> between = {};
};

// Must stay above CASES: objects at namespace scope in one source file are initialised in order of
// definition, and CASES builds its paths from this string while it is being initialised.
const std::string ROLE = "MainView/RoleList/Content/Role1";

const std::vector<Case> CASES = {
    // the role rows: captions on the buttons, with and without the cover, and the row's own texts
    {ROLE + "/Show/LevelUpBtn/Num", ROLE + "/Show/LevelUpBtn"},
    {ROLE + "/Show/LevelUpBtn/Price", ROLE + "/Show/LevelUpBtn"},
    {ROLE + "/Show/LevelUpBtn/Num", ROLE + "/Show/LevelUpBtn", {ROLE + "/Show/LevelUpBtn/Cover"}},
    {ROLE + "/Show/LevelUpBtn/Price", ROLE + "/Show/LevelUpBtn", {ROLE + "/Show/LevelUpBtn/Cover"}},
    {ROLE + "/Lock/UnlockBtn/Caption", ROLE + "/Lock/UnlockBtn"},
    {ROLE + "/Lock/UnlockBtn/Price", ROLE + "/Lock/UnlockBtn"},
    {ROLE + "/Lock/UnlockBtn/Caption", ROLE + "/Lock/UnlockBtn", {ROLE + "/Lock/UnlockBtn/Cover"}},
    {ROLE + "/Lock/UnlockBtn/Price", ROLE + "/Lock/UnlockBtn", {ROLE + "/Lock/UnlockBtn/Cover"}},
    {ROLE + "/Lock/AdUnlockBtn/Caption", ROLE + "/Lock/AdUnlockBtn"},
    {ROLE + "/Lock/Hint", ROLE},
    {ROLE + "/Show/RoomBtn/Caption", ROLE + "/Show/RoomBtn"},
    {ROLE + "/Name", ROLE},
    {ROLE + "/Show/Level", ROLE},
    {ROLE + "/Show/Milestone/Caption", ROLE},
    {ROLE + "/Show/MilestoneDone/Caption", ROLE},
    {ROLE + "/Show/Earning/Text", ROLE},
    {ROLE + "/Show/Earning/Countdown", ROLE},
    {ROLE + "/Show/PayoutFloat", ROLE},
    // the main screen
    {"MainView/TopRow/LevelUpNumBtn/Text", "MainView/TopRow/LevelUpNumBtn"},
    {"MainView/TopRow/LevelUpNumBtn/Num", "MainView/TopRow/LevelUpNumBtn"},
    {"MainView/Header/Name", "MainView/Header"},
    {"MainView/TopRow/Income/Caption", "MainView/TopRow/Income"},
    {"MainView/TopRow/Income/Value", "MainView/TopRow/Income"},
    {"MainView/Header/GoldBar/Gold", "MainView/Header/GoldBar"},
    {"MainView/Header/DiamondBar/Diamond", "MainView/Header/DiamondBar"},
    // the common dialogs
    {"ConfirmView/Panel/ConfirmBtn/Text", "ConfirmView/Panel/ConfirmBtn"},
    {"ConfirmView/Panel/CancelBtn/Text", "ConfirmView/Panel/CancelBtn"},
    {"CommonRewardView/Panel/ConfirmBtn/Text", "CommonRewardView/Panel/ConfirmBtn"},
    {"CommonRewardView/Panel/AdBtn/Text", "CommonRewardView/Panel/AdBtn"},
    {"CommonRewardView/Panel/AdBtn/Ready", "CommonRewardView/Panel"},
    {"CommonRewardView/Panel/AdBtn/NotReady", "CommonRewardView/Panel"},
    {"CommonRewardView/Panel/Rewards/Gold", "CommonRewardView/Panel"},
    {"CommonRewardView/Panel/Rewards/Diamond", "CommonRewardView/Panel"},
    {"CommonRewardView/Panel/Double", "CommonRewardView/Panel"},
    // the main screen's dialogs
    {"OfflineView/Panel/CollectBtn/Caption", "OfflineView/Panel/CollectBtn"},
    {"OfflineView/Panel/DoubleBtn/Caption", "OfflineView/Panel/DoubleBtn"},
    {"OfflineView/Panel/Gold/Row/Value", "OfflineView/Panel/Gold"},
    {"OfflineView/Panel/Gold/Caption", "OfflineView/Panel/Gold"},
    {"OfflineView/Panel/Away/Caption", "OfflineView/Panel/Away"},
    {"InfoView/Panel/Income/Caption", "InfoView/Panel/Income"},
    {"InfoView/Panel/TotalGold/Caption", "InfoView/Panel/TotalGold"},
    {"InfoView/Panel/Tours/Caption", "InfoView/Panel/Tours"},
    {"MasterNameView/Panel/SaveBtn/Caption", "MasterNameView/Panel/SaveBtn"},
    {"MasterNameView/Panel/Hint", "MasterNameView/Panel"},
    {"MasterNameView/Panel/Length", "MasterNameView/Panel"},
    {"DoubleGoldTimeView/Panel/AdBtn/Caption", "DoubleGoldTimeView/Panel/AdBtn"},
    // the settings panel
    {"SettingsView/Panel/Sfx/Caption", "SettingsView/Panel"},
    {"SettingsView/Panel/Sfx/Btn/Text", "SettingsView/Panel/Sfx/Btn"},
    {"SettingsView/Panel/Sfx/Volume", "SettingsView/Panel"},
    {"SettingsView/Panel/Sfx/Down/Text", "SettingsView/Panel/Sfx/Down"},
    {"SettingsView/Panel/Music/Up/Text", "SettingsView/Panel/Music/Up"},
    {"SettingsView/Panel/KeysBtn/Text", "SettingsView/Panel/KeysBtn"},
    {"KeysView/Panel/Escape/Text", "KeysView/Panel"},
    {"KeysView/Panel/Escape/Key", "KeysView/Panel/Escape/Key"},
    {"KeysView/Panel/F11/Text", "KeysView/Panel"},
    {"SettingsView/Panel/FullScreen/Caption", "SettingsView/Panel"},
    // the shop and the role room
    {"ShopView/Panel/Item1/BuyBtn/Text", "ShopView/Panel/Item1/BuyBtn"},
    {"ShopView/Panel/Item1/Price", "ShopView/Panel/Item1"},
    {"ShopView/Panel/Item6/Num", "ShopView/Panel/Item6"},
    {"ShopView/Panel/Balance/Text", "ShopView/Panel/Balance"},
    {"RoomView/Window/CardsCaption", "RoomView/Window"},
    {"RoomView/Window/Profile/Caption", "RoomView/Window"},
    {"RoomView/Window/Hint", "RoomView/Window"},
    {"RoomView/Window/Level", "RoomView/Window"},
    // the panels of the boxes, ranking, tasks, sponsors, showdowns, grand tour, sign-in, reward box,
    // gold event and tap bonus
    {"BoxView/Panel/Title", "BoxView/Panel"},
    {"BoxView/Panel/Info", "BoxView/Panel"},
    {"BoxView/Panel/Box1/Name", "BoxView/Panel/Box1"},
    {"BoxView/Panel/Box1/HasBox/Owned/Caption", "BoxView/Panel/Box1/HasBox/Owned"},
    {"BoxView/Panel/Box1/HasBox/Owned/Count", "BoxView/Panel/Box1/HasBox/Owned"},
    {"BoxView/Panel/Box1/HasBox/OpenBtn/Text", "BoxView/Panel/Box1/HasBox/OpenBtn"},
    {"BoxView/Panel/Box1/NoBox/PriceBg/Price", "BoxView/Panel/Box1/NoBox/PriceBg"},
    {"BoxView/Panel/Box1/NoBox/BuyBtn/Text", "BoxView/Panel/Box1/NoBox/BuyBtn"},
    {"BoxView/Panel/Box2/Name", "BoxView/Panel/Box2"},
    {"BoxView/Panel/Box2/HasBox/Owned/Caption", "BoxView/Panel/Box2/HasBox/Owned"},
    {"BoxView/Panel/Box2/HasBox/Owned/Count", "BoxView/Panel/Box2/HasBox/Owned"},
    {"BoxView/Panel/Box2/HasBox/OpenBtn/Text", "BoxView/Panel/Box2/HasBox/OpenBtn"},
    {"BoxView/Panel/Box2/NoBox/PriceBg/Price", "BoxView/Panel/Box2/NoBox/PriceBg"},
    {"BoxView/Panel/Box2/NoBox/BuyBtn/Text", "BoxView/Panel/Box2/NoBox/BuyBtn"},
    {"BoxView/Panel/Box3/Name", "BoxView/Panel/Box3"},
    {"BoxView/Panel/Box3/HasBox/Owned/Caption", "BoxView/Panel/Box3/HasBox/Owned"},
    {"BoxView/Panel/Box3/HasBox/Owned/Count", "BoxView/Panel/Box3/HasBox/Owned"},
    {"BoxView/Panel/Box3/HasBox/OpenBtn/Text", "BoxView/Panel/Box3/HasBox/OpenBtn"},
    {"BoxView/Panel/Box3/NoBox/PriceBg/Price", "BoxView/Panel/Box3/NoBox/PriceBg"},
    {"BoxView/Panel/Box3/NoBox/BuyBtn/Text", "BoxView/Panel/Box3/NoBox/BuyBtn"},
    {"BoxView/Panel/Box4/Name", "BoxView/Panel/Box4"},
    {"BoxView/Panel/Box4/HasBox/Owned/Caption", "BoxView/Panel/Box4/HasBox/Owned"},
    {"BoxView/Panel/Box4/HasBox/Owned/Count", "BoxView/Panel/Box4/HasBox/Owned"},
    {"BoxView/Panel/Box4/HasBox/OpenBtn/Text", "BoxView/Panel/Box4/HasBox/OpenBtn"},
    {"BoxView/Panel/Box4/NoBox/PriceBg/Price", "BoxView/Panel/Box4/NoBox/PriceBg"},
    {"BoxView/Panel/Box4/NoBox/BuyBtn/Text", "BoxView/Panel/Box4/NoBox/BuyBtn"},
    {"BoxView/Result/Panel/Title", "BoxView/Result/Panel"},
    {"BoxView/Result/Panel/Items/Item1/Count", "BoxView/Result/Panel/Items/Item1"},
    {"BoxView/Result/Panel/Items/Item1/Name", "BoxView/Result/Panel/Items/Item1"},
    {"BoxView/Result/Panel/Items/Item2/Count", "BoxView/Result/Panel/Items/Item2"},
    {"BoxView/Result/Panel/Items/Item2/Name", "BoxView/Result/Panel/Items/Item2"},
    {"BoxView/Result/Panel/Items/Item3/Count", "BoxView/Result/Panel/Items/Item3"},
    {"BoxView/Result/Panel/Items/Item3/Name", "BoxView/Result/Panel/Items/Item3"},
    {"BoxView/Result/Panel/Items/Item4/Count", "BoxView/Result/Panel/Items/Item4"},
    {"BoxView/Result/Panel/Items/Item4/Name", "BoxView/Result/Panel/Items/Item4"},
    {"BoxView/Result/Panel/Items/Item5/Count", "BoxView/Result/Panel/Items/Item5"},
    {"BoxView/Result/Panel/Items/Item5/Name", "BoxView/Result/Panel/Items/Item5"},
    {"BoxView/Result/Panel/Items/Item6/Count", "BoxView/Result/Panel/Items/Item6"},
    {"BoxView/Result/Panel/Items/Item6/Name", "BoxView/Result/Panel/Items/Item6"},
    {"BoxView/Result/Panel/CloseBtn/Text", "BoxView/Result/Panel/CloseBtn"},
    {"RankView/Panel/Title", "RankView/Panel"},
    {"RankView/Panel/Info", "RankView/Panel"},
    {"RankView/Panel/Headings/Rank", "RankView/Panel"},
    {"RankView/Panel/Headings/Name", "RankView/Panel"},
    {"RankView/Panel/Headings/Fans", "RankView/Panel"},
    {"RankView/Panel/Headings/Reward", "RankView/Panel"},
    {"RankView/Panel/Master/Caption", "RankView/Panel"},
    {"TaskView/Panel/Title", "TaskView/Panel"},
    {"TaskView/Panel/Info", "TaskView/Panel"},
    {"InvestView/Panel/Title", "InvestView/Panel"},
    {"InvestView/Panel/Info", "InvestView/Panel"},
    {"InvestView/Panel/Empty", "InvestView/Panel"},
    {"InvestView/Panel/ItemTemplate/Buff", "InvestView/Panel/ItemTemplate"},
    {"InvestView/Panel/ItemTemplate/Price/Value", "InvestView/Panel/ItemTemplate"},
    {"InvestView/Panel/ItemTemplate/BuyBtn/Text", "InvestView/Panel/ItemTemplate/BuyBtn"},
    {"InvestView/Panel/OneKeyBtn/Text", "InvestView/Panel/OneKeyBtn"},
    {"BattleView/Panel/Title", "BattleView/Panel"},
    {"BattleView/Panel/Info", "BattleView/Panel"},
    {"BattleView/Panel/Won/Caption", "BattleView/Panel/Won"},
    {"BattleView/Panel/Won/Value", "BattleView/Panel/Won"},
    {"BattleView/Panel/Tabs/Tab1/Level", "BattleView/Panel/Tabs/Tab1"},
    {"BattleView/Panel/Tabs/Tab2/Level", "BattleView/Panel/Tabs/Tab2"},
    {"BattleView/Panel/Tabs/Tab3/Level", "BattleView/Panel/Tabs/Tab3"},
    {"BattleView/Panel/Tabs/Tab4/Level", "BattleView/Panel/Tabs/Tab4"},
    {"BattleView/Panel/Tabs/Tab5/Level", "BattleView/Panel/Tabs/Tab5"},
    {"BattleView/Panel/Tabs/Tab6/Level", "BattleView/Panel/Tabs/Tab6"},
    {"BattleView/Panel/Tabs/Tab7/Level", "BattleView/Panel/Tabs/Tab7"},
    {"BattleView/Panel/Tabs/Tab8/Level", "BattleView/Panel/Tabs/Tab8"},
    {"BattleView/Panel/Tabs/Tab9/Level", "BattleView/Panel/Tabs/Tab9"},
    {"BattleView/Panel/Tabs/Tab10/Level", "BattleView/Panel/Tabs/Tab10"},
    {"BattleView/Panel/ItemTemplate/Effect", "BattleView/Panel/ItemTemplate"},
    {"BattleView/Panel/ItemTemplate/Won/Text", "BattleView/Panel/ItemTemplate/Won"},
    {"JitianView/Panel/Title", "JitianView/Panel"},
    {"JitianView/Panel/Desc", "JitianView/Panel"},
    {"JitianView/Panel/Renown/Caption", "JitianView/Panel/Renown"},
    {"JitianView/Panel/Renown/Value", "JitianView/Panel/Renown"},
    {"JitianView/Panel/Renown/Buff", "JitianView/Panel/Renown"},
    {"JitianView/Panel/Income", "JitianView/Panel"},
    {"JitianView/Panel/Conditions/Caption", "JitianView/Panel/Conditions"},
    {"JitianView/Panel/Conditions/Gold/Ready/Text", "JitianView/Panel/Conditions/Gold/Ready"},
    {"JitianView/Panel/Conditions/Gold/NotReady/Text", "JitianView/Panel/Conditions/Gold/NotReady"},
    {"JitianView/Panel/Conditions/Gold/Caption", "JitianView/Panel/Conditions/Gold"},
    {"JitianView/Panel/Conditions/Gold/Value", "JitianView/Panel/Conditions/Gold"},
    {"JitianView/Panel/Conditions/Gold/Time", "JitianView/Panel/Conditions/Gold"},
    {"JitianView/Panel/Conditions/Time/Ready/Text", "JitianView/Panel/Conditions/Time/Ready"},
    {"JitianView/Panel/Conditions/Time/NotReady/Text", "JitianView/Panel/Conditions/Time/NotReady"},
    {"JitianView/Panel/Conditions/Time/Caption", "JitianView/Panel/Conditions/Time"},
    {"JitianView/Panel/Conditions/Time/Value", "JitianView/Panel/Conditions/Time"},
    {"JitianView/Panel/Conditions/Time/SpeedUpBtn/Text", "JitianView/Panel/Conditions/Time/SpeedUpBtn"},
    {"JitianView/Panel/Conditions/Bracket/Ready/Text", "JitianView/Panel/Conditions/Bracket/Ready"},
    {"JitianView/Panel/Conditions/Bracket/NotReady/Text", "JitianView/Panel/Conditions/Bracket/NotReady"},
    {"JitianView/Panel/Conditions/Bracket/Caption", "JitianView/Panel/Conditions/Bracket"},
    {"JitianView/Panel/Conditions/Bracket/Value", "JitianView/Panel/Conditions/Bracket"},
    {"JitianView/Panel/Next/Caption", "JitianView/Panel/Next"},
    {"JitianView/Panel/Next/Value", "JitianView/Panel/Next"},
    {"JitianView/Panel/Next/Buff", "JitianView/Panel/Next"},
    {"JitianView/Panel/JitianBtn/Text", "JitianView/Panel/JitianBtn"},
    {"JitianConfirmView/Panel/Title", "JitianConfirmView/Panel"},
    {"JitianConfirmView/Panel/Info", "JitianConfirmView/Panel"},
    {"JitianConfirmView/Panel/NotAdBtn/Text", "JitianConfirmView/Panel/NotAdBtn"},
    {"JitianConfirmView/Panel/AdBtn/Text", "JitianConfirmView/Panel/AdBtn"},
    {"JitianCompleteView/Panel/Title", "JitianCompleteView/Panel"},
    {"JitianCompleteView/Panel/Renown", "JitianCompleteView/Panel"},
    {"JitianCompleteView/Panel/Buff", "JitianCompleteView/Panel"},
    {"JitianCompleteView/Panel/ConfirmBtn/Text", "JitianCompleteView/Panel/ConfirmBtn"},
    {"BattleCompleteView/Banner/Caption", "BattleCompleteView/Banner"},
    {"BattleCompleteView/Banner/Text", "BattleCompleteView/Banner"},
    {"RewardView/Panel/Title", "RewardView/Panel"},
    {"RewardView/Panel/Waiting/Time/Caption", "RewardView/Panel/Waiting/Time"},
    {"RewardView/Panel/Waiting/Time/Value", "RewardView/Panel/Waiting/Time"},
    {"RewardView/Panel/Waiting/Time/Info", "RewardView/Panel/Waiting/Time"},
    {"RewardView/Panel/Waiting/SpeedUpBtn/Caption", "RewardView/Panel/Waiting/SpeedUpBtn"},
    {"RewardView/Panel/Ready/Info/Text", "RewardView/Panel/Ready/Info"},
    {"RewardView/Panel/Ready/AdBtn/Caption", "RewardView/Panel/Ready/AdBtn"},
    {"RewardView/Panel/Result/Gold/Caption", "RewardView/Panel/Result/Gold"},
    {"RewardView/Panel/Result/Gold/Value", "RewardView/Panel/Result/Gold"},
    {"RewardView/Panel/Result/ResultBtn/Caption", "RewardView/Panel/Result/ResultBtn"},
    {"SignView/Panel/Title", "SignView/Panel"},
    {"SignView/Panel/Info/Text", "SignView/Panel/Info"},
    {"SignView/Panel/AdBtn/Caption", "SignView/Panel/AdBtn"},
    {"RandomEventView/Panel/Title", "RandomEventView/Panel"},
    {"RandomEventView/Panel/Info", "RandomEventView/Panel"},
    {"RandomEventView/Panel/Fix/Minutes", "RandomEventView/Panel/Fix"},
    {"RandomEventView/Panel/Fix/Value", "RandomEventView/Panel/Fix"},
    {"RandomEventView/Panel/Ad/Minutes", "RandomEventView/Panel/Ad"},
    {"RandomEventView/Panel/Ad/Value", "RandomEventView/Panel/Ad"},
    {"RandomEventView/Panel/TakeBtn/Caption", "RandomEventView/Panel/TakeBtn"},
    {"RandomEventView/Panel/AdBtn/Caption", "RandomEventView/Panel/AdBtn"},
    // the statistics rows
    {"InfoView/Panel/Details/PlayTime/Caption", "InfoView/Panel/Details"},
    {"InfoView/Panel/Details/PlayTime/Value", "InfoView/Panel/Details"},
    {"InfoView/Panel/Details/BestIncome/Caption", "InfoView/Panel/Details"},
    {"InfoView/Panel/Details/BestIncome/Value", "InfoView/Panel/Details"},
    {"InfoView/Panel/Details/LevelUps/Caption", "InfoView/Panel/Details"},
    {"InfoView/Panel/Details/LevelUps/Value", "InfoView/Panel/Details"},
    {"InfoView/Panel/Details/Boxes/Caption", "InfoView/Panel/Details"},
    {"InfoView/Panel/Details/Boxes/Value", "InfoView/Panel/Details"},
    {"InfoView/Panel/Multiplier/Cards/Caption", "InfoView/Panel/Multiplier"},
    {"InfoView/Panel/Multiplier/Cards/Value", "InfoView/Panel/Multiplier"},
    {"InfoView/Panel/Multiplier/Double/Caption", "InfoView/Panel/Multiplier"},
    {"InfoView/Panel/Multiplier/Double/Value", "InfoView/Panel/Multiplier"},
    {"InfoView/Panel/Multiplier/Caption", "InfoView/Panel/Multiplier"},
};

// The helpers use fatal assertions, which return from the helper and not from the test that called
// it. After such a failure the test carries on, so later failures may just follow from the first
// one.
class LegibilityTest : public MainScreenFixture
{
protected:
    // A claim opens the reward dialog over the panel; it is taken so the next taps reach the panel.
    void CloseRewardDialog()
    {
        // Checks that the claim really brought the dialog up; if it did not, the helper returns
        // here and the close button is not tapped.
        ASSERT_TRUE(Visible("CommonRewardView"));
        ASSERT_TRUE(Click("CommonRewardView/Panel/CloseBtn"));
        EngineFrame(FRAME);
    }
    // Measures each case as the scene stands now. With a `state` (named in failure messages) the scene
    // was put in that state, and each text must be showing in it; without, panels may be closed.
    void ExpectLegible(const std::vector<Case>& cases, const std::string& state = "")
    {
        // A missing object ends the whole loop, while a poor ratio, a hidden text or an exception
        // is recorded and the next case is still measured.
        for (const Case& c : cases)
        {
            // The trace lasts for one turn of the loop and is attached to failures raised within
            // it, for example "rival ahead: RankView/Panel/List/Content/Rank1/Name".
            SCOPED_TRACE(state.empty() ? c.label : state + ": " + c.label);
            engine::GameObject* label = Object(c.label);
            engine::GameObject* background = Object(c.background);
            // Both pointers are dereferenced below, so a wrong path has to stop here as a readable
            // failure instead of a crash.
            ASSERT_NE(label, nullptr);
            ASSERT_NE(background, nullptr);
            // With a state name, a hidden text means the scene is not in the state the test
            // claims. This is not fatal, so the contrast is still measured and reported.
            if (!state.empty())
            {
                EXPECT_TRUE(label->ActiveInHierarchy()) << "not shown in this state";
            }
            // Built anew for each case, so a cover from one entry cannot carry over into the next.
            // The pointers are borrowed from the scene.
            std::vector<const engine::GameObject*> between;
            for (const std::string& path : c.between)
            {
                engine::GameObject* layer = Object(path);
                // A missing cover must fail. Leaving it out quietly would measure the plain look
                // under the name of the dimmed one.
                ASSERT_NE(layer, nullptr);
                between.push_back(layer);
            }
            // An exception leaving this method would abandon the remaining cases. Caught here, it
            // costs just the case that threw.
            try
            {
                // Passed by address for the measurement to fill in, and printed when the ratio is
                // below the floor.
                std::string why;
                const double ratio = legibility::LabelContrast(*label, *background, between, &why);
                EXPECT_GE(ratio, FLOOR) << why;
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
        }
    }
};

TEST_F(LegibilityTest, EveryTextAPlayerReadsClearsTheContrastFloor)
{
    // Scenario: the shipped game scene, every panel built from its layout; each listed text is measured
    // against the object drawn behind it.
    StartGame();
    ExpectLegible(CASES);

    // A button dimmed for a press the rules would refuse darkens its caption with it: still readable.
    engine::GameObject* tour = engine::GameObject::Find("Canvas/JitianView/Panel/JitianBtn");
    ASSERT_NE(tour, nullptr);
    tour->GetComponent<engine::Button>()->SetDimmed(true);
    ExpectLegible({{"JitianView/Panel/JitianBtn/Text", "JitianView/Panel/JitianBtn"}});
}

// The texts of a ranking row over the row; `place` picks the medal (or plain disc) behind the place.
std::vector<Case> RankRowCases(const std::string& row, int place, bool reward)
{
    // Places 1, 2 and 3 map to /No1, /No2 and /No3, and any other place to /No. Place 17, for
    // example, gives the row's path plus "/No".
    const std::string disc = place == 1 ? "/No1" : place == 2 ? "/No2" : place == 3 ? "/No3" : "/No";
    // The place number is the one text measured against the disc; the name and the fans are
    // measured against the row itself.
    std::vector<Case> cases = {
        {row + "/RankNum", row + disc},
        {row + "/Name", row},
        {row + "/Fans", row},
    };
    // The caller passes false for the player's own row. These cases are measured with a state
    // name, so listing a reward text that is not showing would fail the test.
    if (reward)
    {
        cases.push_back({row + "/Reward/ItemCount", row});
        cases.push_back({row + "/Reward/DiamondCount", row});
    }
    return cases;
}

TEST_F(LegibilityTest, RowsBuiltAtRunTimeClearTheFloorInEveryState)
{
    // Scenario: the rows the panels copy from their templates once the game runs, in each state a row
    // can show: ranking rows of the medal places and the plain ones, a rival not yet passed (its claim
    // button dimmed), one passed (claimable) and one claimed, and the player's own row in the list and
    // pinned below it; task rows unfinished, finished and claimed; sponsor rows the wallet can and cannot
    // pay (the sign button dimmed); showdown rows won and not yet won, and the selected role tab.
    SaveDataTools::SetInt("role_1", 500);
    SaveDataTools::SetInt("title", 40); // the first task's goal ahead of the gold
    StartGame();

    // --- the ranking
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/RankBtn"));
    EngineFrame(FRAME);
    const std::string list = "RankView/Panel/List/Content/Rank";
    const int place = RankManager::Instance().GetMasterRank().GetRankNum();
    ASSERT_GT(place, 4);
    ASSERT_LT(place, 50);
    const std::string above = list + std::to_string(place - 1);
    const std::string below = list + std::to_string(place + 1);
    ASSERT_TRUE(Object(above + "/Reward/ClaimBtn")->GetComponent<engine::Button>()->Dimmed());
    ASSERT_FALSE(Object(below + "/Reward/ClaimBtn")->GetComponent<engine::Button>()->Dimmed());
    for (int top = 1; top <= 4; ++top)
        ExpectLegible(RankRowCases(list + std::to_string(top), top, true), "rival ahead");
    ExpectLegible({{above + "/Reward/ClaimBtn/Text", above + "/Reward/ClaimBtn"}}, "rival ahead");
    ExpectLegible(RankRowCases(below, place + 1, true), "passed rival");
    ExpectLegible({{below + "/Reward/ClaimBtn/Text", below + "/Reward/ClaimBtn"}}, "passed rival");
    ExpectLegible(RankRowCases(list + std::to_string(place), place, false), "own row in the list");
    ExpectLegible(RankRowCases("RankView/Panel/Master/RankRow", place, false), "own row pinned");
    ASSERT_TRUE(Click(below + "/Reward/ClaimBtn"));
    EngineFrame(FRAME);
    ExpectLegible({{below + "/Reward/Claimed", below}}, "claimed rival");
    CloseRewardDialog();
    ASSERT_TRUE(Click("RankView/Panel/CloseBtn"));

    // --- the tasks
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/TaskBtn"));
    EngineFrame(FRAME);
    const std::string task = "TaskView/Panel/List/Content/Task1";
    const std::vector<Case> taskCases = {
        {task + "/Info", task},
        {task + "/Percent", task},
        {task + "/Reward/DiamondCount", task},
    };
    ExpectLegible(taskCases, "task unfinished");
    ExpectLegible({{task + "/ClaimBtn/Text", task + "/ClaimBtn"}}, "task unfinished");
    MainManager::Instance().AddGold(TaskManager::Instance().GetAllTasks().at(1).GetTarget() * 2.0);
    TaskManager::Instance().CheckTaskComplete();
    EngineFrame(FRAME);
    ExpectLegible(taskCases, "task finished");
    ExpectLegible({{task + "/ClaimBtn/Text", task + "/ClaimBtn"}}, "task finished");
    ASSERT_TRUE(Click(task + "/ClaimBtn"));
    EngineFrame(FRAME);
    ExpectLegible({{task + "/Claimed", task}}, "task claimed");
    ASSERT_TRUE(Click("TaskView/Panel/CloseBtn"));

    // --- the sponsors: the first affordable, the second not
    MainManager& wallet = MainManager::Instance();
    wallet.ReduceGold(wallet.GetGold());
    const std::vector<Invest> open = InvestManager::Instance().GetNotInvests(2);
    ASSERT_EQ(open.size(), 2u);
    // The wallet must hold more than the price; the second sponsor costs several times the first.
    wallet.AddGold(open[0].GetGold() * 1.5);
    ASSERT_TRUE(open[1].GetGold().IsBiggerThan(wallet.GetGold()));
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/InvestBtn"));
    Play(0.1);
    const std::string sponsor = "InvestView/Panel/List/Content/Item";
    for (int row = 1; row <= 2; ++row)
    {
        const std::string at = sponsor + std::to_string(row);
        const std::string state = row == 1 ? "sponsor affordable" : "sponsor too dear";
        ASSERT_EQ(Object(at + "/BuyBtn")->GetComponent<engine::Button>()->Dimmed(), row != 1) << state;
        ExpectLegible({{at + "/Buff", at}, {at + "/Price/Value", at}, {at + "/BuyBtn/Text", at + "/BuyBtn"}},
                      state);
    }
    // Sign All dimmed as the panel dims it when nothing is affordable (role 1 at level 500 earns the
    // first fee back within a frame, so the wallet cannot be kept short here).
    auto* signAll = Object("InvestView/Panel/OneKeyBtn")->GetComponent<engine::Button>();
    signAll->SetInteractable(false);
    ExpectLegible({{"InvestView/Panel/OneKeyBtn/Text", "InvestView/Panel/OneKeyBtn"}}, "Sign All dimmed");
    signAll->SetInteractable(true);
    ASSERT_TRUE(Click("InvestView/Panel/CloseBtn"));

    // --- the showdowns: role 1 at level 500 has won its first milestones, not its last
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BattleBtn"));
    Play(0.1);
    const std::string showdown = "BattleView/Panel/List/Content/Item";
    int won = 0;
    int notWon = 0;
    for (int row = 1; engine::GameObject::Find("Canvas/" + showdown + std::to_string(row)) != nullptr; ++row)
    {
        const std::string at = showdown + std::to_string(row);
        if (!Visible(at))
            continue;
        const bool complete = Visible(at + "/Won");
        (complete ? won : notWon) += 1;
        ExpectLegible({{at + "/Effect", at}}, complete ? "showdown won" : "showdown ahead");
        if (complete)
            ExpectLegible({{at + "/Won/Text", at + "/Won"}}, "showdown won");
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(notWon, 0);
    ASSERT_TRUE(Visible("BattleView/Panel/Tabs/Tab1/Selected"));
    ExpectLegible({{"BattleView/Panel/Tabs/Tab1/Level", "BattleView/Panel/Tabs/Tab1/Selected/Inner"}},
                  "selected tab");
}

TEST_F(LegibilityTest, LongestTitlesFitTheirBoxesInEveryLanguage)
{
    // Scenario: the longest title name in the header, and the progress panel's ladder from it (each
    // row a title, the gold it needs and what it pays), in each language: every text, at the size the
    // renderer draws it, lies inside its box.
    SaveDataTools::SetInt("title", 38);
    StartGame();
    // Rows past the last title of the tables are empty.
    const std::vector<std::pair<std::string, bool>> labels = {
        {"MainView/Header/Title", true},          {"MainView/Header/Name", true},
        {"ProgressView/Panel/TitleNow", true},    {"ProgressView/Panel/Step1/Text", true},
        {"ProgressView/Panel/Step2/Text", true},  {"ProgressView/Panel/Step3/Text", false},
        {"ProgressView/Panel/Step4/Text", false}, {"ProgressView/Panel/Step5/Text", false},
    };
    for (engine::SystemLanguage language :
         {engine::SystemLanguage::English, engine::SystemLanguage::ChineseSimplified,
          engine::SystemLanguage::ChineseTraditional})
    {
        PlayerSettings::SetLanguage(language);
        EngineFrame(FRAME);
        ASSERT_TRUE(Click("MainView/Header/InfoBtn"));
        EngineFrame(FRAME);
        ASSERT_TRUE(Click("InfoView/Panel/ProgressBtn"));
        EngineFrame(FRAME);
        for (const auto& [path, shown] : labels)
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(language)) + ": " + path);
            engine::GameObject* label = Object(path);
            ASSERT_NE(label, nullptr);
            if (shown)
                ASSERT_FALSE(label->GetComponent<engine::Label>()->Text().empty());
            std::string why;
            EXPECT_TRUE(legibility::LabelFits(*label, &why)) << why;
        }
        ASSERT_TRUE(Click("ProgressView/Panel/CloseBtn"));
        ASSERT_TRUE(Click("InfoView/Panel/CloseBtn"));
    }
    // The shipped tables name the titles past the 40th by number, the longest at the last one: the
    // header fits it too.
    engine::GameObject* header = Object("MainView/Header/Title");
    header->GetComponent<engine::Label>()->SetText("Grand Impresario, 271 Stars");
    std::string why;
    EXPECT_TRUE(legibility::LabelFits(*header, &why)) << why;
}

// The widest amount the shipped tables can show: "888.888" and the widest of their unit suffixes (three
// named, then aa ... zz, then aaa on to the 998th).
std::string WidestAmount(int fontSize)
{
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    std::vector<std::string> suffixes = {"M", "B", "T"};
    for (char a : letters)
        for (char b : letters)
            suffixes.push_back({a, b});
    for (std::size_t i = 0; suffixes.size() < 998; ++i)
        suffixes.push_back(std::string{'a', letters[i / 26], letters[i % 26]});
    std::string widest;
    float width = 0.0f;
    for (const std::string& suffix : suffixes)
    {
        const float w = engine::TextMeasure::Measure("888.888" + suffix, fontSize).width;
        if (w > width)
        {
            width = w;
            widest = "888.888" + suffix;
        }
    }
    return widest;
}

TEST_F(LegibilityTest, WidestAmountsFitTheirBoxes)
{
    // Scenario: every box that shows an amount of gold, given the widest amount the shipped tables can
    // reach (near 10^3000, a three-letter unit), as the screens write it: each fits its box.
    StartGame();
    const std::string role = "MainView/RoleList/Content/Role1";
    struct Box
    {
        std::string path;
        std::string before = "";
        std::string after = "";
    };
    const std::vector<Box> boxes = {
        {role + "/Show/LevelUpBtn/Price"},
        {role + "/Show/Earning/Text"},
        {role + "/Show/PayoutFloat", "+"},
        {role + "/Lock/UnlockBtn/Price"},
        {"MainView/Header/GoldBar/Gold"},
        {"MainView/TopRow/Income/Value"},
        {"InvestView/Panel/ItemTemplate/Price/Value"},
        {"OfflineView/Panel/Gold/Row/Value"},
        {"JitianView/Panel/Renown/Value"},
        {"JitianView/Panel/Next/Value"},
    };
    for (const Box& box : boxes)
    {
        SCOPED_TRACE(box.path);
        engine::GameObject* object = Object(box.path);
        ASSERT_NE(object, nullptr);
        auto* label = object->GetComponent<engine::Label>();
        ASSERT_NE(label, nullptr);
        label->SetText(box.before + WidestAmount(label->FontSize()) + box.after);
        std::string why;
        EXPECT_TRUE(legibility::LabelFits(*object, &why)) << why;
    }
}

// Uses no fixture and no scene: it calls the colour functions directly, so a failure here points
// at the arithmetic and not at a layout.
TEST(LegibilityMathTest, ContrastRatiosMatchTheGuidelineFigures)
{
    // Scenario: known pairs, so the measuring itself is right: black on white is 21:1, a colour on
    // itself 1:1, and mid grey #777777 on white sits just under the floor at 4.48:1.
    using legibility::ContrastRatio;
    // White has luminance 1 and black 0, and the guideline adds 0.05 to each: 1.05 / 0.05 = 21.
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    // Equal luminances divide to 1 whatever the colour, so an arbitrary brown does as well as any.
    EXPECT_NEAR(ContrastRatio({90, 52, 22}, {90, 52, 22}), 1.0, 1e-9);
    // The tolerance is wider because 4.48 is a rounded figure: the grey's luminance is about
    // 0.1845, and 1.05 / 0.2345 is about 4.478.
    EXPECT_NEAR(ContrastRatio({0x77, 0x77, 0x77}, {255, 255, 255}), 4.48, 0.01);
    // The same pair swapped must give the same ratio, because the lighter colour is divided by the
    // darker whichever is passed first. Light text on a dark button depends on this.
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0x77, 0x77, 0x77}), 4.48, 0.01);
    // Black at half opacity keeps half of what lies below: 0 x 0.5 + 200 x 0.5 = 100, and likewise
    // 50 and 25. The three channels differ, so swapping two of them would show up.
    const legibility::Rgb half = legibility::Over({0, 0, 0}, 0.5, {200, 100, 50});
    EXPECT_DOUBLE_EQ(half.r, 100.0);
    EXPECT_DOUBLE_EQ(half.g, 50.0);
    EXPECT_DOUBLE_EQ(half.b, 25.0);
}

} // namespace
