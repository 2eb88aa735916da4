// The update lists: frames walk only the components that start or update, in the order a walk of the
// whole tree would give, however objects are shown, hidden, moved, copied and destroyed around them.

#include "EngineTestSupport.h"
#include "engine/IBackend.h"
#include "engine/Scene.h"

#include <algorithm>
#include <random>

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;

namespace
{

class UpdateListTest : public enginetest::EngineTest
{
};

// Plays the same random life of an object tree, one seed per run: objects created, copied, shown,
// hidden, enabled, disabled, moved, reordered, made persistent and destroyed, between frames and from
// inside the life-cycle steps themselves. Returns every step every component received, in order.
class RandomTreeLife
{
public:
    explicit RandomTreeLife(unsigned seed) : m_random(seed) {}

    Journal Play(int frames)
    {
        SceneManager::RegisterSceneBuilder("Other",
                                           [this](Scene& scene)
                                           {
                                               for (int i = 0; i < 3; ++i)
                                                   AddProbe(scene.CreateObject("S" + std::to_string(i)));
                                           });
        for (int i = 0; i < 6; ++i)
            AddProbe(GameObject::Create("R" + std::to_string(i)));
        for (int f = 0; f < frames; ++f)
        {
            for (int i = 0; i < 3; ++i)
                Act();
            if (Chance(40))
                SceneManager::LoadScene("Other");
            Engine::Frame(1.0f / 30.0f);
        }
        return m_journal;
    }

private:
    bool Chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(m_random) == 0; }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    Probe* AddProbe(GameObject* o)
    {
        auto* p = o->AddComponent<Probe>("P" + std::to_string(m_next++), &m_journal);
        // Some steps act on the tree themselves, as game components do.
        auto act = [this](Probe&)
        {
            if (m_depth < 2 && Chance(4))
            {
                ++m_depth;
                Act();
                --m_depth;
            }
        };
        p->onUpdate = act;
        p->onStart = act;
        p->onEnable = act;
        return p;
    }

    static void Collect(GameObject& o, std::vector<GameObject*>& out)
    {
        if (o.IsDestroyed())
            return;
        out.push_back(&o);
        for (const auto& child : o.Children())
            Collect(*child, out);
    }
    static std::vector<GameObject*> Objects()
    {
        std::vector<GameObject*> all;
        for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
            for (const auto& root : scene->RootObjects())
                Collect(*root, all);
        return all;
    }

    void Act()
    {
        const auto objects = Objects();
        if (objects.empty())
        {
            AddProbe(GameObject::Create("Again"));
            return;
        }
        GameObject* o = objects[static_cast<std::size_t>(Pick(static_cast<int>(objects.size())))];
        GameObject* other = objects[static_cast<std::size_t>(Pick(static_cast<int>(objects.size())))];
        switch (Pick(11))
        {
        case 0:
        case 1:
            o->SetActive(!o->ActiveSelf());
            break;
        case 2:
            if (auto* p = o->GetComponent<Probe>())
                p->SetEnabled(!p->IsEnabled());
            break;
        case 3:
            if (objects.size() < 60)
                AddProbe(GameObject::Create("C" + std::to_string(m_next), Chance(3) ? nullptr : o));
            break;
        case 4:
            if (objects.size() < 60)
                if (GameObject* copy = GameObject::Instantiate(*o, Chance(2) ? other : nullptr))
                    if (auto* p = copy->GetComponent<Probe>())
                        p->SetTag("P" + std::to_string(m_next++));
            break;
        case 5:
            if (Chance(3))
                GameObject::Destroy(o);
            break;
        case 6:
            o->SetParent(Chance(4) ? nullptr : other);
            break;
        case 7:
            o->SetSiblingIndex(Pick(4));
            break;
        case 8:
            if (!o->Parent() && Chance(3))
                SceneManager::DontDestroyOnLoad(o);
            break;
        case 9:
            // A component with nothing to do each frame, and one that goes again.
            if (Chance(2))
                o->AddComponent<Component>();
            else if (auto* p = o->GetComponent<Probe>(); p && Chance(3))
                GameObject::Destroy(p);
            break;
        default:
            AddProbe(o);
            break;
        }
    }

    std::mt19937 m_random;
    Journal m_journal;
    int m_next = 0;
    int m_depth = 0;
};

