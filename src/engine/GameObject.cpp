/*
 * Keeps the object tree and, in step with it, three things derived from it: which components are
 * awake and live, which scene update list holds them, and the layout version. A new, copied or
 * moved object enters the tree through AdoptUnder, which marks the layout, rejoins the update
 * lists and then syncs the life cycle. SetActive and Attach end in the same sync, and
 * SyncComponent decides there which callbacks a component is owed. Destroying is split: Destroy
 * sets flags and requests a pass, while TearDown runs the closing callbacks. Callbacks may change
 * the tree while it is being walked, so flags are set before each call and walks tolerate growth.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/LayoutComponent.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>
#include <unordered_map>

namespace engine
{

namespace
{

// typeid on the reference gives the derived component's type. The demangler allocates its result
// with malloc, hence the free, which also accepts the null of a failed demangle; the mangled name
// is used then.
std::string TypeName(const Component& c)
{
    const char* mangled = typeid(c).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// The parts are views into the caller's text, so they must not outlive it. "Canvas//Gold/" yields
// "Canvas" and "Gold".
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty())
    {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (!part.empty()) // "a//b" and a leading or trailing '/' mean nothing extra
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

} // namespace

namespace
{
// One counter for all scenes, so a change anywhere makes each remembered version out of date.
// Compare it for equality; the size of a step means nothing.
std::uint64_t g_layoutVersion = 0;
} // namespace

std::uint64_t GameObject::LayoutVersion()
{
    return g_layoutVersion;
}

void GameObject::MarkLayoutChanged()
{
    ++g_layoutVersion;
}

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

// Components go before children, so a component's destructor still finds its subtree's objects
// allocated (though not necessarily whole).
GameObject::~GameObject()
{
    // No OnDisable or OnDestroy is sent from here: whoever deletes an object that is owed them
    // runs TearDown first.
    m_components.clear();
    m_children.clear();
}

// --- Creating and destroying

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    raw->AdoptUnder(std::move(object), parent);
    return raw;
}

// `self` must own this very object, already detached. A moved object's live components are
// relisted first; the sync then handles just those whose liveness changes, and SetLive lists the
// newly live ones itself.
void GameObject::AdoptUnder(std::unique_ptr<GameObject> self, GameObject* parent)
{
    if (parent)
    {
        m_parent = parent;
        parent->m_children.push_back(std::move(self));
        // Whatever is put under a dying parent dies with it, with its OnDestroy.
        if (parent->m_destroyed)
            MarkDestroyed();
    }
    else
        SceneManager::GetActiveScene().AdoptRoot(std::move(self));
    MarkLayoutChanged();
    RejoinUpdateLists();
    SyncLifeCycle();
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent)
{
    std::vector<std::pair<GameObject*, GameObject*>> copies;
    bool failed = false;
    auto copy = original.CloneTree(copies, failed);
    if (failed)
        return nullptr; // the partial copy was never attached: no life-cycle step ran in it

    // References into the copied subtree are redirected to its copy; others stay as they are. With
    // a "Row" holding an "Icon", a reference to Icon becomes the new Icon, while one to an outside
    // "Canvas" still means that Canvas.
    std::unordered_map<GameObject*, GameObject*> map(copies.begin(), copies.end());
    const auto remap = [&map](GameObject* o)
    {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    // Has to wait until the whole subtree is cloned, since a component may refer to an object that
    // comes later in the walk.
    for (const auto& [from, to] : copies)
    {
        (void)from;
        for (const auto& c : to->m_components)
            c->RemapReferences(remap);
    }
    // Before the copy wakes: a component that finds a reference empty may not get far enough to say so.
    const std::string where = parent ? parent->Path() + "/" : std::string();
    // The copy has no parent yet, so its own path starts at its root and `where` supplies the
    // rest: "Canvas/List/" plus "Row/Icon". An empty required field is logged but does not stop
    // the copy.
    for (const auto& copied : copies)
    {
        // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
        const GameObject* to = copied.second;
        for (const auto& c : to->m_components)
        {
            EmptyReferenceVisitor visitor(
                [&](const std::string& field)
                {
                    Log::Error("Instantiate of '{}': {} on '{}{}' has no object for its required field {}",
                               original.Path(), TypeName(*c), where, to->Path(), field);
                });
            c->VisitLayoutFields(visitor);
        }
    }
    GameObject* raw = copy.get();
    raw->AdoptUnder(std::move(copy), parent);
    return raw;
}

// Builds the copy with direct links instead of AdoptUnder and Attach, so nothing wakes and the
// layout version stays put. A component that cannot be cloned sets `failed` but the walk goes on,
// so one call logs all of them.
std::unique_ptr<GameObject> GameObject::CloneTree(std::vector<std::pair<GameObject*, GameObject*>>& copies,
                                                  bool& failed) const
{
    auto copy = std::make_unique<GameObject>(m_name);
    copy->m_activeSelf = m_activeSelf;
    copy->m_rect = m_rect;
    // Recorded before the children are visited, which makes the first pair the root; the error
    // message below relies on that.
    copies.emplace_back(const_cast<GameObject*>(this), copy.get());
    for (const auto& c : m_components)
    {
        if (c->m_destroyed)
            continue;
        auto clone = c->Clone();
        if (!clone)
        {
            Log::Error("Instantiate of '{}' failed: component {} on '{}' cannot be copied",
                       copies.front().first->Path(), TypeName(*c), Path());
            failed = true;
            continue;
        }
        clone->m_owner = copy.get();
        copy->m_components.push_back(std::move(clone));
    }
    for (const auto& child : m_children)
    {
        if (child->m_destroyed)
            continue;
        auto childCopy = child->CloneTree(copies, failed);
        childCopy->m_parent = copy.get();
        copy->m_children.push_back(std::move(childCopy));
    }
    return copy;
}

void GameObject::Destroy(GameObject* object)
{
    if (!object || object->m_destroyed)
        return;
    // m_live and m_awake are left as they are: TearDown reads them to know which callbacks are
    // still owed.
    object->MarkDestroyed();
    MarkLayoutChanged();
    Engine::RequestDestroyPass();
}

void GameObject::Destroy(Component* component)
{
    if (!component || component->m_destroyed)
        return;
    component->m_destroyed = true;
    Engine::RequestDestroyPass();
}

void GameObject::MarkDestroyed()
{
    m_destroyed = true;
    for (const auto& c : m_components)
        c->m_destroyed = true;
    for (const auto& child : m_children)
        child->MarkDestroyed();
}

// Leaving goes through m_updateScene, not GetScene, because the list to leave is the one the
// component joined, wherever its object hangs now.
void GameObject::SetLive(Component& c, bool live)
{
    c.m_live = live;
    if (live)
    {
        if (Scene* scene = c.Owner().GetScene())
            scene->JoinUpdateList(c);
    }
    else if (c.m_updateScene)
        c.m_updateScene->LeaveUpdateList(c);
}

// Each flag drops before its callback, so a callback that leads back here does not run twice. A
// component that never woke gets neither call.
void GameObject::TearDownComponent(Component& c)
{
    if (c.m_live)
    {
        SetLive(c, false);
        c.OnDisable();
    }
    if (c.m_awake)
    {
        c.m_awake = false; // so OnDestroy runs once
        c.OnDestroy();
    }
}

void GameObject::TearDown()
{
    // Two walks: every OnDisable of the subtree comes before any OnDestroy, so an OnDisable never meets
    // a sibling that already tore itself down. Indices, not iterators: steps may add objects.
    auto disable = [](auto& self, GameObject& o) -> void
    {
        for (std::size_t i = 0; i < o.m_components.size(); ++i)
            if (Component& c = *o.m_components[i]; c.m_live)
            {
                SetLive(c, false);
                c.OnDisable();
            }
        for (std::size_t i = 0; i < o.m_children.size(); ++i)
            self(self, *o.m_children[i]);
    };
    // TearDownComponent looks at m_live again, so a component that turned live during the first
    // walk still gets its OnDisable.
    auto destroy = [](auto& self, GameObject& o) -> void
    {
        for (std::size_t i = 0; i < o.m_components.size(); ++i)
            TearDownComponent(*o.m_components[i]);
        for (std::size_t i = 0; i < o.m_children.size(); ++i)
            self(self, *o.m_children[i]);
    };
    disable(disable, *this);
    destroy(destroy, *this);
}

// --- The tree and finding

Scene* GameObject::GetScene() const
{
    const GameObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_scene;
}

GameObject* GameObject::Child(int index) const
{
    // Destroyed children keep their index until they are deleted, so the result may be one of
    // them.
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

bool GameObject::IsSelfOrAncestorOf(const GameObject* other) const
{
    for (; other; other = other->m_parent)
        if (other == this)
            return true;
    return false;
}

bool GameObject::SetParent(GameObject* parent)
{
    // Without this check the subtree would end up owning itself, cut off from its scene, and walks
    // up the parents would not end.
    if (parent && IsSelfOrAncestorOf(parent))
    {
        Log::Error("SetParent: '{}' cannot go under '{}', which is itself or below it", Path(),
                   parent->Path());
        return false;
    }
    if (m_destroyed || (parent && parent->m_destroyed))
    {
        Log::Error("SetParent: '{}' or its new parent is destroyed", Path());
        return false;
    }
    // No sync happens between these two calls, so moving between two active parents sends neither
    // OnDisable nor OnEnable.
    auto self = Detach();
    AdoptUnder(std::move(self), parent);
    return true;
}

void GameObject::LeaveUpdateLists()
{
    for (const auto& c : m_components)
        if (c->m_updateScene)
            c->m_updateScene->LeaveUpdateList(*c);
    for (const auto& child : m_children)
        child->LeaveUpdateLists();
}

// Every component is handed over, live or not; picking the live ones is left to JoinUpdateList.
void GameObject::RejoinUpdateLists()
{
    Scene* scene = GetScene();
    if (!scene)
        return;
    auto rejoin = [scene](auto& self, GameObject& o) -> void
    {
        for (const auto& c : o.m_components)
            scene->JoinUpdateList(*c);
        for (const auto& child : o.m_children)
            self(self, *child);
    };
    rejoin(rejoin, *this);
}

// Whatever is listed for updates leaves its list first: it comes back at its new place (or in its new
// scene) when it is put somewhere again.
std::unique_ptr<GameObject> GameObject::Detach()
{
    LeaveUpdateLists();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (m_parent)
        list = &m_parent->m_children;
    else if (m_scene)
        list = &m_scene->m_roots;
    std::unique_ptr<GameObject> self;
    if (list)
    {
        auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
        if (it != list->end())
        {
            // Ownership moves out first, so the erase removes an empty pointer and not the object.
            self = std::move(*it);
            list->erase(it);
        }
    }
    m_parent = nullptr;
    m_scene = nullptr;
    return self;
}

int GameObject::SiblingIndex() const
{
    const std::vector<std::unique_ptr<GameObject>>* list =
        m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (!list)
        return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    std::vector<std::unique_ptr<GameObject>>* list =
        m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (!list || list->empty())
        return;
    const int from = SiblingIndex();
    // Out-of-range values go to the nearest end: in a list of four, -5 becomes 0 and 99 becomes 3.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to)
        return;
    LeaveUpdateLists();
    MarkLayoutChanged();
    auto self = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    // `to` is the final index, counted after the removal. Moving A from 0 to 2 in A B C D leaves B
    // C D, and inserting at 2 gives B C A D.
    list->insert(list->begin() + to, std::move(self));
    RejoinUpdateLists();
}

// `from` is taken as already matched; parts[next] is looked for among its children. When a branch
// fails, the next child of the same name is tried.
GameObject* GameObject::FindPath(const GameObject& from, const std::vector<std::string_view>& parts,
                                 std::size_t next)
{
    if (next == parts.size())
        return const_cast<GameObject*>(&from);
    for (const auto& child : from.m_children)
        if (!child->m_destroyed && child->m_name == parts[next])
            if (GameObject* found = FindPath(*child, parts, next + 1))
                return found;
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view nameOrPath) const
{
    const auto parts = SplitPath(nameOrPath);
    // With no parts, FindPath would return this object itself, so "" and "/" are stopped here.
    if (parts.empty())
        return nullptr;
    return FindPath(*this, parts, 0);
}

GameObject* GameObject::FindDescendant(std::string_view name) const
{
    for (const auto& child : m_children)
    {
        if (child->m_destroyed)
            continue;
        if (child->m_name == name)
            return child.get();
        if (GameObject* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

GameObject* GameObject::FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots,
                                    std::string_view nameOrPath)
{
    // Any slash selects the path search, even a leading one: "/Gold" matches just a root named
    // Gold, while "Gold" matches at any depth.
    if (nameOrPath.find('/') != std::string_view::npos)
    {
        const auto parts = SplitPath(nameOrPath);
        if (parts.empty())
            return nullptr;
        for (const auto& root : roots)
            if (!root->m_destroyed && root->m_name == parts[0])
                if (GameObject* found = FindPath(*root, parts, 1))
                    return found;
        return nullptr;
    }
    for (const auto& root : roots)
    {
        if (root->m_destroyed)
            continue;
        if (root->m_name == nameOrPath)
            return root.get();
        if (GameObject* found = root->FindDescendant(nameOrPath))
            return found;
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath)
{
    // An object of the active scene hides a persistent one of the same name.
    if (GameObject* found = SceneManager::GetActiveScene().Find(nameOrPath))
        return found;
    return SceneManager::PersistentScene().Find(nameOrPath);
}

std::string GameObject::Path() const
{
    std::string path = m_name;
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        path = p->m_name + "/" + path;
    return path;
}

// --- Activity

bool GameObject::ActiveInHierarchy() const
{
    const GameObject* o = this;
    for (; o->m_parent; o = o->m_parent)
        if (!o->m_activeSelf)
            return false;
    // The loop stops at the root without testing it, so its flag is checked here. A tree outside
    // any scene counts as inactive, which keeps unattached copies asleep.
    return o->m_activeSelf && o->m_scene != nullptr;
}

void GameObject::SetActive(bool active)
{
    if (active == m_activeSelf)
        return;
    m_activeSelf = active;
    MarkLayoutChanged();
    SyncLifeCycle();
}

void GameObject::SyncComponent(Component& c)
{
    if (Engine::LifeCycleHeld())
        return;
    // m_enabled is not asked, so a disabled component on an active object still gets Awake. The
    // flag is set first because Awake may cause another sync of this component.
    if (!c.m_awake && !c.m_destroyed && !m_destroyed && ActiveInHierarchy())
    {
        c.m_awake = true;
        c.Awake();
    }
    // Looked at again after Awake, which may have hidden the object or disabled the component.
    const bool live = c.m_awake && c.m_enabled && !c.m_destroyed && !m_destroyed && ActiveInHierarchy();
    if (live && !c.m_live)
    {
        SetLive(c, true);
        c.OnEnable();
    }
    else if (!live && c.m_live)
    {
        SetLive(c, false);
        c.OnDisable();
    }
}

void GameObject::SyncLifeCycle()
{
    if (Engine::LifeCycleHeld())
        return;
    // Awake may add components, which moves the vector's storage; indices survive that. Added ones
    // were synced by Attach, and a second look changes nothing.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        SyncComponent(*m_components[i]);
    // A step may move children away (they were synced by that move) or add some (synced as they came),
    // so walk the children as they were and skip those no longer here.
    std::vector<GameObject*> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children)
        children.push_back(child.get());
    for (GameObject* child : children)
        if (child->m_parent == this)
            child->SyncLifeCycle();
}

// --- Components

void GameObject::Attach(std::unique_ptr<Component> component)
{
    component->m_owner = this;
    Component& c = *component;
    // A component added to a dying object dies with it (its OnDestroy only if it ever woke).
    if (m_destroyed)
        c.m_destroyed = true;
    // In the list before the sync, so that Awake can already find the component through
    // GetComponent.
    m_components.push_back(std::move(component));
    SyncComponent(c);
}

// --- The rectangle

Vec2 GameObject::WorldScale() const
{
    // Factors multiply per axis: 0.5 under a parent of 2 under a root of 0.8 gives 0.8.
    Vec2 s = m_rect.scale;
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        s = {s.x * p->m_rect.scale.x, s.y * p->m_rect.scale.y};
    return s;
}

Rect GameObject::WorldRect() const
{
    if (!m_parent)
        return m_rect.Resolve({0.0f, 0.0f, CANVAS_WIDTH, CANVAS_HEIGHT});
    // Nothing is cached: each call resolves from the root down, and WorldScale climbs again at
    // each level, so deep objects cost more.
    return m_rect.Resolve(m_parent->WorldRect(), m_parent->WorldScale());
}

} // namespace engine
