/*
 * Makes a press of the button on the same object show m_panel, which is read at the press, not at
 * Awake.
 */
#include "ui/common/OpenPanelBtn.h"

#include "engine/Button.h"
#include "engine/Log.h"

void OpenPanelBtn::Awake()
{
    auto* button = Owner().GetComponent<engine::Button>();
    if (!button)
    {
        engine::Log::Error("OpenPanelBtn: {} has no button to listen to", Owner().Path());
        return;
    }
    button->AddListener(
        [this]
        {
            if (m_panel)
                m_panel->SetActive(true);
        });
}
