/*
 * Holds the active and the persistent scene, the registered builders and the requested loads in
 * one shared state. Load calls only record a request; ProcessSceneChanges later picks at most one
 * and hands it to SwitchTo, which tears down the old scene, installs an empty one and lets the
 * builder fill it. Objects moved to the persistent scene are outside the scene that is torn down,
 * which is how they survive.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace engine
{

namespace
{

constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";
// Progress gained per frame while loading: 0.9 is reached in the third frame boundary.
constexpr float PROGRESS_PER_FRAME = 0.3f;
constexpr float LOADED_PROGRESS = 0.9f;

struct SceneState
{
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>(PERSISTENT_SCENE_NAME);
    std::map<std::string, SceneManager::Builder> builders;
    std::optional<std::string> pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
};

// Never destroyed: game components must not be torn down after the managers they talk to at exit.
SceneState& State()
{
    static SceneState* state = new SceneState();
    return *state;
}

} // namespace

void SceneManager::TearDownScene(Scene& scene)
{
    // The pointers are copied first, so the loops do not depend on the root list staying unchanged
    // while objects are torn down.
    std::vector<GameObject*> roots;
    for (const auto& r : scene.RootObjects())
        roots.push_back(r.get());
    for (GameObject* r : roots)
        GameObject::Destroy(r);
    // The objects go with the scene; the frame's destroy pass must not meet them.
    for (GameObject* r : roots)
        r->TearDown();
}

void SceneManager::SwitchTo(const std::string& name)
{
    SceneState& s = State();
    // Looked up before anything is torn down, so an unknown name leaves the current scene whole.
    auto builder = s.builders.find(name);
    if (builder == s.builders.end())
    {
        Log::Error("scene '{}' has no builder; the active scene stays", name);
        return;
    }
    TearDownScene(*s.active);
    // The new scene is already the active one when the builder runs, so GetActiveScene gives the
    // builder the scene it is filling.
    s.active = std::make_unique<Scene>(name);
    // Copy: a builder may register builders.
    const SceneManager::Builder build = builder->second;
    Engine::HoldLifeCycle();
    build(*s.active);
    Engine::ReleaseLifeCycle();
}

void SceneManager::RegisterSceneBuilder(const std::string& name, Builder builder)
{
    State().builders[name] = std::move(builder);
}

bool SceneManager::HasSceneBuilder(const std::string& name)
{
    return State().builders.count(name) > 0;
}

Scene& SceneManager::GetActiveScene()
{
    return *State().active;
}
Scene& SceneManager::PersistentScene()
{
    return *State().persistent;
}

void SceneManager::LoadScene(const std::string& name)
{
    // Checked at the call, so a bad name is reported at once and an earlier valid request stays
    // pending.
    if (!HasSceneBuilder(name))
    {
        Log::Error("LoadScene: scene '{}' has no builder; the active scene stays", name);
        return;
    }
    State().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name)
{
    // A failed operation is returned but not queued, so its progress is not advanced by
    // ProcessSceneChanges.
    auto op = std::make_shared<AsyncOperation>(name);
    if (!HasSceneBuilder(name))
    {
        Log::Error("LoadSceneAsync: scene '{}' has no builder; the load never finishes", name);
        op->m_failed = true;
        return op;
    }
    State().loads.push_back(op);
    return op;
}

void SceneManager::DontDestroyOnLoad(GameObject* object)
{
    if (!object || object->IsDestroyed())
        return;
    Scene& persistent = PersistentScene();
    // Only a persistent root is left alone; a child inside the persistent scene goes on and
    // becomes a root of it.
    if (object->GetScene() == &persistent && !object->Parent())
        return;
    if (object->Parent())
        Log::Warning("DontDestroyOnLoad: '{}' is not a root; it is taken out of its parent", object->Path());
    auto self = object->Detach();
    if (!self)
        return;
    // Adoption sets the object's new scene, so it has to come before the update lists are
    // rejoined.
    persistent.AdoptRoot(std::move(self));
    GameObject::MarkLayoutChanged();
    object->RejoinUpdateLists();
    object->SyncLifeCycle();
}

// One change per frame boundary at most: a direct load first; otherwise the oldest async load that is
// loaded and allowed. The others keep waiting.
void SceneManager::ProcessSceneChanges()
{
    SceneState& s = State();
    // Every queued load advances, even in a frame where a direct load wins. The cap holds a load
    // that may not activate yet at exactly LOADED_PROGRESS, so the >= test below is met despite
    // float rounding.
    for (auto& op : s.loads)
        op->m_progress = std::min(LOADED_PROGRESS, op->m_progress + PROGRESS_PER_FRAME);

    if (s.pendingLoad)
    {
        // The request is copied and cleared before the switch, so a LoadScene called by the
        // builder is kept for the next boundary instead of being wiped.
        const std::string name = *s.pendingLoad;
        s.pendingLoad.reset();
        SwitchTo(name);
        return;
    }
    auto ready = std::find_if(s.loads.begin(), s.loads.end(),
                              [](const auto& op)
                              { return op->m_progress >= LOADED_PROGRESS && op->m_allowSceneActivation; });
    if (ready == s.loads.end())
        return;
    // The copy keeps the operation alive after the erase. Erasing comes before SwitchTo because a
    // builder that calls LoadSceneAsync grows the vector and would invalidate the iterator.
    auto op = *ready;
    s.loads.erase(ready);
    SwitchTo(op->m_sceneName);
    // Set after the switch, so whoever sees the operation done finds the new scene already built.
    op->m_progress = 1.0f;
    op->m_done = true;
}

void SceneManager::ResetForTests()
{
    SceneState& s = State();
    s.loads.clear();
    s.pendingLoad.reset();
    s.builders.clear();
    s.active = std::make_unique<Scene>("");
    s.persistent = std::make_unique<Scene>(PERSISTENT_SCENE_NAME);
}

} // namespace engine
