#pragma once
// The receivers of one event id, in registration order, without duplicates.

#include "core/IEventReceiver.h"

#include <vector>

class EventReceiverContainer
{
public:
    bool Add(IEventReceiver* receiver);
    bool Remove(IEventReceiver* receiver);
    bool Empty() const { return m_container.empty(); }
    int Count() const { return static_cast<int>(m_container.size()); }
    IEventReceiver* At(int index) const
    {
        return index >= 0 && index < Count() ? m_container[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    std::vector<IEventReceiver*> m_container;
};
