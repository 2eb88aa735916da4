/*
 * Keeps a scene's root objects and a flat list of the components with per-frame work, held in tree
 * order. JoinUpdateList finds a component's place with TreeBefore and LeaveUpdateList takes it
 * out; both keep the component's back pointer, the count of pending starts and the stale flag in
 * step. The filtered copy of the list is rebuilt from it only when that flag is set.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace engine
{

namespace
{

int Depth(const GameObject* o)
{
    int depth = 0;
    for (; o->Parent(); o = o->Parent())
        ++depth;
    return depth;
}

int ComponentIndex(const GameObject& o, const Component& c)
{
    const auto& list = o.Components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c)
            return static_cast<int>(i);
    return static_cast<int>(list.size());
}

// Whether `a` comes before `b` in a depth-first walk of one scene: an object's components in order,
// then its children. Nothing allocated: both owners climb to their common ancestor.
bool TreeBefore(const Component* a, const Component* b)
{
    const GameObject* x = &a->Owner();
    const GameObject* y = &b->Owner();
    if (x == y)
        return ComponentIndex(*x, *a) < ComponentIndex(*x, *b);
    // Bring both owners to the same depth first; meeting the other owner on the way up means it is
    // an ancestor, whose components come first.
    int dx = Depth(x);
    int dy = Depth(y);
    for (; dx > dy; --dx)
        if ((x = x->Parent()) == y)
            return false; // b sits on an ancestor of a's object
    for (; dy > dx; --dy)
        if ((y = y->Parent()) == x)
            return true;
    // Two roots share the null parent, so this ends for them too and sibling order decides.
    while (x->Parent() != y->Parent())
    {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

} // namespace

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

// The objects go without life-cycle steps; their components must not reach back into this list.
Scene::~Scene()
{
    // Members are destroyed in reverse order of declaration, so m_updateList is gone before
    // m_roots deletes the objects.
    for (Component* c : m_updateList)
        c->m_updateScene = nullptr;
    m_updateList.clear();
}

const std::vector<Component*>& Scene::RebuildUnwatchedList() const
{
    m_unwatchedList.clear();
    // A component yet to start stays in whatever its screen flag says, so a walk of this list
    // still reaches it.
    for (Component* c : m_updateList)
        if (!c->m_started || !c->m_feedsScreenOnly)
            m_unwatchedList.push_back(c);
    m_unwatchedStale = false;
    return m_unwatchedList;
}

void Scene::JoinUpdateList(Component& c)
{
    if (c.m_updateScene || !c.m_live || (c.m_started && c.m_keepsDefaultUpdate))
        return;
    const auto at = std::upper_bound(m_updateList.begin(), m_updateList.end(), &c, TreeBefore);
    m_updateList.insert(at, &c);
    m_unwatchedStale = true;
    c.m_updateScene = this;
    if (!c.m_started)
        ++m_pendingStarts;
}

void Scene::LeaveUpdateList(Component& c)
{
    if (c.m_updateScene != this)
        return;
    const auto it = std::find(m_updateList.begin(), m_updateList.end(), &c);
    if (it != m_updateList.end())
        m_updateList.erase(it);
    m_unwatchedStale = true;
    c.m_updateScene = nullptr;
    // A started component was already taken off the count by CountStarted.
    if (!c.m_started)
        --m_pendingStarts;
}

GameObject* Scene::CreateObject(std::string objectName)
{
    auto object = std::make_unique<GameObject>(std::move(objectName));
    GameObject* raw = object.get();
    AdoptRoot(std::move(object));
    GameObject::MarkLayoutChanged();
    raw->SyncLifeCycle();
    return raw;
}

GameObject* Scene::Find(std::string_view nameOrPath) const
{
    return GameObject::FindInRoots(m_roots, nameOrPath);
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object, int index)
{
    object->m_parent = nullptr;
    object->m_scene = this;
    // With three roots, index 1 makes the object the second root, while -1 or 3 appends it.
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
        m_roots.push_back(std::move(object));
    else
        m_roots.insert(m_roots.begin() + index, std::move(object));
}

} // namespace engine
