/*
 * An accepted change updates the count, then the store, then notifies listeners, so a handler
 * already finds the new count in place.
 */
#include "economy/Diamonds.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "engine/Log.h"

#include <algorithm>
#include <limits>

void Diamonds::Load()
{
    m_count = SaveDataTools::GetInt(SAVE_KEY_DIAMOND, 0, 0, std::numeric_limits<std::int32_t>::max());
}

bool Diamonds::Change(std::int32_t val)
{
    // Summed in 64 bits: 2147483647 + 1 would overflow 32, while here 2147483648 is clamped back
    // below.
    const std::int64_t next = static_cast<std::int64_t>(m_count) + val;
    if (next < 0)
    {
        engine::Log::Error("diamond is not enough: {} change: {}", m_count, val);
        return false;
    }
    m_count =
        static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
    SaveDataTools::SetInt(SAVE_KEY_DIAMOND, m_count);
    EventManager::GetInstance().SendEvent(GE_DIAMOND_CHANGED);
    return true;
}
