/*
 * Keeps the list of per-frame updaters and ticks them, newest registration first, before the save
 * store gets its turn. The first GetInstance builds the manager and hangs a ticker on a persistent
 * engine object, and that ticker calls Tick each frame. The list holds plain pointers, so an
 * updater must be removed before it is destroyed.
 */
#include "core/UpdatorManager.h"

#include "core/EventManager.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorTicker.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

#include <algorithm>

UpdatorManager& UpdatorManager::GetInstance()
{
    const bool created = !Exists();
    UpdatorManager& instance = Singleton<UpdatorManager>::Instance();
    // Attached only after Instance has stored the pointer, so a GetInstance call made while
    // attaching finds this manager instead of building another.
    if (created)
        instance.AttachToEngine();
    return instance;
}

void UpdatorManager::AttachToEngine()
{
    engine::GameObject* object = engine::GameObject::Create("UpdatorManager");
    engine::SceneManager::DontDestroyOnLoad(object);
    m_ticker = object->AddComponent<UpdatorTicker>();
}

void UpdatorManager::Init()
{
    if (m_init)
        return;
    m_init = true;
    AddUpdator(&EventManager::GetInstance());
}

void UpdatorManager::AddUpdator(IUpdator* updator)
{
    if (updator == nullptr ||
        std::find(m_updatorList.begin(), m_updatorList.end(), updator) != m_updatorList.end())
        return;
    m_updatorList.push_back(updator);
}

void UpdatorManager::RemoveUpdator(IUpdator* updator)
{
    auto it = std::find(m_updatorList.begin(), m_updatorList.end(), updator);
    if (it != m_updatorList.end())
        m_updatorList.erase(it);
}

void UpdatorManager::Tick(float deltaTime)
{
    const int count = static_cast<int>(m_updatorList.size());
    for (int i = count - 1; i >= 0; --i)
    {
        // Bounds checked again: nothing in the game removes an updater mid-walk, but a removal must not
        // read past the end.
        if (i < static_cast<int>(m_updatorList.size()))
            m_updatorList[static_cast<std::size_t>(i)]->UpdateByTime(deltaTime);
    }
    SaveDataTools::Update();
}
