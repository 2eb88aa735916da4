#pragma once
// Binds one game component's layout "fields" once the whole tree exists: object paths resolve from the
// component's object ("Panel/Button", "..", "." and "/Root/..." from a root of the build), numbers,
// booleans and strings are checked for their kind. A missing required field, a path to nothing, a
// missing widget and a field the component does not have are errors naming the component and field.

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/LayoutErrors.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Component;
class GameObject;

// A game component made during the build, waiting for its fields.
struct LayoutPendingFields
{
    Component* component;
    const ComponentRegistry::Entry* entry;
    nlohmann::json fields;
    GameObject* owner;
    LayoutPlace where;
    std::string type;
};

class LayoutFieldBinder : public FieldVisitor
{
public:
    LayoutFieldBinder(LayoutErrors& errors, const std::vector<GameObject*>& roots,
                      const LayoutPendingFields& p)
        : m_errors(errors), m_roots(roots), m_p(p)
    {
    }

    // Visits the component's fields, then reports the layout's fields it does not have.
    void Bind();

    bool ObjectField(std::string_view name, GameObject*& ref, FieldNeed need) override;
    bool ObjectListField(std::string_view name, std::vector<GameObject*>& refs, FieldNeed need) override;
    bool NumberField(std::string_view name, double& value, bool integer) override;
    bool BoolField(std::string_view name, bool& value) override;
    bool StringField(std::string_view name, std::string& value) override;
    void MissingComponent(std::string_view name, const GameObject& object, const std::string& type) override;

    // The object at `path` from `from`; null when there is none.
    static GameObject* ResolvePath(const std::vector<GameObject*>& roots, GameObject& from,
                                   const std::string& path);

private:
    const nlohmann::json* Take(std::string_view name);
    // The field's value when `is` holds for it; a missing field is no error, a wrong kind is.
    const nlohmann::json* Scalar(std::string_view name, bool (nlohmann::json::*is)() const noexcept,
                                 const char* expected);
    GameObject* Resolve(std::string_view name, const std::string& path);
    void Fail(std::string_view name, const std::string& what);

    LayoutErrors& m_errors;
    const std::vector<GameObject*>& m_roots;
    const LayoutPendingFields& m_p;
    std::set<std::string> m_taken;
    std::string m_lastPath;
};

} // namespace engine
