/*
 * Turns layout JSON into a tree of game objects in two phases. The first walks the nodes
 * recursively, reading panel files where a node is a string, and creates objects and components
 * while queuing field values and active flags. Finish then works off these queues, so no field is
 * bound before the whole tree exists and no object gets its laid-out active flag before its fields
 * are bound. Mistakes go to a shared error list with file and object path, and building goes on
 * with the next node where it can.
 */
#include "engine/LayoutBuilder.h"

#include "engine/GameObject.h"
#include "engine/LayoutProps.h"
#include "engine/RectTransform.h"

#include <algorithm>

namespace engine
{

namespace
{

constexpr int MAX_INCLUDE_DEPTH = 16;

// Joins object names into the path shown in errors: "Shop" and "Buy" give "Shop/Buy", while a root
// has an empty parent and keeps its bare name.
std::string JoinPath(const std::string& parent, const std::string& name)
{
    return parent.empty() ? name : parent + "/" + name;
}

} // namespace

LayoutBuilder::LayoutBuilder(const ComponentRegistry& registry) : m_registry(registry) {}

// A null parent makes the object a root, created through makeRoot. Objects stay inactive until
// Finish runs, and null is returned when the node could not be built.
GameObject* LayoutBuilder::BuildNode(const nlohmann::json& node, GameObject* parent,
                                     const RootMaker& makeRoot, const LayoutPlace& where)
{
    if (node.is_string())
        return BuildInclude(node.get<std::string>(), parent, makeRoot, where);
    if (!node.is_object())
    {
        m_errors.Add(where, "an object or the name of a panel file was expected, not " +
                                LayoutProps::Describe(node));
        return nullptr;
    }
    return BuildObject(node, parent, makeRoot, where);
}

GameObject* LayoutBuilder::BuildInclude(const std::string& relative, GameObject* parent,
                                        const RootMaker& makeRoot, const LayoutPlace& where)
{
    // The stack holds only the files being built right now, so a panel may appear twice side by
    // side but not inside itself. The depth limit ends long chains too: with 16 files open, a
    // further one is refused with the same message.
    if (std::find(m_includeStack.begin(), m_includeStack.end(), relative) != m_includeStack.end() ||
        static_cast<int>(m_includeStack.size()) >= MAX_INCLUDE_DEPTH)
    {
        m_errors.Add(where, "panel file \"" + relative + "\" includes itself");
        return nullptr;
    }
    auto doc = m_reader.ReadFile(relative, where);
    if (!doc)
        return nullptr;
    m_included.insert(relative);
    m_includeStack.push_back(relative);
    // Errors inside the panel name the panel's own file, but the object path continues from the
    // place that included it.
    LayoutPlace inner{LayoutReader::LAYOUT_DIR + relative, where.path};
    GameObject* object = nullptr;
    // No early return here: the pop below has to run on failure too, or a later include of this
    // file would be refused as a cycle.
    if (!doc->is_object())
        m_errors.Add(inner, "a panel file holds one object");
    else
        object = BuildObject(*doc, parent, makeRoot, inner);
    m_includeStack.pop_back();
    return object;
}

GameObject* LayoutBuilder::BuildObject(const nlohmann::json& node, GameObject* parent,
                                       const RootMaker& makeRoot, const LayoutPlace& parentWhere)
{
    // The slash is the path separator, so a name may not contain one. A bad name drops this object
    // with all its children; its siblings are still built.
    auto nameIt = node.find("name");
    if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty() ||
        nameIt->get<std::string>().find('/') != std::string::npos)
    {
        m_errors.Add(parentWhere,
                     "an object needs a \"name\" without '/', in " + LayoutProps::Describe(node));
        return nullptr;
    }
    auto name = nameIt->get<std::string>();
    LayoutPlace where{parentWhere.file, JoinPath(parentWhere.path, name)};
    LayoutProps props(m_errors, node, where, "object");
    // The result is not needed; the read marks the key as known, so CheckUnknown does not report
    // it.
    props.Raw("name");
    GameObject* object = parent ? GameObject::Create(name, parent) : makeRoot(name);
    if (!parent)
        m_roots.push_back(object);
    // Built hidden; the laid-out active flags are applied once every field is bound.
    object->SetActive(false);
    // Queued before the children are visited, so a parent always stands ahead of its descendants;
    // Finish relies on this when it walks the list backwards. A missing "active" counts as true.
    m_activity.emplace_back(object, props.Bool("active").value_or(true));

    if (const nlohmann::json* rect = props.Raw("rect"))
        ReadRect(*rect, object->Transform(), where);
    if (const nlohmann::json* components = props.Raw("components"))
    {
        if (!components->is_array())
            m_errors.Add(where, "\"components\" must be a list");
        else
            for (const nlohmann::json& c : *components)
                AddComponent(c, *object, where);
    }
    if (const nlohmann::json* children = props.Raw("children"))
    {
        if (!children->is_array())
            m_errors.Add(where, "\"children\" must be a list");
        else
            for (const nlohmann::json& child : *children)
                BuildNode(child, object, makeRoot, where);
    }
    props.CheckUnknown();
    return object;
}

