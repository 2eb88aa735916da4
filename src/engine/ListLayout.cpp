/*
 * Places the active children of the owner one after another along one axis and can then size the
 * owner to their total. Update calls Rebuild when a setter has cleared m_placed or the global
 * layout version has moved on. Rebuild passes each result through Write, which drops equal values,
 * and notes the version last, after its own changes.
 */
#include "engine/ListLayout.h"

#include "engine/GameObject.h"

#include <utility>

namespace engine
{

namespace
{

void Write(GameObject& o, const RectTransform& wanted)
{
    const RectTransform& now = std::as_const(o).Transform();
    if (now.anchorMin != wanted.anchorMin || now.anchorMax != wanted.anchorMax || now.pivot != wanted.pivot ||
        now.anchoredPosition != wanted.anchoredPosition || now.sizeDelta != wanted.sizeDelta)
        o.Transform() = wanted;
}

} // namespace

void ListLayout::Update()
{
    if (!m_placed || m_placedAt != GameObject::LayoutVersion())
        Rebuild();
}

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
        RectTransform t = std::as_const(*child).Transform();
        // Each row hangs from the leading edge; its cross-axis anchors stay as laid out.
        if (vertical)
        {
            t.anchorMin.y = t.anchorMax.y = 0.0f;
            t.pivot.y = 0.0f;
            t.anchoredPosition.y = along;
            // With padding 10, spacing 5 and unscaled rows of 40 and 20, the rows land at 10 and
            // 55 and the total ends at 85.
            along += t.sizeDelta.y * t.scale.y;
        }
        else
        {
            t.anchorMin.x = t.anchorMax.x = 0.0f;
            t.pivot.x = 0.0f;
            t.anchoredPosition.x = along;
            along += t.sizeDelta.x * t.scale.x;
        }
        Write(*child, t);
    }
    along += m_padding;
    if (m_fit)
    {
        RectTransform own = std::as_const(Owner()).Transform();
        // An owner whose anchors differ on this axis keeps its size.
        if (vertical && own.anchorMin.y == own.anchorMax.y)
            own.sizeDelta.y = along;
        else if (!vertical && own.anchorMin.x == own.anchorMax.x)
            own.sizeDelta.x = along;
        Write(Owner(), own);
    }
    m_placed = true;
    // Read after the writes above, so they do not cause another rebuild.
    m_placedAt = GameObject::LayoutVersion();
}

} // namespace engine