TEST_F(UpdateListTest, RandomTreeLifeRunsTheSameStepsAsTheTreeWalk)
{
    // The same seeded life of a tree, once with the whole-tree walk of every frame and once with the
    // update lists: every life-cycle step of every component comes in the same order.
    for (unsigned seed : {1u, 7u, 2024u, 99991u})
    {
        SCOPED_TRACE(seed);
        clock = Runtime::ResetForTests();
        Engine::SetTreeWalkForTests(true);
        const Journal walked = RandomTreeLife(seed).Play(300);
        clock = Runtime::ResetForTests();
        const Journal listed = RandomTreeLife(seed).Play(300);
        ASSERT_GT(walked.size(), 1000u); // a life busy enough to mean something
        const auto [a, b] = std::mismatch(walked.begin(), walked.end(), listed.begin(), listed.end());
        EXPECT_TRUE(a == walked.end() && b == listed.end())
            << "first difference at step " << (a - walked.begin()) << ": "
            << (a == walked.end() ? "(end)" : *a) << " against " << (b == listed.end() ? "(end)" : *b);
    }
}

TEST_F(UpdateListTest, ComponentsWithoutUpdateLeaveTheListAfterTheirFirstFrame)
{
    // A plain component starts like any other and is then no longer visited; a probe stays.
    GameObject* o = GameObject::Create("O");
    Component* plain = o->AddComponent<Component>();
    Probe* probe = o->AddComponent<Probe>("P", &journal);
    const auto& list = SceneManager::GetActiveScene().UpdateList();
    EXPECT_EQ(list, (std::vector<Component*>{plain, probe}));
    Frames(2);
    EXPECT_EQ(list, (std::vector<Component*>{probe}));
    EXPECT_EQ(probe->updates, 2);

    // Hidden, neither is listed; shown again, the probe is back and the plain component stays out.
    o->SetActive(false);
    EXPECT_TRUE(list.empty());
    o->SetActive(true);
    EXPECT_EQ(list, (std::vector<Component*>{probe}));
}

TEST_F(UpdateListTest, ComponentsJoinAtTheirPlaceInTheTree)
{
    // Shown in reverse order, the rows still start top to bottom; moved to the front, a row updates
    // first from the next frame on.
    GameObject* list = GameObject::Create("List");
    std::vector<GameObject*> rows;
    for (const char* name : {"A", "B", "C"})
    {
        GameObject* row = GameObject::Create(name, list);
        row->AddComponent<Probe>(name, &journal);
        row->SetActive(false);
        rows.push_back(row);
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        (*it)->SetActive(true);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update"}));

    rows[2]->SetSiblingIndex(0);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"C.Update", "A.Update", "B.Update"}));
}

TEST_F(UpdateListTest, DestroyedComponentsNeverReachTheListAgain)
{
    // Destroyed during a frame, a component gets no more updates and leaves the list with its object;
    // the object's deletion leaves nothing dangling behind (ASan watches).
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Probe>("D", &journal);
    GameObject::Create("Killer")->AddComponent<Probe>("K", &journal)->onUpdate = [doomed](Probe& self)
    {
        GameObject::Destroy(doomed);
        self.onUpdate = nullptr;
    };
    Frames(1);
    Take();
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"K.Update", "K.Update"}));
    EXPECT_EQ(SceneManager::GetActiveScene().UpdateList().size(), 1u);
}

// A backend that only counts what it was asked to do.
class CountingBackend : public IBackend
{
public:
    void PollEvents() override {}
    void Draw() override { ++draws; }
    void Present() override {}
    int draws = 0;
};

TEST_F(UpdateListTest, NothingIsDrawnBeforeEveryLiveComponentHasStarted)
{
    // Regression: the first frame of a new scene was drawn before its components started, so rows not
    // yet stacked and captions not yet set flashed on screen at every start.
    CountingBackend backend;
    Engine::SetBackend(&backend);
    bool started = false;
    SceneManager::RegisterSceneBuilder("Next",
                                       [&started, this](Scene& s)
                                       {
                                           s.CreateObject("N")->AddComponent<Probe>("N", &journal)->onStart =
                                               [&started](Probe&) { started = true; };
                                       });
    Frames(1);
    EXPECT_EQ(backend.draws, 1);
    SceneManager::LoadScene("Next");
    Frames(1);
    EXPECT_FALSE(started);
    EXPECT_EQ(backend.draws, 1);
    Frames(1);
    EXPECT_TRUE(started);
    EXPECT_EQ(backend.draws, 2);
    Engine::SetBackend(nullptr);
}

} // namespace
