/*
 * Mirrors SaveDataTools::SavesFailing in the visibility of its own object. The events carry no
 * state that is used here: each one just makes UiUpdate ask again. Start also asks once, which
 * covers a failure from before it registered.
 */
#include "ui/main/SaveWarningView.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "engine/GameObject.h"

SaveWarningView::~SaveWarningView()
{
    Unregister();
}

void SaveWarningView::Start()
{
    EventManager::GetInstance().RegisterEventReceiver(this, GE_SAVE_FAILED);
    EventManager::GetInstance().RegisterEventReceiver(this, GE_SAVE_DONE);
    m_registered = true;
    UiUpdate();
}

void SaveWarningView::OnDestroy()
{
    Unregister();
}

void SaveWarningView::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_SAVE_FAILED || e.GetEventType() == GE_SAVE_DONE)
        UiUpdate();
}

void SaveWarningView::UiUpdate()
{
    Owner().SetActive(SaveDataTools::SavesFailing());
}

void SaveWarningView::Unregister()
{
    // OnDestroy and the destructor both come here, so the flag makes the second call do nothing;
    // the bus may already be gone by then.
    if (!m_registered || !EventManager::Exists())
        return;
    EventManager::GetInstance().UnRegisterEventReceiver(this, GE_SAVE_FAILED);
    EventManager::GetInstance().UnRegisterEventReceiver(this, GE_SAVE_DONE);
    m_registered = false;
}
