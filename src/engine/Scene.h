#pragma once
// A named list of root objects, which it owns. The SceneManager keeps two: the active scene, replaced
// on every scene change, and the persistent one ("DontDestroyOnLoad") whose objects survive changes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Component;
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

    // --- The update list: the live components that have yet to start or that have an Update of their
    // own, in tree order (each object's components in order before its children). Components join and
    // leave as their liveness changes and their objects move, so a frame never walks the tree for them.
    const std::vector<Component*>& UpdateList() const { return m_updateList; }
    // The same without the started components that only feed the screen: what a frame nobody looks at
    // walks (a fast run skips them anyway, and most of the list is screen work). Rebuilt after a change.
    const std::vector<Component*>& UnwatchedUpdateList() const
    {
        return m_unwatchedStale ? RebuildUnwatchedList() : m_unwatchedList;
    }
    // Components in the list whose Start has not run yet.
    int PendingStarts() const { return m_pendingStarts; }
    // Puts a live component that still has work to do at its place in the list; no-op otherwise.
    void JoinUpdateList(Component& component);
    void LeaveUpdateList(Component& component);

private:
    friend class Component;
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
    const std::vector<Component*>& RebuildUnwatchedList() const;
    // Start has just run on a listed component.
    void CountStarted()
    {
        --m_pendingStarts;
        m_unwatchedStale = true;
    }
    // A listed component changed what UnwatchedUpdateList keeps of it.
    void UnwatchedListChanged() { m_unwatchedStale = true; }

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_updateList;
    int m_pendingStarts = 0;
    mutable std::vector<Component*> m_unwatchedList;
    mutable bool m_unwatchedStale = true;
};

} // namespace engine