// Later keys override earlier ones, from general to specific. "anchor" [0.5, 0.5] with "anchorMax"
// [1, 0.5] gives a minimum of (0.5, 0.5) and a maximum of (1, 0.5). Keys left out keep the
// rectangle's present values.
void LayoutBuilder::ReadRect(const nlohmann::json& j, RectTransform& rect, const LayoutPlace& where)
{
    if (j.is_string() && j.get<std::string>() == "stretch")
    {
        rect = RectTransform::Stretch();
        return;
    }
    if (!j.is_object())
    {
        m_errors.Add(where, "\"rect\" must be \"stretch\" or an object, not " + LayoutProps::Describe(j));
        return;
    }
    LayoutProps p(m_errors, j, where, "rect");
    if (auto v = p.Bool("stretch"); v && *v)
        rect = RectTransform::Stretch();
    if (auto v = p.Pair("anchor"))
        rect.anchorMin = rect.anchorMax = *v;
    if (auto v = p.Pair("anchorMin"))
        rect.anchorMin = *v;
    if (auto v = p.Pair("anchorMax"))
        rect.anchorMax = *v;
    if (auto v = p.Pair("pivot"))
        rect.pivot = *v;
    if (auto v = p.Pair("pos"))
        rect.anchoredPosition = *v;
    if (auto v = p.Pair("size"))
        rect.sizeDelta = *v;
    if (auto v = p.Pair("scale"))
        rect.scale = *v;
    p.CheckUnknown();
}

void LayoutBuilder::AddComponent(const nlohmann::json& j, GameObject& object, const LayoutPlace& where)
{
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    {
        m_errors.Add(where, "a component needs a \"type\", in " + LayoutProps::Describe(j));
        return;
    }
    std::string type = j["type"].get<std::string>();
    LayoutProps p(m_errors, j, where, type);
    p.Raw("type");
    // Engine widgets are tried first, so a game component registered under a widget's name is not
    // reached from here.
    if (m_widgets.Add(type, p, object, where))
    {
        if (type == "Label")
            if (auto key = p.String("i18n"); key && !AddTextKey(*key, object, where))
                return;
    }
    else if (const ComponentRegistry::Entry* entry = m_registry.Find(type))
    {
        const nlohmann::json* fields = p.Raw("fields");
        if (fields && !fields->is_object())
        {
            m_errors.Add(where, type + ": \"fields\" must be an object");
            fields = nullptr;
        }
        Component* c = entry->create(object);
        // The fields are copied, since a panel file's document is gone once BuildInclude returns,
        // long before Finish binds them. The registry entry is held by pointer and must stay valid
        // until then.
        m_pending.push_back({c, entry, fields ? *fields : nlohmann::json::object(), &object, where, type});
    }
    else
    {
        m_errors.Add(where, "unknown component type \"" + type +
                                "\" (not an engine widget, not registered by the game)");
        return;
    }
    p.CheckUnknown();
}

// A label's text key becomes a second component on the same object, with the key queued as its
// single field. False means the game registered no such component.
bool LayoutBuilder::AddTextKey(const std::string& key, GameObject& object, const LayoutPlace& where)
{
    const std::string& type = m_registry.TextKeyType();
    const ComponentRegistry::Entry* entry = type.empty() ? nullptr : m_registry.Find(type);
    if (!entry)
    {
        m_errors.Add(where,
                     "Label: the \"i18n\" key needs the game's text-key component, which the game has not "
                     "registered");
        return false;
    }
    Component* c = entry->create(object);
    m_pending.push_back({c, entry, nlohmann::json{{m_registry.TextKeyField(), key}}, &object, where, type});
    return true;
}

// The order matters: binding needs the complete list of roots, and activation must come after
// binding so that components start with their fields set.
void LayoutBuilder::Finish()
{
    for (auto& step : m_deferred)
        step();
    m_deferred.clear();
    for (const LayoutPendingFields& p : m_pending)
        LayoutFieldBinder(m_errors, m_roots, p).Bind();
    m_pending.clear();
    // Deepest objects first, so the life cycle runs once, from the top.
    for (auto it = m_activity.rbegin(); it != m_activity.rend(); ++it)
        it->first->SetActive(it->second);
    m_activity.clear();
    m_roots.clear();
}

bool LayoutBuilder::BuildScene(const nlohmann::json& doc, const std::string& file,
                               const std::string& sceneName, const RootMaker& makeRoot)
{
    // Errors already in the list from earlier work do not count against this scene.
    std::size_t before = m_errors.Count();
    LayoutPlace where{file, ""};
    if (!doc.is_object())
    {
        m_errors.Add(where, "a scene file holds one object with \"scene\" and \"roots\"");
        return false;
    }
    LayoutProps p(m_errors, doc, where, "scene");
    auto name = p.String("scene");
    // A missing or wrong name does not stop the build, so one run also reports the mistakes in the
    // roots.
    if (!name)
        m_errors.Add(where, "a scene file needs \"scene\": its name");
    else if (!sceneName.empty() && *name != sceneName)
        m_errors.Add(where, "the file is for scene \"" + *name + "\", not \"" + sceneName + "\"");
    const nlohmann::json* rootList = p.Raw("roots");
    if (!rootList || !rootList->is_array())
        m_errors.Add(where, "a scene file needs \"roots\": a list of objects or panel files");
    else
        for (const nlohmann::json& node : *rootList)
            BuildNode(node, nullptr, makeRoot, where);
    p.CheckUnknown();
    // Runs after errors as well, which empties the queues for the next build and activates what
    // was built.
    Finish();
    return m_errors.Count() == before;
}

} // namespace engine
