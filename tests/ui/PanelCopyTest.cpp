// Copying the game's panels as Instantiate does: every layout field of every component comes along,
// with its references pointing into the copy, so no panel can lose a field to its copy.

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/role/RoleView.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// The layout fields of one component, in visiting order.
class FieldRecorder : public engine::FieldVisitor
{
public:
    struct Field
    {
        std::string name;
        std::vector<engine::GameObject*> refs;
        std::string value;
    };
    std::vector<Field> fields;

    bool ObjectField(std::string_view name, engine::GameObject*& ref, engine::FieldNeed) override
    {
        fields.push_back({std::string(name), {ref}, ""});
        return false;
    }
    bool ObjectListField(std::string_view name, std::vector<engine::GameObject*>& refs,
                         engine::FieldNeed) override
    {
        fields.push_back({std::string(name), refs, ""});
        return false;
    }
    bool NumberField(std::string_view name, double& value, bool) override
    {
        fields.push_back({std::string(name), {}, std::to_string(value)});
        return false;
    }
    bool BoolField(std::string_view name, bool& value) override
    {
        fields.push_back({std::string(name), {}, value ? "true" : "false"});
        return false;
    }
    bool StringField(std::string_view name, std::string& value) override
    {
        fields.push_back({std::string(name), {}, value});
        return false;
    }
    void MissingComponent(std::string_view, const engine::GameObject&, const std::string&) override {}
};

bool IsInside(const engine::GameObject& object, const engine::GameObject& root)
{
    for (const engine::GameObject* o = &object; o; o = o->Parent())
        if (o == &root)
            return true;
    return false;
}

class PanelCopyTest : public MainScreenFixture
{
protected:
    // Pairs every object of the original subtree with its copy.
    static void Pair(engine::GameObject& original, engine::GameObject& copy,
                     std::map<engine::GameObject*, engine::GameObject*>& map)
    {
        map[&original] = &copy;
        ASSERT_EQ(original.ChildCount(), copy.ChildCount()) << original.Path();
        for (int i = 0; i < original.ChildCount(); ++i)
            Pair(*original.Child(i), *copy.Child(i), map);
    }

    // Compares every component's layout fields between the original and the copy: scalars equal,
    // references mapped into the copy (or unchanged when they point outside it). Names the component
    // types compared.
    static void Compare(const std::map<engine::GameObject*, engine::GameObject*>& map,
                        std::set<std::string>& types)
    {
        const auto mapped = [&map](engine::GameObject* o)
        {
            auto it = map.find(o);
            return it == map.end() ? o : it->second;
        };
        for (const auto& [original, copy] : map)
        {
            ASSERT_EQ(original->Components().size(), copy->Components().size()) << original->Path();
            for (std::size_t c = 0; c < original->Components().size(); ++c)
            {
                FieldRecorder before;
                FieldRecorder after;
                original->Components()[c]->VisitLayoutFields(before);
                copy->Components()[c]->VisitLayoutFields(after);
                if (before.fields.empty())
                    continue;
                types.insert(engine::DemangledTypeName(typeid(*original->Components()[c]).name()));
                ASSERT_EQ(before.fields.size(), after.fields.size()) << original->Path();
                for (std::size_t i = 0; i < before.fields.size(); ++i)
                {
                    const auto& b = before.fields[i];
                    const auto& a = after.fields[i];
                    SCOPED_TRACE(original->Path() + " " + b.name);
                    EXPECT_EQ(a.name, b.name);
                    EXPECT_EQ(a.value, b.value);
                    ASSERT_EQ(a.refs.size(), b.refs.size());
                    for (std::size_t r = 0; r < b.refs.size(); ++r)
                        EXPECT_EQ(a.refs[r], mapped(b.refs[r]));
                }
            }
        }
    }
};

TEST_F(PanelCopyTest, EveryPanelCopiesWithAllItsLayoutFields)
{
    // The game scene as it starts; each panel under the UI root is copied into a hidden holder, where no
    // life-cycle step runs, and compared field by field with its original. No copy reports an empty
    // required reference.
    StartGame();
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* holder = engine::GameObject::Create("CopyHolder");
    holder->SetActive(false);

    engine::LogCapture log;
    std::set<std::string> types;
    std::vector<engine::GameObject*> panels;
    for (const auto& child : canvas->Children())
        panels.push_back(child.get());
    for (engine::GameObject* panel : panels)
    {
        engine::GameObject* copy = engine::GameObject::Instantiate(*panel, holder);
        ASSERT_NE(copy, nullptr) << panel->Path();
        std::map<engine::GameObject*, engine::GameObject*> map;
        Pair(*panel, *copy, map);
        Compare(map, types);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "required field"), 0);
    EXPECT_TRUE(types.contains("MainView"));
    EXPECT_TRUE(types.contains("RoleView"));
}

TEST_F(PanelCopyTest, ACopiedRolePanelStartsWithoutTheTemplatesRole)
{
    // The role panels are copies of one template: each copy holds its own role, and a fresh copy of a
    // started panel has none and has not started.
    StartGame();
    engine::GameObject* first = Object("MainView/RoleList/Content/Role1");
    ASSERT_NE(first, nullptr);
    auto* view = first->GetComponent<RoleView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->m_role, nullptr);
    engine::GameObject* holder = engine::GameObject::Create("CopyHolder");
    holder->SetActive(false);
    engine::GameObject* copy = engine::GameObject::Instantiate(*first, holder);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<RoleView>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_role, nullptr);
    EXPECT_FALSE(copied->m_init);
    ASSERT_NE(copied->m_levelUpBtn, nullptr);
    EXPECT_TRUE(IsInside(copied->m_levelUpBtn->Owner(), *copy)) << "the copy's button is its own";
}

} // namespace
