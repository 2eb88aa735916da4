/*
 * Subscribes to the bus once per listed id, copies each event it hears into a list in arrival
 * order, and answers counts by scanning that list.
 */
#include "support/EventRecorder.h"

#include "core/EventManager.h"
#include "core/GameEvent.h"

#include <algorithm>

EventRecorder::EventRecorder(std::initializer_list<std::int32_t> types) : m_types(types)
{
    for (std::int32_t type : m_types)
        EventManager::GetInstance().RegisterEventReceiver(this, type);
}

EventRecorder::~EventRecorder()
{
    // Without a bus there is nothing to unregister from, so the recorder may be destroyed after
    // it.
    if (!EventManager::Exists())
        return;
    for (std::int32_t type : m_types)
        EventManager::GetInstance().UnRegisterEventReceiver(this, type);
}

void EventRecorder::OnEvent(GameEvent& e)
{
    m_deliveries.push_back({e.GetEventType(), e.GetParamDataByIndex(0)});
}

int EventRecorder::Count(std::int32_t type) const
{
    return static_cast<int>(std::count_if(m_deliveries.begin(), m_deliveries.end(),
                                          [&](const Delivery& d) { return d.type == type; }));
}

// A delivery without a parameter has an empty optional, which equals no number, so it is not
// counted even for param 0.
int EventRecorder::Count(std::int32_t type, std::int32_t param) const
{
    return static_cast<int>(std::count_if(m_deliveries.begin(), m_deliveries.end(),
                                          [&](const Delivery& d)
                                          { return d.type == type && d.param == param; }));
}
