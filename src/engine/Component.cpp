#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine
{

void Component::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (m_owner)
        m_owner->SyncComponent(*this);
}

} // namespace engine
