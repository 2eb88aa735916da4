/*
 * Turns layout files or text into object trees by driving one LayoutBuilder, and registers the
 * scene files with the SceneManager. A load parses a document, lets the builder make the objects,
 * then checks whether errors were added; file and panel loads compare counts, since errors pile up
 * over the loader's life. Scene builds are finished inside the builder, whereas panel loads set
 * the roots first and call Finish() themselves. Files directly in the layout folder count as
 * scenes, those in subfolders as panels.
 */
#include "engine/LayoutLoader.h"

#include "engine/GameObject.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"

namespace engine
{

namespace
{

bool g_buildFailed = false;
[[maybe_unused]] const bool s_reset =
    StaticResets::Add(StaticResets::Layer::Engine, [] { g_buildFailed = false; });

// The maker holds the scene by reference, so it must not outlive the scene.
LayoutBuilder::RootMaker SceneRoots(Scene& scene)
{
    return [&scene](const std::string& name) { return scene.CreateObject(name); };
}

} // namespace

LayoutLoader::LayoutLoader(const ComponentRegistry& registry)
    : m_builder(std::make_unique<LayoutBuilder>(registry))
{
}
// Defined here, where LayoutBuilder is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
LayoutLoader::~LayoutLoader() = default;

std::string LayoutLoader::SceneFile(const std::string& sceneName)
{
    return LayoutReader::LAYOUT_DIR + sceneName + ".json";
}

bool LayoutLoader::BuildScene(const std::string& sceneName, Scene& scene)
{
    std::size_t before = m_builder->Errors().Count();
    auto doc = m_builder->Reader().ReadFile(sceneName + ".json", {});
    if (!doc)
        return false;
    bool ok = m_builder->BuildScene(*doc, SceneFile(sceneName), sceneName, SceneRoots(scene));
    return ok && m_builder->Errors().Count() == before;
}

bool LayoutLoader::BuildSceneFromText(const std::string& fileLabel, const std::string& text, Scene& scene)
{
    auto doc = m_builder->Reader().ParseText(fileLabel, text);
    if (!doc)
        return false;
    return m_builder->BuildScene(*doc, fileLabel, "", SceneRoots(scene));
}

GameObject* LayoutLoader::LoadPanel(const std::string& file, GameObject& parent)
{
    std::size_t before = m_builder->Errors().Count();
    // Field paths are resolved in Finish(), so the roots must be set before it; with the parent as
    // sole root, a "/Name/..." path resolves only when Name is the parent's own name.
    m_builder->SetRoots({&parent});
    GameObject* object =
        m_builder->BuildInclude(file, &parent, nullptr, {LayoutReader::LAYOUT_DIR + file, parent.Name()});
    m_builder->Finish();
    return m_builder->Errors().Count() == before ? object : nullptr;
}

GameObject* LayoutLoader::LoadPanelFromText(const std::string& fileLabel, const std::string& text,
                                            GameObject& parent)
{
    std::size_t before = m_builder->Errors().Count();
    auto doc = m_builder->Reader().ParseText(fileLabel, text);
    if (!doc)
        return nullptr;
    m_builder->SetRoots({&parent});
    GameObject* object = nullptr;
    if (!doc->is_object())
        m_builder->Errors().Add({fileLabel, ""}, "a panel file holds one object");
    else
        object = m_builder->BuildObject(*doc, &parent, nullptr, {fileLabel, parent.Name()});
    m_builder->Finish();
    return m_builder->Errors().Count() == before ? object : nullptr;
}

const std::vector<std::string>& LayoutLoader::Errors() const
{
    return m_builder->Errors().All();
}

std::vector<std::string> LayoutLoader::LayoutFiles()
{
    return LayoutReader::LayoutFiles();
}

std::vector<std::string> LayoutLoader::SceneNames()
{
    // A file without a slash sits at the top level; dropping the 5 characters of ".json" turns
    // "Main.json" into "Main".
    std::vector<std::string> names;
    for (const std::string& file : LayoutFiles())
        if (file.find('/') == std::string::npos)
            names.push_back(file.substr(0, file.size() - 5));
    return names;
}

void LayoutLoader::RegisterSceneBuilders(const ComponentRegistry& registry)
{
    // The folder is scanned once, here, but each file is read when its scene is built. The lambda
    // copies the name, because the loop's string ends with the loop, and keeps only a reference to
    // the registry, which must outlive the registered builders.
    for (const std::string& name : SceneNames())
        SceneManager::RegisterSceneBuilder(
            name,
            [name, &registry](Scene& scene)
            {
                // A fresh loader per build makes the logged error count that scene's alone.
                LayoutLoader loader(registry);
                if (!loader.BuildScene(name, scene))
                {
                    Log::Error("scene \"{}\" has a broken layout ({} errors); quitting", name,
                               loader.Errors().size());
                    g_buildFailed = true;
                    Runtime::App().RequestQuit();
                }
            });
}

bool LayoutLoader::BuildFailed()
{
    return g_buildFailed;
}

void LayoutLoader::ResetBuildFailed()
{
    g_buildFailed = false;
}

bool LayoutLoader::CheckAll(const ComponentRegistry& registry, std::vector<std::string>* errors)
{
    LayoutLoader loader(registry);
    LayoutBuilder& builder = *loader.m_builder;
    // The scratch tree sits in no scene, so nothing in it ever wakes up.
    auto scratch = std::make_unique<GameObject>("LayoutCheck");
    auto makeRoot = [&scratch](const std::string& name) { return GameObject::Create(name, scratch.get()); };
    std::vector<std::string> files = LayoutFiles();
    // Finding no files is an error, so a check that looked at nothing does not pass.
    if (files.empty())
        builder.Errors().Add({LayoutReader::LAYOUT_DIR, ""}, "no layout files found in the asset folders");
    // Scenes go first, because the builder collects the panels they include and the next loop
    // skips those.
    for (const std::string& scene : SceneNames())
        if (auto doc = builder.Reader().ReadFile(scene + ".json", {}))
            builder.BuildScene(*doc, SceneFile(scene), scene, makeRoot);
    for (const std::string& file : files)
        if (file.find('/') != std::string::npos && !builder.WasIncluded(file))
        {
            builder.SetRoots({scratch.get()});
            builder.BuildInclude(file, scratch.get(), makeRoot, {LayoutReader::LAYOUT_DIR + file, ""});
            builder.Finish();
        }
    if (errors)
        *errors = loader.Errors();
    return loader.Errors().empty();
}

} // namespace engine
