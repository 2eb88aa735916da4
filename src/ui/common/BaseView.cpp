#include "ui/common/BaseView.h"

#include "engine/StaticResets.h"

engine::GameObject* BaseView::m_root = engine::StaticResets::Registered<engine::GameObject*>(
    engine::StaticResets::Layer::Game, [] { m_root = nullptr; }, nullptr);

namespace
{

// Put on the root when it is cached; its destruction (scene change, test reset) drops the cache, so
// the cached pointer never outlives the root.
class RootWatch : public engine::Component
{
public:
    ~RootWatch() override { BaseView::ForgetRoot(); }
};

} // namespace

engine::GameObject* BaseView::GetRoot()
{
    if (m_root && !m_root->IsDestroyed())
        return m_root;
    m_root = engine::GameObject::Find(ROOT_NAME);
    if (m_root && !m_root->GetComponent<RootWatch>())
        m_root->AddComponent<RootWatch>();
    return m_root;
}

void BaseView::ForgetRoot()
{
    m_root = nullptr;
}
