/*
 * Tick and Change share one path for moving the remaining seconds, held in memory until Save hands
 * them to the store.
 */
#include "economy/DoubleGold.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

void DoubleGold::Load()
{
    m_seconds =
        SaveDataTools::GetFloat(SAVE_KEY_DOUBLE_GOLD_TIME, 0.0f, 0.0f, std::numeric_limits<float>::max());
}

void DoubleGold::Save() const
{
    SaveDataTools::SetFloat(SAVE_KEY_DOUBLE_GOLD_TIME, m_seconds);
}

void DoubleGold::Change(float changeValue, bool save)
{
    // A NaN would pass through the min and the zero test below into m_seconds, and no later change
    // could remove it.
    if (!std::isfinite(changeValue))
    {
        engine::Log::Error("double-gold time: refused a change of {} seconds", changeValue);
        return;
    }
    const float oldTime = m_seconds;
    // Saturates instead of overflowing to infinity.
    const float newTime = std::min(oldTime + changeValue, std::numeric_limits<float>::max());
    // With 0.5 left, a change of -2 gives -1.5, which becomes 0 and sends the event; repeating it
    // sends none.
    if (newTime <= 0.0f)
    {
        m_seconds = 0.0f;
        if (oldTime > 0.0f)
            EventManager::GetInstance().SendEvent(GE_DOUBLE_GOLD_STATE_CHANGED);
    }
    else
    {
        m_seconds = newTime;
        if (oldTime <= 0.0f)
            EventManager::GetInstance().SendEvent(GE_DOUBLE_GOLD_STATE_CHANGED);
    }
    if (save)
    {
        SaveDataTools::Save();
        EventManager::GetInstance().SendEvent(GE_DOUBLE_GOLD_TIME_SAVED);
    }
}

void DoubleGold::Tick(float time)
{
    // Passes false so that running time does not flush the store every tick.
    if (m_seconds > 0.0f)
        Change(-time, false);
}
