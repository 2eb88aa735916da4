/*
 * Matches the banner's visibility to SaveDataTools::SavesFailing at start and on each save event.
 */
#include "ui/main/SaveWarningView.h"

#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "engine/GameObject.h"

void SaveWarningView::Start()
{
    m_events.Listen(this, {GE_SAVE_FAILED, GE_SAVE_DONE});
    // Catches a failure that happened before this component began listening.
    UiUpdate();
}

void SaveWarningView::OnDestroy()
{
    m_events.Clear();
}

void SaveWarningView::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_SAVE_FAILED || e.GetEventType() == GE_SAVE_DONE)
        UiUpdate();
}

void SaveWarningView::UiUpdate()
{
    // Hiding keeps the registration, which only OnDestroy clears, so a later failure can show the
    // banner again.
    Owner().SetActive(SaveDataTools::SavesFailing());
}
