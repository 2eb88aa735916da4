#include "ui/common/CloseOnOutsideTap.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void CloseOnOutsideTap::Awake()
{
    auto* backdrop = Owner().GetComponent<engine::Button>();
    if (!backdrop)
    {
        engine::Log::Error("CloseOnOutsideTap: {} has no button to listen to", Owner().Path());
        return;
    }
    backdrop->AddListener(
        [this]
        {
            // A close button hidden for the moment (a panel mid-step) keeps the panel open.
            if (m_closeBtn && m_closeBtn->Owner().ActiveInHierarchy())
                m_closeBtn->Click();
        });
}
