#pragma once
// A named list of root objects, which it owns. The SceneManager keeps two: the active scene, replaced
// on every scene change, and the persistent one ("DontDestroyOnLoad") whose objects survive changes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;

class Scene
{
public:
    explicit Scene(std::string sceneName);
    ~Scene(); // deletes the objects without life-cycle steps; unloading goes through the SceneManager
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string name;

    // A new active root object; Awake/OnEnable follow as for any object that becomes active.
    GameObject* CreateObject(std::string objectName);
    const std::vector<std::unique_ptr<GameObject>>& RootObjects() const { return m_roots; }
    // A path from a root ("Canvas/MainView/Gold") or, without '/', the first object of that name
    // anywhere in the scene (depth first); hidden objects included, destroyed ones not. Null if none.
    GameObject* Find(std::string_view nameOrPath) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

} // namespace engine
