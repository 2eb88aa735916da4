#include "engine/ScrollList.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <utility>

namespace engine
{

GameObject* ScrollList::Content() const
{
    if (m_content && !m_content->IsDestroyed())
        return m_content;
    return Owner().ChildCount() > 0 ? Owner().Child(0) : nullptr;
}

void ScrollList::SetContent(GameObject* content)
{
    m_content = content;
    m_hasBase = false;
    m_offset = 0.0f;
    Apply();
}

void ScrollList::Awake()
{
    // Like the rows it scrolls, the scroll limit is only for the eye and for taps (watched frames).
    SetFeedsScreenOnly(true);
    if (GameObject* content = Content(); content && !m_hasBase)
    {
        m_baseY = std::as_const(*content).Transform().anchoredPosition.y;
        m_hasBase = true;
    }
    Apply();
}

float ScrollList::MaxOffset() const
{
    GameObject* content = Content();
    if (!content)
        return 0.0f;
    float contentHeight = content->WorldRect().height;
    float viewHeight = Owner().WorldRect().height;
    return std::max(0.0f, contentHeight - viewHeight);
}

void ScrollList::SetScrollOffset(float offset)
{
    m_offset = offset;
    Apply();
}

void ScrollList::Update()
{
    // The content may have shrunk since the last scroll.
    if (!m_applied || m_appliedAt != GameObject::LayoutVersion())
        Apply();
}

void ScrollList::Apply()
{
    GameObject* content = Content();
    if (!content)
        return;
    if (!m_hasBase)
    {
        m_baseY = std::as_const(*content).Transform().anchoredPosition.y;
        m_hasBase = true;
    }
    m_offset = std::clamp(m_offset, 0.0f, MaxOffset());
    // Written only when it moves, so a list at rest is no change of layout.
    if (std::as_const(*content).Transform().anchoredPosition.y != m_baseY - m_offset)
        content->Transform().anchoredPosition.y = m_baseY - m_offset;
    m_applied = true;
    m_appliedAt = GameObject::LayoutVersion();
}

void ScrollList::RemapReferences(const std::function<GameObject*(GameObject*)>& map)
{
    if (m_content)
        m_content = map(m_content);
}

} // namespace engine
