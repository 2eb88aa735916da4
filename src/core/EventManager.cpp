#include "core/EventManager.h"

#include <utility>

void EventManager::RegisterEventReceiver(IEventReceiver* receiver, std::int32_t type)
{
    if (receiver == nullptr)
        return;
    m_receiverContainer[type].Add(receiver);
}

void EventManager::UnRegisterEventReceiver(IEventReceiver* receiver, std::int32_t type)
{
    auto it = m_receiverContainer.find(type);
    if (it == m_receiverContainer.end())
        return;
    it->second.Remove(receiver);
    if (it->second.Empty())
    {
        m_receiverContainer.erase(it);
        ++m_containersErased;
    }
}

void EventManager::SendEvent(std::int32_t type, GameEvent& e)
{
    auto it = m_receiverContainer.find(type);
    if (it == m_receiverContainer.end())
        return;
    e.SetEventType(type);
    const int count = it->second.Count();
    std::uint64_t erased = m_containersErased;
    for (int i = count - 1; i >= 0; --i)
    {
        // A receiver may unregister itself, and when it was the last one the id's container is gone
        // from the map: looked up again after any container went (map iterators outlive other changes).
        if (erased != m_containersErased)
        {
            erased = m_containersErased;
            it = m_receiverContainer.find(type);
            if (it == m_receiverContainer.end())
                return;
        }
        if (IEventReceiver* receiver = it->second.At(i))
            receiver->OnEvent(e);
    }
}

void EventManager::SendEvent(std::int32_t type)
{
    GameEvent e;
    SendEvent(type, e);
}

void EventManager::SendEvent(std::int32_t type, std::int32_t data)
{
    GameEvent e;
    e.AddParamData(data);
    SendEvent(type, e);
}

void EventManager::PostEvent(std::int32_t type, GameEvent e)
{
    e.SetEventType(type);
    m_events.push_back(std::move(e));
}

void EventManager::PostEvent(std::int32_t type)
{
    PostEvent(type, GameEvent());
}

void EventManager::UpdateByTime(float /*time*/)
{
    // The queue is taken out before delivery, so an event posted by a receiver lands in the fresh queue
    // and is delivered on the next tick instead of growing the list being walked.
    if (m_events.empty())
        return; // most ticks; a fresh queue would cost an allocation
    std::deque<GameEvent> delivering;
    delivering.swap(m_events);
    for (GameEvent& e : delivering)
        SendEvent(e.GetEventType(), e);
}
