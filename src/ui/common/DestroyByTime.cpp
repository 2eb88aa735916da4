/*
 * Adds up frame times and destroys the owning object on the first frame whose sum passes the
 * limit.
 */
#include "ui/common/DestroyByTime.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void DestroyByTime::Update()
{
    m_updateTime += engine::Engine::DeltaTime();
    if (m_destroyTime < m_updateTime)
        engine::GameObject::Destroy(&Owner());
}
