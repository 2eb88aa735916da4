// The settings panel on the real main screen: each switch changes what the player hears or sees at
// once, says its state, and is saved in the store for the next start.

#include "ui/settings/SettingsView.h"

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Audio.h"
#include "engine/NullAudio.h"
#include "engine/NullWindowControl.h"
#include "engine/Runtime.h"
#include "engine/UiInput.h"
#include "engine/WindowControl.h"
#include "features/titles/TitleManager.h"
#include "ui/common/SoundManager.h"
#include "ui/common/ViewPreferences.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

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
        engine::WindowControl::Set(&m_window);
    }
    void TearDown() override
    {
        engine::WindowControl::Set(nullptr);
        engine::Audio::Set(nullptr);
        MainScreenFixture::TearDown();
    }
    void Open()
    {
        ASSERT_TRUE(Click("MainView/Header/SettingsBtn"));
        ASSERT_TRUE(Visible("SettingsView"));
    }

    std::shared_ptr<engine::NullAudio> m_audio = std::make_shared<engine::NullAudio>();
    engine::NullWindowControl m_window;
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
    EXPECT_TRUE(ViewPreferences::IsReduceMotion());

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
    EXPECT_TRUE(ViewPreferences::IsReduceMotion());
    Open();
    EXPECT_EQ(Text(PANEL + "/Music/Btn/Text"), "Off");
    EXPECT_EQ(Text(PANEL + "/Sfx/Btn/Text"), "On");
    EXPECT_EQ(Text(PANEL + "/Motion/Btn/Text"), "On");
}

TEST_F(SettingsViewTest, LanguageSwitchRewritesEveryTextAtOnce)
{
    // Scenario: an English game; the player steps the language three times. Each step shows the panel's
    // fixed captions, the button's own language name and the main screen's formatted title in the new
    // language at once, saves the choice, and the third step comes back to English.
    StartGame();
    Open();
    EXPECT_EQ(Text(PANEL + "/Title"), "Settings");
    EXPECT_EQ(Text(PANEL + "/Language/Btn/Text"), "English");
    const std::string titleKey = "Title" + std::to_string(TitleManager::Instance().GetCurTitle());
    EXPECT_EQ(Text("MainView/Header/Title"), Language::GetContent(titleKey));

    struct Step
    {
        const char* title;
        const char* name;
        const char* saved;
        engine::SystemLanguage language;
    };
    const Step steps[] = {
        {"设置", "简体中文", "zh-Hans", engine::SystemLanguage::ChineseSimplified},
        {"設定", "繁體中文", "zh-Hant", engine::SystemLanguage::ChineseTraditional},
        {"Settings", "English", "en", engine::SystemLanguage::English},
    };
    std::string previousTitle = Text("MainView/Header/Title");
    for (const Step& step : steps)
    {
        ASSERT_TRUE(Click(PANEL + "/Language/Btn"));
        EXPECT_EQ(Text(PANEL + "/Title"), step.title);
        EXPECT_EQ(Text(PANEL + "/Language/Btn/Text"), step.name);
        EXPECT_EQ(SaveDataTools::GetString(PlayerSettings::KEY_LANGUAGE, ""), step.saved);
        EXPECT_EQ(PlayerSettings::SavedLanguage(), step.language);
        const std::string title = Text("MainView/Header/Title");
        EXPECT_EQ(title, Language::GetContent(titleKey)) << step.saved;
        EXPECT_NE(title, previousTitle) << "the main screen's title kept the last language: " << step.saved;
        previousTitle = title;
    }
}

TEST_F(SettingsViewTest, NotationSwitchRewritesTheNumbersAtOnce)
{
    // Scenario: a wallet of 12,345,678 gold; the player steps the notation through scientific and
    // engineering back to the letters. The wallet on the main screen follows each step and the store
    // keeps the choice.
    StartGame();
    MainManager::Instance().AddGold(BigNumber(12345678 - MainManager::Instance().GetGold().GetDouble(), 0));
    Play(0.1); // the wallet label follows on the next tick
    const std::string letters = Text("MainView/Header/GoldBar/Gold");
    ASSERT_EQ(letters.rfind("12.346", 0), 0U) << letters;
    Open();
    EXPECT_EQ(Text(PANEL + "/Notation/Btn/Text"), "Letters");

    struct Step
    {
        const char* gold;
        const char* name;
        int saved;
    };
    const Step steps[] = {
        {"1.235e7", "Scientific", 1},
        {"12.346e6", "Engineering", 2},
        {letters.c_str(), "Letters", 0},
    };
    for (const Step& step : steps)
    {
        ASSERT_TRUE(Click(PANEL + "/Notation/Btn"));
        EXPECT_EQ(Text("MainView/Header/GoldBar/Gold"), step.gold);
        EXPECT_EQ(Text(PANEL + "/Notation/Btn/Text"), step.name);
        EXPECT_EQ(SaveDataTools::GetInt(PlayerSettings::KEY_NOTATION, -1), step.saved);
    }
}

