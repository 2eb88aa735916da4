/*
 * Keeps one persistent root object under which overlay panels are built and from which their
 * clients are ticked. Get finds or creates that root, Panel reuses or loads a child of it, and
 * Attach fills the list that Update walks. The list holds weak references, so attaching keeps no
 * client alive.
 */
#include "platform/OverlayCanvas.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace platform
{

OverlayCanvas* OverlayCanvas::Find()
{
    // The name alone is not enough: a persistent root called "Canvas" without this component is
    // passed over.
    for (const auto& root : engine::SceneManager::PersistentScene().RootObjects())
        if (!root->IsDestroyed() && root->Name() == ROOT_NAME)
            if (auto* canvas = root->GetComponent<OverlayCanvas>())
                return canvas;
    return nullptr;
}

OverlayCanvas& OverlayCanvas::Get()
{
    if (OverlayCanvas* canvas = Find())
        return *canvas;
    engine::GameObject* root = engine::GameObject::Create(ROOT_NAME);
    root->Transform() = engine::RectTransform::Stretch();
    // Find searches only the persistent scene, so a root left out of it would be missed and the
    // next Get would create another.
    engine::SceneManager::DontDestroyOnLoad(root);
    return *root->AddComponent<OverlayCanvas>();
}

engine::GameObject* OverlayCanvas::Panel(const std::string& layoutFile, const std::string& name)
{
    engine::GameObject& root = Owner();
    for (const auto& child : root.Children())
        if (!child->IsDestroyed() && child->Name() == name)
            return child.get();
    engine::LayoutLoader loader;
    engine::GameObject* panel = loader.LoadPanel(layoutFile, root);
    if (!panel)
    {
        engine::Log::Error("overlay \"{}\" cannot be shown: its layout {} did not load", name, layoutFile);
        return nullptr;
    }
    if (panel->Name() != name)
        engine::Log::Warning("overlay layout {} holds \"{}\", expected \"{}\"", layoutFile, panel->Name(),
                             name);
    panel->SetActive(false);
    return panel;
}

void OverlayCanvas::Attach(const std::weak_ptr<IOverlayClient>& client)
{
    auto wanted = client.lock();
    if (!wanted)
        return;
    // Owners are compared, not raw pointers: an expired entry locks to null, so a new client at a
    // reused address is still added.
    for (const Client& c : m_clients)
        if (c.owner.lock() == wanted)
            return;
    m_clients.push_back({client, wanted.get()});
}

void OverlayCanvas::Update()
{
    if (m_clients.empty())
        return;
    const float dt = engine::Engine::DeltaTime();
    // A client may attach another while it is ticked (at the end, ticked from the next frame): walk the
    // clients there were by index, never by iterator.
    const std::size_t count = m_clients.size();
    bool gone = false;
    for (std::size_t i = 0; i < count && i < m_clients.size(); ++i)
    {
        if (!m_clients[i].owner.expired())
            m_clients[i].raw->Tick(dt);
        else
            gone = true;
    }
    // Erasing waits until the walk ends so that no index shifts: with A, B, C and B expired, A and
    // C are ticked, then B goes.
    if (gone)
        std::erase_if(m_clients, [](const Client& c) { return c.owner.expired(); });
}

} // namespace platform
