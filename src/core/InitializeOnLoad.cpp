#include "core/InitializeOnLoad.h"

#include "engine/SceneManager.h"

void InitializeOnLoad::Initialize()
{
    if (m_firstSceneName.empty())
        return;
    if (engine::SceneManager::GetActiveScene().name != m_firstSceneName)
        engine::SceneManager::LoadScene(m_firstSceneName);
}
