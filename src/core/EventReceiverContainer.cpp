/*
 * Keeps a duplicate-free list of receiver pointers by linear search.
 */
#include "core/EventReceiverContainer.h"

#include <algorithm>

bool EventReceiverContainer::Add(IEventReceiver* receiver)
{
    if (receiver == nullptr ||
        std::find(m_container.begin(), m_container.end(), receiver) != m_container.end())
        return false;
    m_container.push_back(receiver);
    return true;
}

bool EventReceiverContainer::Remove(IEventReceiver* receiver)
{
    auto it = std::find(m_container.begin(), m_container.end(), receiver);
    if (it == m_container.end())
        return false;
    // Later receivers move down one index, so EventManager's back-to-front walk skips none when
    // the current one leaves.
    m_container.erase(it);
    return true;
}
