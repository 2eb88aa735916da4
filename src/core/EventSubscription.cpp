/*
 * Records the ids it registers on the bus, so Clear can undo exactly those.
 */
#include "core/EventSubscription.h"

#include "core/EventManager.h"

#include <algorithm>

void EventSubscription::Listen(IEventReceiver* receiver, std::span<const std::int32_t> ids)
{
    if (!receiver)
        return;
    // Clear unregisters through m_receiver, so it must run before the new pointer replaces the
    // old.
    if (receiver != m_receiver)
        Clear();
    m_receiver = receiver;
    for (std::int32_t id : ids)
    {
        // Also catches repeats within one call: {5, 5} registers once.
        if (std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end())
            continue;
        EventManager::GetInstance().RegisterEventReceiver(receiver, id);
        m_ids.push_back(id);
    }
}

void EventSubscription::Clear()
{
    if (!m_ids.empty() && EventManager::Exists())
        for (std::int32_t id : m_ids)
            EventManager::GetInstance().UnRegisterEventReceiver(m_receiver, id);
    m_ids.clear();
}
