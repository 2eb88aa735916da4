// Finding objects, instantiating templates, reparenting and the rectangles of the object tree.

#include "EngineTestSupport.h"
#include "engine/FreshOnCopy.h"
#include "engine/LayoutComponent.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;

namespace
{

class ObjectTreeTest : public enginetest::EngineTest
{
protected:
    // Canvas / MainView (hidden) / Gold, and Canvas / Popups / Tip
    void BuildCanvas()
    {
        canvas = GameObject::Create("Canvas");
        mainView = GameObject::Create("MainView", canvas);
        gold = GameObject::Create("Gold", mainView);
        mainView->SetActive(false);
        popups = GameObject::Create("Popups", canvas);
        tip = GameObject::Create("Tip", popups);
    }
    GameObject* canvas = nullptr;
    GameObject* mainView = nullptr;
    GameObject* gold = nullptr;
    GameObject* popups = nullptr;
    GameObject* tip = nullptr;
};

TEST_F(ObjectTreeTest, FindsByNameAndPathThroughHiddenObjects)
{
    // Every lookup form reaches objects below a hidden parent; a wrong segment finds nothing.
    BuildCanvas();
    const std::pair<const char*, GameObject*> cases[] = {
        {"Canvas/MainView/Gold", gold}, {"Gold", gold},     {"MainView", mainView},
        {"Canvas/Popups/Tip", tip},     {"Canvas", canvas},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(GameObject::Find(query), expected) << query;
    EXPECT_EQ(canvas->FindChild("MainView/Gold"), gold);
    EXPECT_EQ(canvas->FindChild("Gold"), nullptr) << "a single name is a direct child only";
    EXPECT_EQ(canvas->FindDescendant("Gold"), gold);
    EXPECT_EQ(GameObject::Find("Canvas/Gold"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/MainView/Silver"), nullptr);
    EXPECT_EQ(GameObject::Find(""), nullptr);
}

TEST_F(ObjectTreeTest, PathFollowsTheSiblingThatHasTheRestOfThePath)
{
    // Two children share a name; only the second has the wanted grandchild.
    GameObject* list = GameObject::Create("List");
    GameObject::Create("Row", list);
    GameObject* second = GameObject::Create("Row", list);
    GameObject* label = GameObject::Create("Label", second);
    EXPECT_EQ(list->FindChild("Row/Label"), label);
    EXPECT_EQ(GameObject::Find("List/Row/Label"), label);
}

TEST_F(ObjectTreeTest, FindReachesPersistentObjectsAndSkipsDestroyedOnes)
{
    // The persistent objects are searched after the scene; a destroyed object is gone from finds at once,
    // so a new object of the same name is the one found.
    GameObject* driver = GameObject::Create("UpdatorManager");
    SceneManager::DontDestroyOnLoad(driver);
    EXPECT_EQ(GameObject::Find("UpdatorManager"), driver);

    GameObject* old = GameObject::Create("Tip");
    GameObject::Destroy(old);
    GameObject* fresh = GameObject::Create("Tip");
    EXPECT_EQ(GameObject::Find("Tip"), fresh);
}

TEST_F(ObjectTreeTest, GetComponentInChildrenHonoursIncludeInactive)
{
    // A component below a hidden object is found only when hidden ones are asked for.
    BuildCanvas();
    auto* p = gold->AddComponent<Probe>("G", &journal);
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(true), p);
    tip->AddComponent<Probe>("T", &journal);
    EXPECT_EQ(canvas->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(canvas->GetComponentsInChildren<Probe>(true).size(), 2u);
}

// Points at another object; a copy must point at the copy of that object.
class Pointer : public CloneableComponent<Pointer>
{
public:
    GameObject* target = nullptr;
    GameObject* outside = nullptr;
    void RemapReferences(const std::function<GameObject*(GameObject*)>& map) override
    {
        target = map(target);
        outside = map(outside);
    }
};

TEST_F(ObjectTreeTest, InstantiateCopiesTheSubtreeWithFreshComponents)
{
    // A hidden template row is copied under a list: names, flags, rectangles and components come along,
    // the copy wakes as a new object, references inside the template point into the copy, and the
    // template is untouched.
    GameObject* list = GameObject::Create("List");
    GameObject* templ = GameObject::Create("Row", list);
    templ->Transform().sizeDelta = {600, 80};
    GameObject* icon = GameObject::Create("Icon", templ);
    GameObject* badge = GameObject::Create("Badge", templ);
    badge->SetActive(false);
    auto* probe = templ->AddComponent<Probe>("Row", &journal);
    auto* pointer = icon->AddComponent<Pointer>();
    pointer->target = badge;
    pointer->outside = list;
    templ->SetActive(false);
    Take();

    GameObject* copy = GameObject::Instantiate(*templ, list);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Row");
    EXPECT_EQ(copy->Parent(), list);
    EXPECT_FALSE(copy->ActiveSelf()) << "the copy keeps the template's active flag";
    EXPECT_EQ(copy->Transform().sizeDelta, (Vec2{600, 80}));
    ASSERT_EQ(copy->ChildCount(), 2);
    EXPECT_FALSE(copy->FindChild("Badge")->ActiveSelf());

    auto* copiedPointer = copy->FindChild("Icon")->GetComponent<Pointer>();
    ASSERT_NE(copiedPointer, nullptr);
    EXPECT_EQ(copiedPointer->target, copy->FindChild("Badge"));
    EXPECT_EQ(copiedPointer->outside, list);
    EXPECT_EQ(pointer->target, badge);

    auto* copiedProbe = copy->GetComponent<Probe>();
    ASSERT_NE(copiedProbe, nullptr);
    EXPECT_NE(copiedProbe, probe);
    copiedProbe->SetTag("Copy");
    copy->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Copy.Awake", "Copy.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"Copy.Start", "Copy.Update"}));
}

TEST_F(ObjectTreeTest, InstantiateOfAnActiveTemplateWakesTheCopyAtOnce)
{
    // An active template's copy, like any new visible object, gets Awake and OnEnable before Instantiate
    // returns; the copy of a woken component starts fresh.
    GameObject* templ = GameObject::Create("Fx");
    templ->AddComponent<Probe>("Fx", &journal);
    Frames(1);
    Take();
    GameObject::Instantiate(*templ);
    EXPECT_EQ(Take(), (Journal{"Fx.Awake", "Fx.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"Fx.Start", "Fx.Update", "Fx.Update"})) << "only the copy starts";
}

TEST_F(ObjectTreeTest, InstantiateWithAnUncopyableComponentMakesNothing)
{
    // A component without Clone anywhere in the subtree: an error naming it and the object, and no copy.
    GameObject* templ = GameObject::Create("Row");
    GameObject* child = GameObject::Create("Label", templ);
    templ->AddComponent<Probe>("Row", &journal);
    child->AddComponent<enginetest::Uncopyable>();
    Take();
    LogCapture log;
    EXPECT_EQ(GameObject::Instantiate(*templ), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Uncopyable"), 1);
    EXPECT_TRUE(log.Contains("Row/Label"));
    EXPECT_EQ(SceneManager::GetActiveScene().RootObjects().size(), 1u);
    EXPECT_TRUE(Take().empty()) << "no step ran in the discarded copy";
}

// A layout component with a required reference, an optional one, a required list, a scalar and some
// run-time state.
class Panel : public LayoutComponent<Panel>
{
public:
    void Fields(FieldVisitor& f)
    {
        f("m_target", m_target);
        f("m_extra", m_extra, FieldNeed::Optional);
        f("m_items", m_items);
        f("m_speed", m_speed);
    }
    GameObject* m_target = nullptr;
    GameObject* m_extra = nullptr;
    std::vector<GameObject*> m_items;
    float m_speed = 1.0f;
    FreshOnCopy<bool> m_registered;
    FreshOnCopy<int> m_shown;
};

TEST_F(ObjectTreeTest, CopiedComponentTakesEveryLayoutFieldAndNoRunTimeState)
{
    // A defaulted copy: the layout fields come along (references into the copy), the run-time state
    // starts fresh.
    GameObject* templ = GameObject::Create("Row");
    GameObject* icon = GameObject::Create("Icon", templ);
    GameObject* outside = GameObject::Create("Outside");
    auto* panel = templ->AddComponent<Panel>();
    panel->m_target = icon;
    panel->m_extra = outside;
    panel->m_items = {icon, templ};
    panel->m_speed = 2.5f;
    panel->m_registered = true;
    panel->m_shown = 7;

    GameObject* copy = GameObject::Instantiate(*templ);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Panel>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_target, copy->FindChild("Icon"));
    EXPECT_EQ(copied->m_extra, outside);
    EXPECT_EQ(copied->m_items, (std::vector<GameObject*>{copy->FindChild("Icon"), copy}));
    EXPECT_EQ(copied->m_speed, 2.5f);
    EXPECT_FALSE(copied->m_registered);
    EXPECT_EQ(copied->m_shown, 0);
    EXPECT_TRUE(panel->m_registered) << "the template keeps its own state";
}

TEST_F(ObjectTreeTest, InstantiateNamesEveryRequiredReferenceLeftEmpty)
{
    // A copy whose required reference or list entry is empty would fail later without a word; the
    // copy says which object and which field, before it wakes. An empty optional one is fine.
    GameObject* parent = GameObject::Create("List");
    GameObject* templ = GameObject::Create("Row", parent);
    GameObject* icon = GameObject::Create("Icon", templ);
    auto* panel = icon->AddComponent<Panel>();
    panel->m_items = {templ, nullptr};
    LogCapture log;
    GameObject* copy = GameObject::Instantiate(*templ, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "'List/Row/Icon' has no object for its required field m_target"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "'List/Row/Icon' has no object for its required field m_items[1]"),
              1);
    EXPECT_EQ(log.Count("m_extra"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Instantiate of 'List/Row'"), 2);

    panel->m_target = icon;
    panel->m_items = {icon};
    log.Clear();
    ASSERT_NE(GameObject::Instantiate(*templ, parent), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "required field"), 0);
}

TEST_F(ObjectTreeTest, SetParentRefusesACycle)
{
    // Putting an object under itself or its own descendant would detach the subtree from everything.
    BuildCanvas();
    LogCapture log;
    EXPECT_FALSE(canvas->SetParent(gold));
    EXPECT_FALSE(canvas->SetParent(canvas));
    EXPECT_EQ(gold->Path(), "Canvas/MainView/Gold");
    EXPECT_EQ(log.Count(LogLevel::Error, "SetParent"), 2);
}

TEST_F(ObjectTreeTest, SiblingIndexReordersChildren)
{
    // Moving the last child to the front changes the drawing and walking order.
    BuildCanvas();
    popups->SetSiblingIndex(0);
    EXPECT_EQ(canvas->Child(0), popups);
    EXPECT_EQ(canvas->Child(1), mainView);
    EXPECT_EQ(mainView->SiblingIndex(), 1);
}

TEST_F(ObjectTreeTest, WorldRectanglesFollowAnchorsPivotAndScale)
{
    // y runs down; the canvas is 720 x 1280.
    struct Case
    {
        const char* what;
        RectTransform rect;
        Rect expected;
    };
    RectTransform centred;
    centred.sizeDelta = {100, 50};
    RectTransform topLeft;
    topLeft.anchorMin = topLeft.anchorMax = topLeft.pivot = {0, 0};
    topLeft.anchoredPosition = {10, 20};
    topLeft.sizeDelta = {100, 50};
    RectTransform bar = RectTransform::Stretch();
    bar.anchorMin = {0, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {-40, 120};
    RectTransform scaled = centred;
    scaled.scale = {2, 2};
    const Case cases[] = {
        {"centred fixed size", centred, {310, 615, 100, 50}},
        {"top-left corner, moved right and down", topLeft, {10, 20, 100, 50}},
        {"bottom bar stretched with margins", bar, {20, 1160, 680, 120}},
        {"scaled around the centre", scaled, {260, 590, 200, 100}},
    };
    for (const auto& c : cases)
    {
        GameObject* o = GameObject::Create(c.what);
        o->Transform() = c.rect;
        EXPECT_EQ(o->WorldRect(), c.expected) << c.what;
    }
}

TEST_F(ObjectTreeTest, ChildRectanglesSitInsideTheScaledParent)
{
    // A child filling its parent's right half under a parent scaled by one half.
    GameObject* parent = GameObject::Create("Parent");
    parent->Transform().sizeDelta = {400, 200};
    parent->Transform().scale = {0.5f, 0.5f};
    GameObject* child = GameObject::Create("Child", parent);
    child->Transform() = RectTransform::Stretch();
    child->Transform().anchorMin = {0.5f, 0};
    EXPECT_EQ(parent->WorldRect(), (Rect{260, 590, 200, 100}));
    EXPECT_EQ(child->WorldRect(), (Rect{360, 590, 100, 100}));
}

} // namespace