TEST_F(SettingsViewTest, SavedNotationAppliesWhenTheScreenStarts)
{
    // Scenario: a saved game that chose engineering: the first numbers shown already use it.
    SaveDataTools::SetInt(PlayerSettings::KEY_NOTATION, 2);
    StartGame();
    EXPECT_EQ(BigNumber::GetNotation(), BigNumber::Notation::Engineering);
    Open();
    EXPECT_EQ(Text(PANEL + "/Notation/Btn/Text"), "Engineering");
}

TEST_F(SettingsViewTest, VolumeStepsActAtOnceAndAreSaved)
{
    // Scenario: a first start at full loudness; the player turns the effects down three steps and the
    // music all the way down. Each step reaches the audio service at once, the panel says the level and
    // the store keeps it; the buttons at the ends of the range stop answering.
    StartGame();
    Open();
    EXPECT_EQ(Text(PANEL + "/Sfx/Volume"), "100%");
    EXPECT_EQ(Text(PANEL + "/Music/Volume"), "100%");
    EXPECT_FALSE(Click(PANEL + "/Sfx/Up")) << "the effects went past full loudness";

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Click(PANEL + "/Sfx/Down"));
    EXPECT_EQ(Text(PANEL + "/Sfx/Volume"), "70%");
    EXPECT_FLOAT_EQ(m_audio->SfxVolume(), 0.7f);
    EXPECT_EQ(SaveDataTools::GetInt(PlayerSettings::KEY_SFX_VOLUME, -1), 70);
    EXPECT_FLOAT_EQ(m_audio->MusicVolume(), 1.0f) << "the effects' level moved the music";

    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Click(PANEL + "/Music/Down"));
    EXPECT_EQ(Text(PANEL + "/Music/Volume"), "0%");
    EXPECT_FLOAT_EQ(m_audio->MusicVolume(), 0.0f);
    EXPECT_FALSE(Click(PANEL + "/Music/Down")) << "the music went below silence";
    ASSERT_TRUE(Click(PANEL + "/Music/Up"));
    EXPECT_EQ(Text(PANEL + "/Music/Volume"), "10%");
    EXPECT_EQ(SaveDataTools::GetInt(PlayerSettings::KEY_MUSIC_VOLUME, -1), 10);

    // Muting and unmuting leaves the level where the player put it.
    ASSERT_TRUE(Click(PANEL + "/Sfx/Btn"));
    ASSERT_TRUE(Click(PANEL + "/Sfx/Btn"));
    EXPECT_EQ(Text(PANEL + "/Sfx/Btn/Text"), "On");
    EXPECT_EQ(Text(PANEL + "/Sfx/Volume"), "70%");
    EXPECT_FLOAT_EQ(m_audio->SfxVolume(), 0.7f);
}

TEST_F(SettingsViewTest, FullScreenFromThePanelAndFromF11)
{
    // Scenario: the player turns full screen on in the panel, then off with F11 while the panel is
    // open, then on again with F11 with the panel closed. Each time the window is asked at once, the
    // panel says the state and the store keeps it.
    StartGame();
    Open();
    EXPECT_EQ(Text(PANEL + "/FullScreen/Btn/Text"), "Off");
    ASSERT_TRUE(Click(PANEL + "/FullScreen/Btn"));
    EXPECT_TRUE(m_window.IsFullScreen());
    EXPECT_EQ(Text(PANEL + "/FullScreen/Btn/Text"), "On");
    EXPECT_TRUE(SaveDataTools::GetBool(PlayerSettings::KEY_FULL_SCREEN, false));

    engine::UiInput::KeyPress(engine::Key::F11);
    EXPECT_FALSE(m_window.IsFullScreen());
    EXPECT_EQ(Text(PANEL + "/FullScreen/Btn/Text"), "Off") << "the open panel kept the old state";
    EXPECT_FALSE(SaveDataTools::GetBool(PlayerSettings::KEY_FULL_SCREEN, true));
    EXPECT_TRUE(Visible("SettingsView")) << "F11 closed the panel";

    ASSERT_TRUE(Click(PANEL + "/CloseBtn"));
    engine::UiInput::KeyPress(engine::Key::F11);
    EXPECT_TRUE(m_window.IsFullScreen());
    EXPECT_TRUE(SaveDataTools::GetBool(PlayerSettings::KEY_FULL_SCREEN, false));
    EXPECT_EQ(m_window.Requests(), 3);
    Open();
    EXPECT_EQ(Text(PANEL + "/FullScreen/Btn/Text"), "On");
}

TEST_F(SettingsViewTest, SavedWindowPlaceNeedsAllFourValuesAndASize)
{
    // Scenario: the window's place as a run in a window saves it comes back whole; a save missing one of
    // the four values, or with a size no display has, gives none (the window opens centred).
    const engine::WindowPlacement::Rect place{-40, 1200, 450, 800};
    PlayerSettings::SaveWindowPlacement(place);
    EXPECT_EQ(PlayerSettings::SavedWindowPlacement(), place);

    engine::Runtime::Prefs().DeleteKey(PlayerSettings::KEY_WINDOW_Y);
    EXPECT_EQ(PlayerSettings::SavedWindowPlacement(), std::nullopt) << "a place without its y";

    for (const std::int32_t width : {0, -450, 2000000})
    {
        PlayerSettings::SaveWindowPlacement(place);
        SaveDataTools::SetInt(PlayerSettings::KEY_WINDOW_WIDTH, width);
        EXPECT_EQ(PlayerSettings::SavedWindowPlacement(), std::nullopt) << "width " << width;
    }
}

