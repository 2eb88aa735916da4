#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine
{

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string objectName)
{
    auto object = std::make_unique<GameObject>(std::move(objectName));
    GameObject* raw = object.get();
    AdoptRoot(std::move(object));
    raw->SyncLifeCycle();
    return raw;
}

GameObject* Scene::Find(std::string_view nameOrPath) const
{
    return GameObject::FindInRoots(m_roots, nameOrPath);
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object, int index)
{
    object->m_parent = nullptr;
    object->m_scene = this;
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
        m_roots.push_back(std::move(object));
    else
        m_roots.insert(m_roots.begin() + index, std::move(object));
}

} // namespace engine
