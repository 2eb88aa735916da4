/*
 * Keeps the player's name and last recorded day in the save store and announces changes to either.
 * The day is held in memory from Load on, while the name is read from the store at each call, so
 * SetName has no member to keep in step.
 */
#include "economy/PlayerRecord.h"

#include "core/CommonTools.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "engine/Log.h"

#include <utf8.h>

void PlayerRecord::Load()
{
    m_lastDate = SaveDataTools::GetDateTime(SAVE_KEY_LAST_DATE, 0);
}

void PlayerRecord::Tick(float time)
{
    m_checkNewDayTime += time;
    if (m_checkNewDayTime > CHECK_NEW_DAY_INTERVAL)
    {
        // Starts again from zero instead of carrying the surplus, so checks lie slightly more than
        // a minute apart.
        m_checkNewDayTime = 0.0f;
        CheckIsNewDay();
    }
}

void PlayerRecord::CheckIsNewDay()
{
    if (!CommonTools::IsNewDay(m_lastDate))
        return;
    // Recorded before the event goes out, so listeners run with the new day already in place.
    m_lastDate = CommonTools::GetNowTimeDateTime();
    SaveDataTools::SetDateTime(SAVE_KEY_LAST_DATE, m_lastDate);
    EventManager::GetInstance().SendEvent(GE_NEW_DAY);
}

std::string PlayerRecord::Name() const
{
    // Tests for the key, not for an empty text: a stored empty name counts as set.
    if (!SaveDataTools::HasKey(SAVE_KEY_MASTER_NAME))
        return Language::GetContent("newPlayerName");
    const std::string stored = SaveDataTools::GetString(SAVE_KEY_MASTER_NAME, "");
    if (utf8::is_valid(stored))
        return stored;
    // Shown with the broken bytes replaced; the stored name is mended when the player next sets one.
    SaveDataTools::RefuseLoaded(SAVE_KEY_MASTER_NAME, "stored name is not valid UTF-8",
                                "with U+FFFD in place");
    return utf8::replace_invalid(stored);
}

void PlayerRecord::SetName(const std::string& val)
{
    std::string name = val;
    if (!utf8::is_valid(name))
    {
        engine::Log::Warning("player name is not valid UTF-8; the broken bytes are replaced");
        name = utf8::replace_invalid(name);
    }
    SaveDataTools::SetString(SAVE_KEY_MASTER_NAME, name);
    EventManager::GetInstance().SendEvent(GE_MASTER_NAME_CHANGED);
}
