/*
 * Applies the saved settings at screen start, then wires a button that plays a click and activates
 * the settings panel if one is found.
 */
#include "ui/settings/SettingsEntry.h"

#include "ui/common/SoundManager.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/settings/SettingsView.h"

void SettingsEntry::Start()
{
    PlayerSettings::Load();
    if (m_openBtn)
        m_openBtn->AddListener(
            []
            {
                SoundManager::PlaySfx(SoundManager::SFX_BUTTON);
                if (SettingsView* view = SettingsView::GetInstance())
                    view->SetActive(true);
            });
}
