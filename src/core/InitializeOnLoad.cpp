/*
 * Redirects start-up to the configured first scene unless it is already active.
 */
#include "core/InitializeOnLoad.h"

#include "engine/SceneManager.h"
#include "engine/StaticResets.h"

namespace
{

// A changed name, even an empty one that turns the redirect off, must not outlive a reset.
[[maybe_unused]] const bool s_reset = engine::StaticResets::Add(
    engine::StaticResets::Layer::Game,
    [] { InitializeOnLoad::m_firstSceneName = InitializeOnLoad::DEFAULT_FIRST_SCENE; });

} // namespace

void InitializeOnLoad::Initialize()
{
    if (m_firstSceneName.empty())
        return;
    if (engine::SceneManager::GetActiveScene().name != m_firstSceneName)
        engine::SceneManager::LoadScene(m_firstSceneName);
}
