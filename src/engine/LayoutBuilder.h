#pragma once
// Builds object trees from parsed layout documents: objects with their rect, components and children,
// panel files included by name (no file including itself), engine widgets and game components. Objects
// are built hidden; Finish() runs the settings that need the whole tree, binds every game component's
// fields, then applies the laid-out active flags, so no component wakes before the tree is whole.

#include "engine/ComponentRegistry.h"
#include "engine/LayoutErrors.h"
#include "engine/LayoutFieldBinder.h"
#include "engine/LayoutReader.h"
#include "engine/LayoutWidgets.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

class GameObject;
struct RectTransform;

class LayoutBuilder
{
public:
    // Creates a root object when a node has no parent.
    using RootMaker = std::function<GameObject*(const std::string&)>;

    explicit LayoutBuilder(const ComponentRegistry& registry);

    LayoutErrors& Errors() { return m_errors; }
    LayoutReader& Reader() { return m_reader; }

    // A scene document ("scene" and "roots"), finished; false when it added an error. With a
    // `sceneName` the document must be for that scene.
    bool BuildScene(const nlohmann::json& doc, const std::string& file, const std::string& sceneName,
                    const RootMaker& makeRoot);
    // A panel file by its path relative to "layout/", not finished.
    GameObject* BuildInclude(const std::string& relative, GameObject* parent, const RootMaker& makeRoot,
                             const LayoutPlace& where);
    // One object and everything below it, not finished.
    GameObject* BuildObject(const nlohmann::json& node, GameObject* parent, const RootMaker& makeRoot,
                            const LayoutPlace& parentWhere);
    // The roots "/Root/..." field paths start from, for a build that has no roots of its own.
    void SetRoots(std::vector<GameObject*> roots) { m_roots = std::move(roots); }
    void Finish();

    // Whether an include of any build so far pulled the panel file in.
    bool WasIncluded(const std::string& relative) const { return m_included.contains(relative); }

private:
    GameObject* BuildNode(const nlohmann::json& node, GameObject* parent, const RootMaker& makeRoot,
                          const LayoutPlace& where);
    void ReadRect(const nlohmann::json& j, RectTransform& rect, const LayoutPlace& where);
    void AddComponent(const nlohmann::json& j, GameObject& object, const LayoutPlace& where);
    // The text-key component for a label's "i18n" key; false when the game registered none.
    bool AddTextKey(const std::string& key, GameObject& object, const LayoutPlace& where);

    const ComponentRegistry& m_registry;
    LayoutErrors m_errors;
    LayoutReader m_reader{m_errors};
    LayoutWidgets::Deferred m_deferred; // settings that need the finished tree
    LayoutWidgets m_widgets{m_errors, m_deferred};
    std::vector<GameObject*> m_roots; // of the build in progress, for "/Root/..." field paths
    std::vector<LayoutPendingFields> m_pending;
    std::vector<std::pair<GameObject*, bool>> m_activity; // laid-out active flags, in creation order
    std::vector<std::string> m_includeStack;
    std::set<std::string> m_included; // every panel file pulled in by includes
};

} // namespace engine
