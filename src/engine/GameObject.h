#pragma once
// A named node of the object tree: an active flag, a rectangle, ordered children and components, all
// owned by the node. Root objects belong to a Scene (the active one or the persistent one); an object
// is active in the hierarchy when it and every ancestor are active and its root sits in a scene.
//
// Sections: creating and destroying / the tree and finding / activity / components / the rectangle.
//
// Pointers to objects and components stay valid until the end of the frame in which they are
// destroyed (or until their scene is unloaded); the engine deletes them then.

#include "engine/Component.h"
#include "engine/RectTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

class Scene;

class GameObject
{
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- Creating and destroying
    // A new active object under `parent`, or a root of the active scene when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Deep copy of `original` (name, active flag, rectangle, components through Component::Clone, the
    // whole subtree) under `parent`, or a root of the active scene when parent is null. The copy keeps
    // the original's name. Nothing, a logged error naming the object and component, and no copy at all
    // when a component of the subtree cannot be cloned.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Marks the object and its subtree destroyed; at the end of the frame every live component gets
    // OnDisable, then every awake component OnDestroy, and the objects are deleted. Destroyed objects
    // are skipped by finds and updates at once. Null and repeated calls are ignored.
    static void Destroy(GameObject* object);
    // Same for one component.
    static void Destroy(Component* component);
    bool IsDestroyed() const { return m_destroyed; }

    // --- The tree and finding
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    GameObject* Parent() const { return m_parent; }
    // The scene holding this object's root; null for an object being built by Instantiate.
    Scene* GetScene() const;
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    GameObject* Child(int index) const;
    // Moves the object (with its subtree) to the end of `parent`'s children, or to the roots of the
    // active scene when parent is null; life-cycle steps follow the change of activity. Refused (false,
    // logged) when parent is the object itself or one of its descendants.
    bool SetParent(GameObject* parent);
    // Index among the parent's children (or among the scene roots); SetSiblingIndex moves it there.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // A child by name ("Gold") or a descendant by a path of child names ("MainView/Gold"), followed
    // child by child from this object; hidden objects included, destroyed ones not. Where several
    // children share a name, the first through which the rest of the path exists. Null when none.
    GameObject* FindChild(std::string_view nameOrPath) const;
    // The first descendant with that name anywhere below this object (depth first), hidden included.
    GameObject* FindDescendant(std::string_view name) const;
    // An object of the active scene or the persistent objects, hidden included: a path from a root
    // ("Canvas/MainView/Gold") or, without '/', the first object of that name anywhere (depth first).
    static GameObject* Find(std::string_view nameOrPath);
    // "Canvas/MainView/Gold" for logs.
    std::string Path() const;

    // --- Activity
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    // Runs Awake/OnEnable or OnDisable through the subtree, parent first, for every component whose
    // liveness changes.
    void SetActive(bool active);

    // --- Components
    // Constructs a T owned by this object. When the object is active in the hierarchy, Awake and (if
    // enabled) OnEnable run before AddComponent returns.
    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The first component of type T (or derived), destroyed ones skipped; null when none.
    template <typename T> T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    // This object first, then descendants depth first; hidden objects only with includeInactive.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : m_children)
            if (!child->m_destroyed)
                if (T* t = child->GetComponentInChildren<T>(includeInactive))
                    return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectComponents<T>(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // --- The rectangle
    // The writable rectangle counts as a change of layout (LayoutVersion); read through a const object
    // when only reading.
    RectTransform& Transform()
    {
        MarkLayoutChanged();
        return m_rect;
    }
    const RectTransform& Transform() const { return m_rect; }
    // Moves on whenever a rectangle may have been written, an object shown or hidden, or the tree
    // changed shape: layouts that saw the same version have nothing to redo.
    static std::uint64_t LayoutVersion();
    static void MarkLayoutChanged();
    // The rectangle in canvas units, through every ancestor (roots sit in the 720 x 1280 canvas).
    Rect WorldRect() const;
    // Product of this object's and every ancestor's scale.
    Vec2 WorldScale() const;

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    template <typename T> void CollectComponents(std::vector<T*>& found, bool includeInactive) const
    {
        if (m_destroyed || (!includeInactive && !ActiveInHierarchy()))
            return;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                found.push_back(t);
        for (const auto& child : m_children)
            child->CollectComponents<T>(found, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // Brings every component of the subtree in line with its activity (Awake, OnEnable, OnDisable).
    // Safe to re-enter from those steps: each call looks at the state as it is at that moment.
    void SyncLifeCycle();
    void SyncComponent(Component& component);
    // Puts a detached object under `parent`, or at the roots of the active scene, and syncs it.
    void AdoptUnder(std::unique_ptr<GameObject> self, GameObject* parent);
    // Detaches the object from its parent or scene and hands its ownership back.
    std::unique_ptr<GameObject> Detach();
    void MarkDestroyed();
    // Liveness and update-list membership change together.
    static void SetLive(Component& component, bool live);
    // Takes the subtree's components out of their update lists / puts the live ones back, at their
    // place in the tree as it is now.
    void LeaveUpdateLists();
    void RejoinUpdateLists();
    // OnDisable through the subtree for live components, then OnDestroy for awake ones.
    void TearDown();
    static void TearDownComponent(Component& component);
    std::unique_ptr<GameObject> CloneTree(std::vector<std::pair<GameObject*, GameObject*>>& copies,
                                          bool& failed) const;
    bool IsSelfOrAncestorOf(const GameObject* other) const;
    static GameObject* FindPath(const GameObject& from, const std::vector<std::string_view>& parts,
                                std::size_t next);
    static GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots,
                                   std::string_view nameOrPath);

    std::string m_name;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    RectTransform m_rect;
};

} // namespace engine
