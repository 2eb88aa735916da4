#pragma once
// The settings panel ("SettingsView" under the UI root): sound effects and music, each with a loudness
// stepped down and up (a button at either end is off) and a mute switch, full screen (F11 too) and
// reduced motion; each
// switch turns its comfort on or off at once and says its state, and the language and the number
// notation, each a button that steps to the next choice and names the current one; every choice is
// saved in the store. A last button opens the list of keys.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

class SettingsView : public ViewComponent<SettingsView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "SettingsView";

    SettingsView() = default;
    SettingsView(const SettingsView& other) = default;
    ~SettingsView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_sfxBtn", m_sfxBtn);
        f("m_sfxText", m_sfxText);
        f("m_sfxDownBtn", m_sfxDownBtn);
        f("m_sfxUpBtn", m_sfxUpBtn);
        f("m_sfxVolumeText", m_sfxVolumeText);
        f("m_musicBtn", m_musicBtn);
        f("m_musicText", m_musicText);
        f("m_musicDownBtn", m_musicDownBtn);
        f("m_musicUpBtn", m_musicUpBtn);
        f("m_musicVolumeText", m_musicVolumeText);
        f("m_fullScreenBtn", m_fullScreenBtn);
        f("m_fullScreenText", m_fullScreenText);
        f("m_motionBtn", m_motionBtn);
        f("m_motionText", m_motionText);
        f("m_langBtn", m_langBtn);
        f("m_langText", m_langText);
        f("m_notationBtn", m_notationBtn);
        f("m_notationText", m_notationText);
        f("m_windowDownBtn", m_windowDownBtn);
        f("m_windowUpBtn", m_windowUpBtn);
        f("m_windowText", m_windowText);
        f("m_closeBtn", m_closeBtn);
        f("m_keysBtn", m_keysBtn, engine::FieldNeed::Optional);
        f("m_keysPanel", m_keysPanel, engine::FieldNeed::Optional);
    }

    static SettingsView* GetInstance();

    void Awake() override;
    void OnEnable() override;
    void UiUpdate();

    engine::Button* m_sfxBtn = nullptr;
    engine::Label* m_sfxText = nullptr;
    engine::Button* m_sfxDownBtn = nullptr;
    engine::Button* m_sfxUpBtn = nullptr;
    engine::Label* m_sfxVolumeText = nullptr;
    engine::Button* m_musicBtn = nullptr;
    engine::Label* m_musicText = nullptr;
    engine::Button* m_musicDownBtn = nullptr;
    engine::Button* m_musicUpBtn = nullptr;
    engine::Label* m_musicVolumeText = nullptr;
    engine::Button* m_fullScreenBtn = nullptr;
    engine::Label* m_fullScreenText = nullptr;
    engine::Button* m_motionBtn = nullptr;
    engine::Label* m_motionText = nullptr;
    engine::Button* m_langBtn = nullptr;
    engine::Label* m_langText = nullptr;
    engine::Button* m_windowDownBtn = nullptr;
    engine::Button* m_windowUpBtn = nullptr;
    engine::Label* m_windowText = nullptr;
    engine::Button* m_notationBtn = nullptr;
    engine::Label* m_notationText = nullptr;
    engine::Button* m_closeBtn = nullptr;
    // Opens the list of keys (a plain panel with its own close button).
    engine::Button* m_keysBtn = nullptr;
    engine::GameObject* m_keysPanel = nullptr;

private:
    static SettingsView* m_instance;
};
