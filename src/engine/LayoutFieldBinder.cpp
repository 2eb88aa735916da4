/*
 * Lets a component's own field visit pull its values out of the layout's JSON. Bind() starts the
 * visit, the component calls back into the typed methods, and each of those goes through Take(),
 * which fetches the value and records the name as known. Layout keys still unrecorded after the
 * visit are reported. The typed methods write their target only once the value has passed its
 * checks, so a failed or absent field leaves the target as it was.
 */
#include "engine/LayoutFieldBinder.h"

#include "engine/GameObject.h"
#include "engine/LayoutProps.h"

namespace engine
{

void LayoutFieldBinder::Bind()
{
    // The visit must come first: it fills m_taken, and against an empty set the loop would report
    // every key as unknown.
    m_p.entry->fields(*m_p.component, *this);
    for (const auto& [key, value] : m_p.fields.items())
        if (!m_taken.contains(key))
            m_errors.Add(m_p.where, m_p.type + ": unknown field \"" + key + "\"");
}

bool LayoutFieldBinder::ObjectField(std::string_view name, GameObject*& ref, FieldNeed need)
{
    const nlohmann::json* v = Take(name);
    if (!v)
    {
        if (need == FieldNeed::Required)
            Fail(name, "missing (a path to an object is required)");
        return false;
    }
    // An explicit null clears an optional reference and counts as bound, unlike an absent key,
    // which leaves the reference alone. For a required field null falls through to the string
    // check and is reported.
    if (v->is_null() && need == FieldNeed::Optional)
    {
        ref = nullptr;
        return true;
    }
    if (!v->is_string())
    {
        Fail(name, "must be an object path, not " + LayoutProps::Describe(*v));
        return false;
    }
    GameObject* found = Resolve(name, v->get<std::string>());
    if (!found)
        return false;
    ref = found;
    return true;
}

bool LayoutFieldBinder::ObjectListField(std::string_view name, std::vector<GameObject*>& refs, FieldNeed need)
{
    const nlohmann::json* v = Take(name);
    if (!v)
    {
        if (need == FieldNeed::Required)
            Fail(name, "missing (a list of object paths is required)");
        return false;
    }
    if (!v->is_array())
    {
        Fail(name, "must be a list of object paths, not " + LayoutProps::Describe(*v));
        return false;
    }
    // Paths are gathered aside so that one bad item leaves the old list untouched; an empty array
    // passes and empties the list.
    std::vector<GameObject*> found;
    for (const nlohmann::json& item : *v)
    {
        if (!item.is_string())
        {
            Fail(name, "must hold object paths, not " + LayoutProps::Describe(item));
            return false;
        }
        GameObject* o = Resolve(name, item.get<std::string>());
        if (!o)
            return false;
        found.push_back(o);
    }
    refs = std::move(found);
    return true;
}

bool LayoutFieldBinder::NumberField(std::string_view name, double& value, bool integer)
{
    // The integer check goes by how the JSON number is written: 3 passes, while 3.0 is stored as a
    // float and refused.
    const nlohmann::json* v = integer ? Scalar(name, &nlohmann::json::is_number_integer, "a whole number")
                                      : Scalar(name, &nlohmann::json::is_number, "a number");
    if (v)
        value = v->get<double>();
    return v != nullptr;
}

bool LayoutFieldBinder::BoolField(std::string_view name, bool& value)
{
    const nlohmann::json* v = Scalar(name, &nlohmann::json::is_boolean, "true or false");
    if (v)
        value = v->get<bool>();
    return v != nullptr;
}

bool LayoutFieldBinder::StringField(std::string_view name, std::string& value)
{
    const nlohmann::json* v = Scalar(name, &nlohmann::json::is_string, "a string");
    if (v)
        value = v->get<std::string>();
    return v != nullptr;
}

const nlohmann::json* LayoutFieldBinder::Scalar(std::string_view name,
                                                bool (nlohmann::json::*is)() const noexcept,
                                                const char* expected)
{
    const nlohmann::json* v = Take(name);
    if (!v)
        return nullptr;
    if (!(v->*is)())
    {
        Fail(name, std::string("must be ") + expected + ", not " + LayoutProps::Describe(*v));
        return nullptr;
    }
    return v;
}

void LayoutFieldBinder::MissingComponent(std::string_view name, const GameObject& object,
                                         const std::string& type)
{
    Fail(name, "the object \"" + m_lastPath + "\" (" + object.Name() + ") has no " + type);
}

// Walks the path from left to right, moving `at` one step or one run of names at a time; a null
// from Parent() or FindChild() ends the walk and becomes the result.
GameObject* LayoutFieldBinder::ResolvePath(const std::vector<GameObject*>& roots, GameObject& from,
                                           const std::string& path)
{
    if (path.empty() || path == ".")
        return &from;
    GameObject* at = &from;
    std::string_view rest = path;
    if (rest.front() == '/')
    {
        // For "/Root/Panel/Button" this takes "Root" as the first name, picks the first root so
        // named that is not destroyed, and leaves "Panel/Button" for the walk below. A path of
        // just "/Root" leaves nothing and gives the root itself.
        rest.remove_prefix(1);
        std::string_view first = rest.substr(0, rest.find('/'));
        at = nullptr;
        for (GameObject* root : roots)
            if (root && root->Name() == first && !root->IsDestroyed())
            {
                at = root;
                break;
            }
        if (!at)
            return nullptr;
        rest.remove_prefix(first.size());
        if (!rest.empty())
            rest.remove_prefix(1);
    }
    while (!rest.empty() && at)
    {
        std::size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        if (segment == "..")
        {
            at = at->Parent();
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            continue;
        }
        if (segment == ".")
        {
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            continue;
        }
        // The plain names up to the next ".." go to FindChild together.
        std::size_t up = rest.find("/..");
        // With "A/B/../C" the run is "A/B" and rest becomes "../C", so the next turn steps up to
        // the parent and the last one looks for "C".
        std::string_view run = rest.substr(0, up);
        at = at->FindChild(run);
        rest = up == std::string_view::npos ? std::string_view{} : rest.substr(up + 1);
    }
    return at;
}

const nlohmann::json* LayoutFieldBinder::Take(std::string_view name)
{
    // The result points into the pending record's own JSON, so it is valid only while that record
    // lives.
    std::string key(name);
    m_taken.insert(key);
    auto it = m_p.fields.find(key);
    return it == m_p.fields.end() ? nullptr : &*it;
}

GameObject* LayoutFieldBinder::Resolve(std::string_view name, const std::string& path)
{
    // Kept because MissingComponent() is given the object but not the path that led to it.
    m_lastPath = path;
    GameObject* o = ResolvePath(m_roots, *m_p.owner, path);
    if (!o)
        Fail(name, "no object \"" + path + "\" from " + m_p.where.path);
    return o;
}

void LayoutFieldBinder::Fail(std::string_view name, const std::string& what)
{
    m_errors.Add(m_p.where, m_p.type + ": field \"" + std::string(name) + "\" " + what);
}

} // namespace engine
