#pragma once
// Builds object trees from the layout files under "layout/" in the asset folders (format: see
// assets/layout/README.md). A scene file "layout/<Scene>.json" lists the scene's root objects, whose
// children may be whole panel files ("Game/MainView.json"), included in order.
//
// Loading is strict: an unknown key, a missing sprite, an unknown component type, a field naming an
// object that does not exist or lacks the wanted widget all fail the load. Every such error is logged
// with the file and the object path, and the load returns false. Game components get their fields
// after the whole tree is built and before any of them is awake.
//
// The work is LayoutReader's (files), LayoutProps' (the keys of one object), LayoutWidgets' (the
// engine's widgets), LayoutFieldBinder's (game component fields) and LayoutBuilder's (the tree).

#include "engine/ComponentRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class GameObject;
class LayoutBuilder;
class Scene;

class LayoutLoader
{
public:
    explicit LayoutLoader(const ComponentRegistry& registry = ComponentRegistry::Global());
    ~LayoutLoader();
    LayoutLoader(const LayoutLoader&) = delete;
    LayoutLoader& operator=(const LayoutLoader&) = delete;

    // "layout/<sceneName>.json".
    static std::string SceneFile(const std::string& sceneName);

    // Builds the scene's layout file into `scene`; false when anything failed (the tree built so far
    // stays, so a broken scene still shows what it can).
    bool BuildScene(const std::string& sceneName, Scene& scene);
    // The same from text, `fileLabel` naming it in messages. For tests.
    bool BuildSceneFromText(const std::string& fileLabel, const std::string& text, Scene& scene);
    // Builds a panel file (relative to "layout/") under `parent`; null when it failed.
    GameObject* LoadPanel(const std::string& file, GameObject& parent);
    // The same from text: one object, its children and components. For tests.
    GameObject* LoadPanelFromText(const std::string& fileLabel, const std::string& text, GameObject& parent);

    // Every error of the loads so far, each "file: object path: what".
    const std::vector<std::string>& Errors() const;

    // The scene names with a layout file, sorted.
    static std::vector<std::string> SceneNames();
    // Every ".json" file under "layout/" (relative to it), sorted.
    static std::vector<std::string> LayoutFiles();
    // A SceneManager builder for every scene file. A build that fails asks the application to quit
    // and sets BuildFailed(), so the program can end with a failure status.
    static void RegisterSceneBuilders(const ComponentRegistry& registry = ComponentRegistry::Global());
    static bool BuildFailed();
    static void ResetBuildFailed();
    // Loads every scene file, and every panel file that no scene includes, into a scratch tree that
    // never becomes live. True when all loaded; the errors go to the log and to `errors`.
    static bool CheckAll(const ComponentRegistry& registry = ComponentRegistry::Global(),
                         std::vector<std::string>* errors = nullptr);

private:
    std::unique_ptr<LayoutBuilder> m_builder;
};

} // namespace engine
