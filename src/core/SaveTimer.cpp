/*
 * Counts frame time towards the next save and clears the count on each GE_SAVE_DONE.
 */
#include "core/SaveTimer.h"

#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorManager.h"

SaveTimer::~SaveTimer()
{
    // GetInstance() would build a new driver here if none exists.
    if (UpdatorManager::Exists())
        UpdatorManager::GetInstance().RemoveUpdator(this);
}

void SaveTimer::Init()
{
    m_events.Listen(this, {GE_SAVE_DONE});
}

void SaveTimer::UpdateByTime(float time)
{
    m_saveTime += time;
    if (m_saveTime >= SAVE_INTERVAL)
    {
        m_saveTime = 0.0f;
        SaveDataTools::Save();
    }
}

void SaveTimer::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_SAVE_DONE)
        m_saveTime = 0.0f;
}
