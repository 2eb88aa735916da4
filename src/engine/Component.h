#pragma once
// A behaviour or widget attached to a GameObject; the object owns it. The engine calls its life-cycle
// steps, never the game:
//   Awake          once, when the owner is first active in the hierarchy (even if the component is
//                  disabled); at AddComponent time when the owner already is
//   OnEnable       each time the component becomes live (enabled and owner active in the hierarchy)
//   Start          once, in the first frame the component is live, before any Update of that frame
//   Update         every frame while live; a component that became live during a frame's update walk
//                  starts in the next frame
//   OnDisable      each time it stops being live (disabled, owner hidden, destroyed)
//   OnDestroy      once, when it (or its owner) is destroyed at the end of a frame or with its scene;
//                  only if Awake ran
//   OnApplicationPause / OnApplicationQuit   on every live component, from Application::NotifyPause
//                  and NotifyQuit
//
// Instantiating a template copies each component through Clone. A component that keeps Clone's default
// (nothing) makes Instantiate fail with a logged error; derive from CloneableComponent<T> to get a copy
// through T's copy constructor. Copies start fresh: not awake, not started, owned by the new object.
// Keep a component's run-time state in FreshOnCopy members, so the defaulted copy constructor copies
// every other field and a copy cannot forget one.

#include <functional>
#include <memory>

namespace engine
{

class FieldVisitor;
class GameObject;
class Scene;

class Component
{
public:
    Component() = default;
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *m_owner; }

    // The component's own switch. Disabling calls OnDisable (if it was live); enabling calls OnEnable
    // (if the owner is active in the hierarchy).
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, owner active in the hierarchy, and OnEnable has run.
    bool IsLive() const { return m_live; }
    bool IsDestroyed() const { return m_destroyed; }

    // A fresh copy for Instantiate; nothing means "cannot be copied".
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After Instantiate copied a whole subtree: `map` turns an object of the template into its copy
    // (itself when outside the template), so a copy can repoint references it holds to template objects.
    // By default the references among the layout fields are repointed.
    virtual void RemapReferences(const std::function<GameObject*(GameObject*)>& map);
    // The fields the component takes from its layout (LayoutComponent visits T::Fields); none by
    // default. Instantiate repoints their references and reports required ones left empty.
    virtual void VisitLayoutFields(FieldVisitor& visitor) { (void)visitor; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default does nothing and says so: a component that keeps it leaves its scene's update list
    // after its first frame, so frames walk only components that do something each frame.
    virtual void Update() { m_keepsDefaultUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

protected:
    // A component whose Update only brings what the screen shows up to date, and leaves the screen as
    // it would be had it run every frame (it reads the state it shows, it counts nothing). In frames
    // nobody looks at (Engine::SetScreenWatched), its Update is skipped.
    void SetFeedsScreenOnly(bool on);

    // Copies only the enabled switch; life-cycle state and owner start fresh.
    Component(const Component& other) : m_enabled(other.m_enabled) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;

    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_live = false; // OnEnable ran and OnDisable has not since
    bool m_started = false;
    bool m_destroyed = false; // Destroy was asked; the object goes at the end of the frame
    bool m_keepsDefaultUpdate = false;
    bool m_feedsScreenOnly = false;
    Scene* m_updateScene = nullptr; // the scene whose update list holds it, null when in none
};

// Gives Clone through T's copy constructor:  class Label : public CloneableComponent<Label> { ... };
template <typename T> class CloneableComponent : public Component
{
public:
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

} // namespace engine
