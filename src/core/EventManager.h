#pragma once
// The event bus. SendEvent delivers at once to every receiver of the id, the one registered last first;
// PostEvent queues the event for the bus's tick, the last updater of each frame. An event posted while
// the queue is being delivered waits for the next tick.

#include "core/EventReceiverContainer.h"
#include "core/GameEvent.h"
#include "core/IUpdator.h"
#include "core/Singleton.h"

#include <cstdint>
#include <deque>
#include <map>

class EventManager : public Singleton<EventManager>, public IUpdator
{
    friend class Singleton<EventManager>;
    // GetInstance is the only way in.
    using Singleton<EventManager>::Instance;

public:
    static EventManager& GetInstance() { return Instance(); }

    // A null receiver is ignored; a receiver already registered for the id is not added twice.
    void RegisterEventReceiver(IEventReceiver* receiver, std::int32_t type);
    // Removes the id's entry once its last receiver is gone.
    void UnRegisterEventReceiver(IEventReceiver* receiver, std::int32_t type);

    // Immediate delivery. With no receiver for the id the event is left untouched (its type unset).
    void SendEvent(std::int32_t type, GameEvent& e);
    void SendEvent(std::int32_t type);
    void SendEvent(std::int32_t type, std::int32_t data);

    void PostEvent(std::int32_t type, GameEvent e);
    void PostEvent(std::int32_t type);

    // The bus's tick: delivers the queued events in posting order. `time` is not used.
    void UpdateByTime(float time) override;

    bool HasReceivers(std::int32_t type) const { return m_receiverContainer.count(type) > 0; }
    std::size_t QueuedCount() const { return m_events.size(); }

private:
    EventManager() = default;

    std::map<std::int32_t, EventReceiverContainer> m_receiverContainer;
    // Containers erased from the map so far: a delivery finds its container again only after one went.
    std::uint64_t m_containersErased = 0;
    std::deque<GameEvent> m_events;
};
