// Every text a player must read on the shipped screens stands out from what lies behind it by at least
// 4.5:1, the guideline floor for body text, measured from the real layouts and sprites. The role rows'
// prices are checked in both states: plain and dimmed by their cover when the wallet cannot pay.

#include "ui/Legibility.h"

#include "engine/GameObject.h"
#include "ui/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr double FLOOR = 4.5;

struct Case
{
    std::string label;
    std::string background;
    std::vector<std::string> between = {};
};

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
    {"DoubleGoldTimeView/Panel/AdBtn/Caption", "DoubleGoldTimeView/Panel/AdBtn"},
    // the settings panel
    {"SettingsView/Panel/Sfx/Caption", "SettingsView/Panel"},
    {"SettingsView/Panel/Sfx/Btn/Text", "SettingsView/Panel/Sfx/Btn"},
    {"SettingsView/Panel/KeysBtn/Text", "SettingsView/Panel/KeysBtn"},
    {"KeysView/Panel/Escape/Text", "KeysView/Panel"},
    {"KeysView/Panel/Escape/Key", "KeysView/Panel/Escape/Key"},
    // the shop and the role room
    {"ShopView/Panel/Item1/BuyBtn/Text", "ShopView/Panel/Item1/BuyBtn"},
    {"ShopView/Panel/Item1/Price", "ShopView/Panel/Item1"},
    {"ShopView/Panel/Item6/Num", "ShopView/Panel/Item6"},
    {"ShopView/Panel/Balance/Text", "ShopView/Panel/Balance"},
    {"RoomView/Window/CardsCaption", "RoomView/Window"},
    {"RoomView/Window/Profile/Caption", "RoomView/Window"},
    {"RoomView/Window/Hint", "RoomView/Window"},
    {"RoomView/Window/Level", "RoomView/Window"},
};

class LegibilityTest : public MainScreenFixture
{
};

TEST_F(LegibilityTest, EveryTextAPlayerReadsClearsTheContrastFloor)
{
    // Scenario: the shipped game scene, every panel built from its layout; each listed text is measured
    // against the object drawn behind it.
    StartGame();
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.label);
        engine::GameObject* label = Object(c.label);
        engine::GameObject* background = Object(c.background);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(background, nullptr);
        std::vector<const engine::GameObject*> between;
        for (const std::string& path : c.between)
        {
            engine::GameObject* layer = Object(path);
            ASSERT_NE(layer, nullptr);
            between.push_back(layer);
        }
        try
        {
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

TEST(LegibilityMathTest, ContrastRatiosMatchTheGuidelineFigures)
{
    // Scenario: known pairs, so the measuring itself is right: black on white is 21:1, a colour on
    // itself 1:1, and mid grey #777777 on white sits just under the floor at 4.48:1.
    using legibility::ContrastRatio;
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({90, 52, 22}, {90, 52, 22}), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({0x77, 0x77, 0x77}, {255, 255, 255}), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0x77, 0x77, 0x77}), 4.48, 0.01);
    const legibility::Rgb half = legibility::Over({0, 0, 0}, 0.5, {200, 100, 50});
    EXPECT_DOUBLE_EQ(half.r, 100.0);
    EXPECT_DOUBLE_EQ(half.g, 50.0);
    EXPECT_DOUBLE_EQ(half.b, 25.0);
}

} // namespace
