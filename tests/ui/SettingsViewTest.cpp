// The settings panel on the real main screen: each switch changes what the player hears or sees at
// once, says its state, and is saved in the store for the next start.

#include "ui/settings/SettingsView.h"

#include "core/SaveDataTools.h"
#include "engine/Audio.h"
#include "engine/NullAudio.h"
#include "engine/Runtime.h"
#include "ui/MainScreenFixture.h"
#include "ui/common/SoundManager.h"
#include "ui/role/RoleFeedback.h"
#include "ui/settings/PlayerSettings.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

const std::string PANEL = "SettingsView/Panel";

class SettingsViewTest : public MainScreenFixture
{
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        engine::Runtime::App().SetSystemLanguage(engine::SystemLanguage::English);
        engine::Audio::Set(m_audio);
    }
    void TearDown() override
    {
        engine::Audio::Set(nullptr);
        MainScreenFixture::TearDown();
    }
    void Open()
    {
        ASSERT_TRUE(Click("MainView/Header/SettingsBtn"));
        ASSERT_TRUE(Visible("SettingsView"));
    }

    std::shared_ptr<engine::NullAudio> m_audio = std::make_shared<engine::NullAudio>();
};

TEST_F(SettingsViewTest, SwitchesActAtOnceAndAreSaved)
{
    // Scenario: a first start, everything on; the player turns effects and music off and reduced motion
    // on. Effects fall silent, the playlist stops, the role rows stop moving, and the store holds all
    // three choices.
    StartGame();
    EXPECT_TRUE(m_audio->MusicPlaying());
    Open();
    EXPECT_EQ(Text(PANEL + "/Sfx/Btn/Text"), "On");
    EXPECT_EQ(Text(PANEL + "/Motion/Btn/Text"), "Off");

    ASSERT_TRUE(Click(PANEL + "/Sfx/Btn"));
    EXPECT_EQ(Text(PANEL + "/Sfx/Btn/Text"), "Off");
    const std::size_t heard = m_audio->SfxPlayed().size();
    SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
    EXPECT_EQ(m_audio->SfxPlayed().size(), heard);

    ASSERT_TRUE(Click(PANEL + "/Music/Btn"));
    EXPECT_EQ(Text(PANEL + "/Music/Btn/Text"), "Off");
    EXPECT_FALSE(m_audio->MusicPlaying());

    ASSERT_TRUE(Click(PANEL + "/Motion/Btn"));
    EXPECT_EQ(Text(PANEL + "/Motion/Btn/Text"), "On");
    EXPECT_TRUE(RoleFeedback::IsReduceMotion());

    EXPECT_FALSE(SaveDataTools::GetBool(PlayerSettings::KEY_SFX, true));
    EXPECT_FALSE(SaveDataTools::GetBool(PlayerSettings::KEY_MUSIC, true));
    EXPECT_TRUE(SaveDataTools::GetBool(PlayerSettings::KEY_REDUCE_MOTION, false));

    // Music back on resumes the playlist the main screen had started.
    ASSERT_TRUE(Click(PANEL + "/Music/Btn"));
    EXPECT_TRUE(m_audio->MusicPlaying());
}

TEST_F(SettingsViewTest, SavedChoicesApplyWhenTheScreenStarts)
{
    // Scenario: a saved game with music off and reduced motion on: the main screen starts without
    // music, the rows keep still and the panel shows the saved states.
    SaveDataTools::SetBool(PlayerSettings::KEY_MUSIC, false);
    SaveDataTools::SetBool(PlayerSettings::KEY_REDUCE_MOTION, true);
    StartGame();
    EXPECT_FALSE(m_audio->MusicPlaying());
    EXPECT_TRUE(RoleFeedback::IsReduceMotion());
    Open();
    EXPECT_EQ(Text(PANEL + "/Music/Btn/Text"), "Off");
    EXPECT_EQ(Text(PANEL + "/Sfx/Btn/Text"), "On");
    EXPECT_EQ(Text(PANEL + "/Motion/Btn/Text"), "On");
}

} // namespace