// Three saves. One from before volumes existed, with the effects muted: it stays muted at full
// loudness, as it sounded before. One with levels chosen: they reach the audio service before a sound
// plays. One edited by hand, with levels off the range or between steps: those fall back to full
// loudness or to the nearest step.
struct SavedVolumes
{
    const char* what;
    std::optional<int> sfx, music;
    const char* sfxShown;
    const char* musicShown;
    float sfxLevel, musicLevel;
};

class SavedVolumesTest : public SettingsViewTest, public ::testing::WithParamInterface<SavedVolumes>
{
};

TEST_P(SavedVolumesTest, ApplyWhenTheScreenStarts)
{
    // Scenario: the save of the case's name, the effects muted, starts the main screen.
    const SavedVolumes& c = GetParam();
    SaveDataTools::SetBool(PlayerSettings::KEY_SFX, false);
    if (c.sfx)
        SaveDataTools::SetInt(PlayerSettings::KEY_SFX_VOLUME, *c.sfx);
    if (c.music)
        SaveDataTools::SetInt(PlayerSettings::KEY_MUSIC_VOLUME, *c.music);
    StartGame();
    EXPECT_TRUE(SoundManager::IsSfxMuted());
    EXPECT_FLOAT_EQ(m_audio->SfxVolume(), c.sfxLevel);
    EXPECT_FLOAT_EQ(m_audio->MusicVolume(), c.musicLevel);
    Open();
    EXPECT_EQ(Text(PANEL + "/Sfx/Btn/Text"), "Off");
    EXPECT_EQ(Text(PANEL + "/Sfx/Volume"), c.sfxShown);
    EXPECT_EQ(Text(PANEL + "/Music/Volume"), c.musicShown);
}

INSTANTIATE_TEST_SUITE_P(Saves, SavedVolumesTest,
                         ::testing::Values(SavedVolumes{"MuteKeysOnly", std::nullopt, std::nullopt, "100%",
                                                        "100%", 1.0f, 1.0f},
                                           SavedVolumes{"LevelsChosen", 40, 0, "40%", "0%", 0.4f, 0.0f},
                                           SavedVolumes{"EditedByHand", 250, 64, "100%", "60%", 1.0f, 0.6f}),
                         [](const auto& info) { return std::string(info.param.what); });

// Every saved setting reads back the same after a restart: switches, loudness, language, notation and
// the window's place.
class PlayerSettingsSaveTest : public GameFixture
{
};

TEST_F(PlayerSettingsSaveTest, EverySavedFieldSurvivesARestart)
{
    static const auto flag = [](bool on) { return std::string(on ? "on" : "off"); };
    ExpectSavedFieldsSurviveRestart(
        {
            {"sound effects", [] { return flag(PlayerSettings::IsSfxOn()); }},
            {"music", [] { return flag(PlayerSettings::IsMusicOn()); }},
            {"reduce motion", [] { return flag(PlayerSettings::IsReduceMotion()); }},
            {"full screen", [] { return flag(PlayerSettings::IsFullScreen()); }},
            {"sound effects loudness", [] { return std::to_string(PlayerSettings::GetSfxVolume()); }},
            {"music loudness", [] { return std::to_string(PlayerSettings::GetMusicVolume()); }},
            {"language",
             []
             {
                 const auto language = PlayerSettings::SavedLanguage();
                 return language ? std::to_string(static_cast<int>(*language)) : std::string("none");
             }},
            {"notation", [] { return std::to_string(static_cast<int>(PlayerSettings::GetNotation())); }},
            {"window place",
             []
             {
                 const auto place = PlayerSettings::SavedWindowPlacement();
                 return place ? std::to_string(place->x) + "," + std::to_string(place->y) + " " +
                                    std::to_string(place->width) + "x" + std::to_string(place->height)
                              : std::string("none");
             }},
        },
        []
        {
            PlayerSettings::SetSfxOn(false);
            PlayerSettings::SetMusicOn(false);
            PlayerSettings::SetReduceMotion(true);
            PlayerSettings::SetFullScreen(true);
            PlayerSettings::SetSfxVolume(30);
            PlayerSettings::SetMusicVolume(70);
            PlayerSettings::SetLanguage(PlayerSettings::SavedLanguage() == engine::SystemLanguage::English
                                            ? engine::SystemLanguage::ChineseSimplified
                                            : engine::SystemLanguage::English);
            PlayerSettings::SetNotation(BigNumber::Notation::Engineering);
            PlayerSettings::SaveWindowPlacement({40, 60, 360, 640});
        });
}

} // namespace
