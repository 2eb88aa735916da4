#pragma once
// The random gold event: once a minute of play a roll may open the event panel, with a fixed offer of
// 5 minutes of income (taken by closing) and an ad offer of 20 minutes, or 120 for the rare big event.
// The minute counts frame time only, from 0 at each start; nothing is saved.

#include "core/IUpdator.h"
#include "core/Singleton.h"

class RandomEventManager : public Singleton<RandomEventManager>, public IUpdator
{
    friend class Singleton<RandomEventManager>;

public:
    static constexpr float ROLL_INTERVAL = 60.0f;
    static constexpr float BIG_RATE = 2.0f;
    static constexpr float NORMAL_RATE = 10.0f;
    static constexpr int FIX_MINUTES = 5;
    static constexpr int AD_MINUTES = 20;
    static constexpr int BIG_AD_MINUTES = 120;

    // The composition adds it to the tick driver.
    void Init() {}
    // Past ROLL_INTERVAL the minute restarts from 0 (the excess is dropped) and the event rolls. A
    // negative or broken frame time counts as none, so a clock set back never brings an early roll.
    void UpdateByTime(float time) override;
    // 2 %: the big event; otherwise 10 %: the normal one; otherwise nothing.
    void TryGiveReward();
    // Opens the panel with the offers at this moment's income.
    void ShowReward(bool isbig);

    float GetUpdateTime() const { return m_updateTime; }
    // What the last event offered, or 0 minutes before any.
    int GetLastAdMinute() const { return m_lastAdMinute; }
    int GetEventCount() const { return m_eventCount; }

private:
    RandomEventManager() = default;

    float m_updateTime = 0.0f;
    int m_lastAdMinute = 0;
    int m_eventCount = 0;
};
