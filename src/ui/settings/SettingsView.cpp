/*
 * Connects the settings panel's buttons to PlayerSettings and shows the values stored there. Awake
 * attaches the listeners; those for a setting write through a PlayerSettings setter and then call
 * UiUpdate, which reads every value again instead of keeping a copy in the view. OnEnable runs the
 * same refresh, so the labels are right at each opening. The keys and close buttons only show or
 * hide panels and touch no setting.
 */
#include "ui/settings/SettingsView.h"

#include "core/BigNumber.h"
#include "data/Language.h"
#include "engine/StaticResets.h"
#include "ui/common/SoundManager.h"
#include "ui/settings/PlayerSettings.h"

#include <string>

// The registered callback nulls the pointer, so a reset of the game's statics leaves no stale
// panel behind.
SettingsView* SettingsView::m_instance = engine::StaticResets::Registered<SettingsView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

namespace
{

void SetOnOff(engine::Label* label, bool on)
{
    // A missing label is skipped, whereas ShowVolume needs its label and both buttons to be set.
    if (label)
        label->SetText(Language::GetContent(on ? "ui_settings_on" : "ui_settings_off"));
}

void ShowVolume(engine::Label* label, engine::Button* down, engine::Button* up, int volume)
{
    label->SetText(std::to_string(volume) + "%");
    // At 0 the label reads "0%" and the down button is off; at VOLUME_MAX the up button is off
    // instead.
    down->SetInteractable(volume > 0);
    up->SetInteractable(volume < PlayerSettings::VOLUME_MAX);
}

const char* NotationKey(BigNumber::Notation notation)
{
    switch (notation)
    {
    case BigNumber::Notation::Scientific:
        return "ui_settings_notation_scientific";
    case BigNumber::Notation::Engineering:
        return "ui_settings_notation_engineering";
    case BigNumber::Notation::Myriads:
        return "ui_settings_notation_myriads";
    case BigNumber::Notation::Units:
        // Units leaves the switch for the return below, which also gives a value outside the
        // listed cases a valid key.
        break;
    }
    return "ui_settings_notation_units";
}

} // namespace

SettingsView::~SettingsView()
{
    // The view can be copied, so destroying another instance must not clear the pointer to the
    // cached one.
    if (m_instance == this)
        m_instance = nullptr;
}

SettingsView* SettingsView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void SettingsView::Awake()
{
    m_sfxBtn->AddListener(
        [this]
        {
            // The switch is flipped before the sound plays, as the sound depends on the new state.
            PlayerSettings::SetSfxOn(!PlayerSettings::IsSfxOn());
            SoundManager::PlaySfx(SoundManager::SFX_BUTTON); // heard only when just turned on
            UiUpdate();
        });
    m_windowDownBtn->AddListener(
        [this]
        {
            // UiUpdate reads the share back after the step and turns this button off once the
            // share is at WINDOW_SHARE_MIN.
            PlayerSettings::SetWindowShare(PlayerSettings::GetWindowShare() -
                                           PlayerSettings::WINDOW_SHARE_STEP);
            UiUpdate();
        });
    m_windowUpBtn->AddListener(
        [this]
        {
            PlayerSettings::SetWindowShare(PlayerSettings::GetWindowShare() +
                                           PlayerSettings::WINDOW_SHARE_STEP);
            UiUpdate();
        });
    m_sfxDownBtn->AddListener(
        [this]
        {
            PlayerSettings::SetSfxVolume(PlayerSettings::StepVolume(PlayerSettings::GetSfxVolume(), -1));
            SoundManager::PlaySfx(SoundManager::SFX_BUTTON); // heard at the new loudness
            UiUpdate();
        });
    m_sfxUpBtn->AddListener(
        [this]
        {
            PlayerSettings::SetSfxVolume(PlayerSettings::StepVolume(PlayerSettings::GetSfxVolume(), 1));
            SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
            UiUpdate();
        });
    m_musicDownBtn->AddListener(
        [this]
        {
            PlayerSettings::SetMusicVolume(PlayerSettings::StepVolume(PlayerSettings::GetMusicVolume(), -1));
            UiUpdate();
        });
    m_musicUpBtn->AddListener(
        [this]
        {
            PlayerSettings::SetMusicVolume(PlayerSettings::StepVolume(PlayerSettings::GetMusicVolume(), 1));
            UiUpdate();
        });
    m_musicBtn->AddListener(
        [this]
        {
            PlayerSettings::SetMusicOn(!PlayerSettings::IsMusicOn());
            UiUpdate();
        });
    m_fullScreenBtn->AddListener(
        [this]
        {
            SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
            PlayerSettings::SetFullScreen(!PlayerSettings::IsFullScreen());
            UiUpdate();
        });
    m_motionBtn->AddListener(
        [this]
        {
            PlayerSettings::SetReduceMotion(!PlayerSettings::IsReduceMotion());
            UiUpdate();
        });
    m_langBtn->AddListener(
        [this]
        {
            SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
            // The language changes before UiUpdate, which fetches every text through Language
            // again; the other way round the labels would still show the old choice.
            PlayerSettings::SetLanguage(PlayerSettings::NextLanguage());
            UiUpdate();
        });
    m_notationBtn->AddListener(
        [this]
        {
            SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
            PlayerSettings::SetNotation(PlayerSettings::NextNotation());
            UiUpdate();
        });
    // Both fields are optional in the layout, so the keys button is wired only when it and its
    // panel exist.
    if (m_keysBtn && m_keysPanel)
    {
        m_keysBtn->AddListener(
            [this]
            {
                SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
                m_keysPanel->SetActive(true);
            });
        // The close button is no bound field but is looked up by its path inside the panel; if the
        // child or its Button is missing, no listener is added.
        if (engine::GameObject* close = m_keysPanel->FindChild("Panel/CloseBtn"))
            if (auto* button = close->GetComponent<engine::Button>())
                button->AddListener(
                    [this]
                    {
                        SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
                        m_keysPanel->SetActive(false);
                    });
    }
    m_closeBtn->AddListener(
        [this]
        {
            SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
            SetActive(false);
        });
}

void SettingsView::OnEnable()
{
    // Full screen can also be switched with F11 while this panel is hidden, so the values are read
    // anew here.
    UiUpdate();
}

void SettingsView::UiUpdate()
{
    SetOnOff(m_sfxText, PlayerSettings::IsSfxOn());
    SetOnOff(m_musicText, PlayerSettings::IsMusicOn());
    ShowVolume(m_sfxVolumeText, m_sfxDownBtn, m_sfxUpBtn, PlayerSettings::GetSfxVolume());
    ShowVolume(m_musicVolumeText, m_musicDownBtn, m_musicUpBtn, PlayerSettings::GetMusicVolume());
    SetOnOff(m_fullScreenText, PlayerSettings::IsFullScreen());
    // "On" here means that motion is reduced, not that it plays.
    SetOnOff(m_motionText, PlayerSettings::IsReduceMotion());
    // Each language names itself, so a player who cannot read the current one still finds theirs.
    m_langText->SetText(Language::GetContent("ui_settings_language_name"));
    m_notationText->SetText(Language::GetContent(NotationKey(PlayerSettings::GetNotation())));
    const int share = PlayerSettings::GetWindowShare();
    m_windowText->SetText(std::to_string(share) + "%");
    m_windowDownBtn->SetInteractable(share > PlayerSettings::WINDOW_SHARE_MIN);
    // The share is a percentage with 100 as its upper end: at 100 the label reads "100%" and only
    // stepping down is left.
    m_windowUpBtn->SetInteractable(share < 100);
}
