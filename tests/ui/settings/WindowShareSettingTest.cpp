// The window size setting: − and + step the share of the screen's height by ten points between 50 and
// 100 %, each step saved as "settings_window_share" and asked of the window at once; the ends disable
// their button.

#include "core/SaveDataTools.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/NullWindowControl.h"
#include "engine/WindowControl.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

const std::string ROW = "SettingsView/Panel/WindowSize/";

class WindowShareSettingTest : public MainScreenFixture
{
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        engine::WindowControl::Set(&m_window);
    }
    void TearDown() override
    {
        engine::WindowControl::Set(nullptr);
        MainScreenFixture::TearDown();
    }
    bool Interactable(const std::string& path)
    {
        engine::GameObject* object = Object(path);
        return object && object->GetComponent<engine::Button>()->Interactable();
    }

    engine::NullWindowControl m_window;
};

TEST_F(WindowShareSettingTest, StepsAreSavedAndAskedOfTheWindow)
{
    StartGame();
    ASSERT_TRUE(Click("MainView/Header/SettingsBtn"));
    EXPECT_EQ(Text(ROW + "Value"), std::to_string(PlayerSettings::WINDOW_SHARE_DEFAULT) + "%");
    ASSERT_TRUE(Click(ROW + "Up"));
    EXPECT_EQ(Text(ROW + "Value"), "100%");
    EXPECT_EQ(m_window.SizeShare(), 100);
    EXPECT_FALSE(Interactable(ROW + "Up"));
    for (int share = 90; share >= 50; share -= 10)
    {
        ASSERT_TRUE(Click(ROW + "Down"));
        EXPECT_EQ(Text(ROW + "Value"), std::to_string(share) + "%");
        EXPECT_EQ(SaveDataTools::GetInt(PlayerSettings::KEY_WINDOW_SHARE, 0), share);
        EXPECT_EQ(m_window.SizeShare(), share);
    }
    EXPECT_FALSE(Interactable(ROW + "Down"));
    EXPECT_TRUE(Interactable(ROW + "Up"));
}

// A saved value off the steps (or out of range) reads within them.
TEST_F(WindowShareSettingTest, SavedValuesAreKeptWithinTheSteps)
{
    struct Case
    {
        int saved;
        int read;
    };
    for (const Case c : {Case{70, 70}, Case{20, PlayerSettings::WINDOW_SHARE_DEFAULT},
                         Case{300, PlayerSettings::WINDOW_SHARE_DEFAULT}})
    {
        SaveDataTools::SetInt(PlayerSettings::KEY_WINDOW_SHARE, c.saved);
        EXPECT_EQ(PlayerSettings::GetWindowShare(), c.read) << c.saved;
    }
    PlayerSettings::SetWindowShare(77);
    EXPECT_EQ(PlayerSettings::GetWindowShare(), 70);
    EXPECT_EQ(m_window.SizeShare(), 70);
}

} // namespace
