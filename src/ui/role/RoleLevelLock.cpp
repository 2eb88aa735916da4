/*
 * Ties the visibility of its object to the lock state of the role numbered m_role. Start reads the
 * state once, and after that an unlock event for the same role prompts a fresh read from
 * MainManager. The event decides when to look, not what to show.
 */
#include "ui/role/RoleLevelLock.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/GameObject.h"

RoleLevelLock::~RoleLevelLock()
{
    Unregister();
}

void RoleLevelLock::Start()
{
    EventManager::GetInstance().RegisterEventReceiver(this, GE_ROLE_UNLOCKED);
    m_registered = true;
    UiUpdate();
}

void RoleLevelLock::OnDestroy()
{
    Unregister();
}

void RoleLevelLock::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_ROLE_UNLOCKED && e.GetParamDataByIndex(0) == m_role)
        UiUpdate();
}

void RoleLevelLock::UiUpdate()
{
    const Role* role = MainManager::Instance().GetRole(m_role);
    // A null role hides the object just as a locked one does.
    Owner().SetActive(role && !role->IsLock());
}

void RoleLevelLock::Unregister()
{
    if (!m_registered || !EventManager::Exists())
        return;
    EventManager::GetInstance().UnRegisterEventReceiver(this, GE_ROLE_UNLOCKED);
    m_registered = false;
}
