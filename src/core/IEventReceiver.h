#pragma once

class GameEvent;

// Receivers look at e.GetEventType() first: one receiver usually registers for several ids.
class IEventReceiver
{
public:
    virtual ~IEventReceiver() = default;
    virtual void OnEvent(GameEvent& e) = 0;
};
