#include "engine/ListLayout.h"

#include "engine/GameObject.h"

namespace engine
{

void ListLayout::Rebuild()
{
    const bool vertical = m_direction == ListDirection::Vertical;
    float along = m_padding;
    bool first = true;
    for (const auto& child : Owner().Children())
    {
        if (child->IsDestroyed() || !child->ActiveSelf())
            continue;
        if (!first)
            along += m_spacing;
        first = false;
        RectTransform& t = child->Transform();
        // Each row hangs from the leading edge; its cross-axis anchors stay as laid out.
        if (vertical)
        {
            t.anchorMin.y = t.anchorMax.y = 0.0f;
            t.pivot.y = 0.0f;
            t.anchoredPosition.y = along;
            along += t.sizeDelta.y * t.scale.y;
        }
        else
        {
            t.anchorMin.x = t.anchorMax.x = 0.0f;
            t.pivot.x = 0.0f;
            t.anchoredPosition.x = along;
            along += t.sizeDelta.x * t.scale.x;
        }
    }
    along += m_padding;
    if (!m_fit)
        return;
    RectTransform& own = Owner().Transform();
    if (vertical && own.anchorMin.y == own.anchorMax.y)
        own.sizeDelta.y = along;
    else if (!vertical && own.anchorMin.x == own.anchorMax.x)
        own.sizeDelta.x = along;
}

} // namespace engine
