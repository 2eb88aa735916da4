#include "core/SaveTimer.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorManager.h"

SaveTimer::~SaveTimer()
{
    if (EventManager::Exists())
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_SAVE_DONE);
    if (UpdatorManager::Exists())
        UpdatorManager::GetInstance().RemoveUpdator(this);
}

void SaveTimer::Init()
{
    EventManager::GetInstance().RegisterEventReceiver(this, GE_SAVE_DONE);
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
