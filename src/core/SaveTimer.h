#pragma once
// The timed flush of the save store: a flush at least every SAVE_INTERVAL seconds of play. Every flush,
// whatever started it, restarts the wait (GE_SAVE_DONE), so the timer flushes only after SAVE_INTERVAL
// seconds without one; the first timed flush comes FIRST_SAVE_TIME seconds after start. The composition
// starts it in the boot and ticks it.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "core/IUpdator.h"
#include "core/Singleton.h"

class SaveTimer : public Singleton<SaveTimer>, public IUpdator, public IEventReceiver
{
    friend class Singleton<SaveTimer>;

public:
    static constexpr float SAVE_INTERVAL = 20.0f;
    static constexpr float FIRST_SAVE_TIME = 10.0f;

    ~SaveTimer() override;

    // Listens for flushes from here on.
    void Init();
    void UpdateByTime(float time) override;
    void OnEvent(GameEvent& e) override;

private:
    SaveTimer() = default;

    EventSubscription m_events;
    // Seconds since the last flush.
    float m_saveTime = SAVE_INTERVAL - FIRST_SAVE_TIME;
};
