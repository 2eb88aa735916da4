/*
 * Keeps one object's visibility equal to the lock state of the role in m_role, read at Start and
 * at each unlock event for that role.
 */
#include "ui/role/RoleLevelLock.h"

#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/GameObject.h"

void RoleLevelLock::Start()
{
    m_events.Listen(this, {GE_ROLE_UNLOCKED});
    UiUpdate();
}

void RoleLevelLock::OnDestroy()
{
    m_events.Clear();
}

void RoleLevelLock::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_ROLE_UNLOCKED && e.GetParamDataByIndex(0) == m_role)
        UiUpdate();
}

void RoleLevelLock::UiUpdate()
{
    const Role* role = MainManager::Instance().GetRole(m_role);
    // A role type that finds no role hides the object as well.
    Owner().SetActive(role && !role->IsLock());
}
