#include "ui/common/BaseView.h"

engine::GameObject* BaseView::m_root = nullptr;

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
