/*
 * Passes changes of a component's switches on to its owner or scene, and takes it off the update
 * list when it is destroyed.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/LayoutComponent.h"
#include "engine/Scene.h"

namespace engine
{

Component::~Component()
{
    // The update list holds raw pointers and would otherwise keep one to a dead component.
    if (m_updateScene)
        m_updateScene->LeaveUpdateList(*this);
}

void Component::RemapReferences(const std::function<GameObject*(GameObject*)>& map)
{
    RemapFieldVisitor visitor(map);
    VisitLayoutFields(visitor);
}

void Component::SetFeedsScreenOnly(bool on)
{
    if (on == m_feedsScreenOnly)
        return;
    m_feedsScreenOnly = on;
    if (m_updateScene)
        m_updateScene->UnwatchedListChanged();
}

void Component::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (m_owner)
        m_owner->SyncComponent(*this);
}

} // namespace engine
