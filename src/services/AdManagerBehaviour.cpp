/*
 * Passes the engine's frame time and pause changes on to the linked AdManager, and tells it when
 * this component is destroyed, so that neither side keeps a dangling pointer.
 */
#include "services/AdManagerBehaviour.h"

#include "engine/Engine.h"
#include "services/AdManager.h"

AdManagerBehaviour::~AdManagerBehaviour()
{
    if (m_manager)
        m_manager->DetachBehaviour(this);
}

void AdManagerBehaviour::Update()
{
    if (m_manager)
        m_manager->UpdateByTime(engine::Engine::DeltaTime());
}

void AdManagerBehaviour::OnApplicationPause(bool paused)
{
    if (m_manager)
        m_manager->OnApplicationPause(paused);
}
