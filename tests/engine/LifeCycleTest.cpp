// The order of component life-cycle steps through activation, updates and destruction.

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;

namespace
{

class LifeCycleTest : public enginetest::EngineTest
{
};

TEST_F(LifeCycleTest, FullLifeOfAComponentOnAnActiveObject)
{
    // A component added to a visible object wakes at once, starts in the first frame, and ends with
    // OnDisable then OnDestroy at the end of the frame it was destroyed in.
    GameObject* o = GameObject::Create("Panel");
    o->AddComponent<Probe>("P", &journal);
    EXPECT_EQ(Take(), (Journal{"P.Awake", "P.OnEnable"}));

    Frames(2);
    EXPECT_EQ(Take(), (Journal{"P.Start", "P.Update", "P.Update"}));

    GameObject::Destroy(o);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"P.OnDisable", "P.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
}

TEST_F(LifeCycleTest, HiddenObjectWakesOnlyWhenShown)
{
    // An object built hidden gets nothing until shown; then Awake, OnEnable, and Start before its first
    // Update. Hiding and showing again repeats only OnDisable / OnEnable.
    GameObject* o = GameObject::Create("Dialog");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>("D", &journal);
    Frames(2);
    EXPECT_TRUE(Take().empty());

    o->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"D.Awake", "D.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"D.Start", "D.Update"}));

    o->SetActive(false);
    Frames(1);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"D.OnDisable", "D.OnEnable", "D.Update"}));
    EXPECT_EQ(p->updates, 2);
}

TEST_F(LifeCycleTest, ParentVisibilityDrivesTheSubtree)
{
    // Hiding a parent disables its children's components, parent first; the children keep their own flag.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    parent->AddComponent<Probe>("A", &journal);
    child->AddComponent<Probe>("B", &journal);
    Take();

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"A.OnDisable", "B.OnDisable"}));
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"A.OnEnable"}));
    child->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"B.OnEnable"}));
}

TEST_F(LifeCycleTest, DisabledComponentWakesButDoesNotStart)
{
    // Awake runs for a disabled component of a visible object; OnEnable, Start and Update wait for it to
    // be enabled.
    GameObject* o = GameObject::Create("O");
    auto* p = o->AddComponent<Probe>("P", &journal);
    p->SetEnabled(false);
    Take();
    Frames(1);
    EXPECT_TRUE(Take().empty());

    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"P.OnEnable", "P.Start", "P.Update"}));
}

TEST_F(LifeCycleTest, EveryStartOfAFrameComesBeforeItsUpdates)
{
    // Two new components: both start before either updates, so an Update can rely on another's Start.
    GameObject::Create("A")->AddComponent<Probe>("A", &journal);
    GameObject::Create("B")->AddComponent<Probe>("B", &journal);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"A.Start", "B.Start", "A.Update", "B.Update"}));
}

TEST_F(LifeCycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    // A component added from an Update wakes at once but gets its Start and first Update in the next
    // frame, not in the frame walk that is already running.
    GameObject* o = GameObject::Create("O");
    auto* spawner = o->AddComponent<Probe>("S", &journal);
    spawner->onUpdate = [this](Probe& self)
    {
        if (self.updates == 1)
            GameObject::Create("Late")->AddComponent<Probe>("L", &journal);
    };
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"S.Start", "S.Update", "L.Awake", "L.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"L.Start", "S.Update", "L.Update"}));
}

TEST_F(LifeCycleTest, DestroyedInUpdateStopsAtOnceAndTearsDownAtFrameEnd)
{
    // An object destroyed by an earlier component's Update gets no Update later in that frame, is no
    // longer found, and goes with OnDisable then OnDestroy once the frame ends.
    GameObject* killer = GameObject::Create("Killer");
    GameObject* victim = GameObject::Create("Victim");
    killer->AddComponent<Probe>("K", &journal)->onUpdate = [victim](Probe&)
    {
        GameObject::Destroy(victim);
        EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    };
    victim->AddComponent<Probe>("V", &journal);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"K.Start", "V.Start", "K.Update", "V.OnDisable", "V.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene().RootObjects().size(), 1u);
}

TEST_F(LifeCycleTest, OnDestroyThatDestroysAnotherObjectIsHonouredInTheSameFrame)
{
    // A chain of destruction set off in OnDestroy finishes before the frame returns.
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    first->AddComponent<Probe>("F", &journal)->onDestroy = [second](Probe&) { GameObject::Destroy(second); };
    second->AddComponent<Probe>("S", &journal);
    Take();
    GameObject::Destroy(first);
    Frames(1);
    EXPECT_EQ(Take(),
              (Journal{"S.Start", "S.Update", "F.OnDisable", "F.OnDestroy", "S.OnDisable", "S.OnDestroy"}));
    EXPECT_TRUE(SceneManager::GetActiveScene().RootObjects().empty());
}

TEST_F(LifeCycleTest, NeverWokenComponentGetsNoOnDestroy)
{
    // A component of an object that was never shown is deleted without any step.
    GameObject* o = GameObject::Create("Hidden");
    o->SetActive(false);
    o->AddComponent<Probe>("H", &journal);
    GameObject::Destroy(o);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifeCycleTest, DestroyingOneComponentKeepsTheObject)
{
    // Destroy of a single component removes it at the end of the frame; its siblings carry on.
    GameObject* o = GameObject::Create("O");
    auto* a = o->AddComponent<Probe>("A", &journal);
    o->AddComponent<Probe>("B", &journal);
    Frames(1);
    Take();
    GameObject::Destroy(a);
    EXPECT_NE(o->GetComponent<Probe>(), a) << "a destroyed component is no longer handed out";
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"B.Update", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(o->Components().size(), 1u);
}

TEST_F(LifeCycleTest, HidingItselfFromOnEnableLeavesAConsistentState)
{
    // A step that changes activity re-enters the engine: OnEnable hiding its own object gets OnDisable
    // right away and the component is not live afterwards.
    GameObject* o = GameObject::Create("O");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>("P", &journal);
    p->onEnable = [](Probe& self) { self.Owner().SetActive(false); };
    o->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"P.Awake", "P.OnEnable", "P.OnDisable"}));
    EXPECT_FALSE(p->IsLive());
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifeCycleTest, ReparentingUnderAHiddenParentDisables)
{
    // Moving a live object under a hidden parent disables it; moving it back enables it again.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* o = GameObject::Create("O");
    o->AddComponent<Probe>("P", &journal);
    Take();
    ASSERT_TRUE(o->SetParent(hidden));
    EXPECT_EQ(Take(), (Journal{"P.OnDisable"}));
    ASSERT_TRUE(o->SetParent(nullptr));
    EXPECT_EQ(Take(), (Journal{"P.OnEnable"}));
}

} // namespace
